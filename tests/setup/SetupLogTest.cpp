/*
 * Checks the text SetupLog builds: Add2Log with true starts a new line with CR LF and with false
 * continues the current one. Add2LogError appends the error word to the current line, then a new
 * line of "> " and the message, and each change emits the whole text.
 */
#include "setup/SetupLog.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace setup {
namespace {

TEST(SetupLogTest, LinesAreBegunWithCrLfAndContinuedWithout)
{
    SetupLog log;
    QStringList seen;
    QObject::connect(&log, &SetupLog::changed, [&seen](const QString& text) { seen << text; });

    log.Add2Log(QStringLiteral("QuilmFramework"), true);
    log.Add2Log(QStringLiteral("Попытка создать объект PNG... "), true);
    log.Add2Log(QStringLiteral("Ok"), false);
    log.Add2Log(QStringLiteral("Поиск файла... "), true);
    // An empty message still yields a "> " line.
    log.Add2LogError(QString());
    log.Add2Log(QStringLiteral("Копирование"), true);
    log.Add2LogError(QStringLiteral("File not found: x"));

    const QString expected = QStringLiteral("\r\nQuilmFramework\r\nПопытка создать объект PNG... Ok\r\nПоиск файла... "
                                            "ОШИБКА\r\n> \r\nКопированиеОШИБКА\r\n> File not found: x");
    EXPECT_EQ(log.text(), expected);
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.last(), expected);
}

} // namespace
} // namespace setup
