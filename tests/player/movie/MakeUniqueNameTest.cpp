/*
 * Checks that MakeUniqueName turns a movie path into a single file name: path separators become
 * '#', a drive colon is dropped, and every trailing ".swf" is removed in any letter case; then it
 * appends '!', the tag, '_', an upper-case hexadecimal number and the extension. It also checks
 * that a very deep path still gives a name of at most 255 UTF-8 bytes.
 */
#include "player/movie/MakeUniqueName.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace vantor;

TEST(MakeUniqueName, FlattensThePathAndAddsTagAndNumber)
{
    struct Case {
        QString path;
        QString tag;
        QString extension;
        QString expectedStem;
    } cases[] = {
        { QStringLiteral("D:\\Movies\\Intro.SWF"), QStringLiteral("header"), QStringLiteral(".tmp"), QStringLiteral("D#Movies#Intro") },
        { QStringLiteral("/home/u/My Movies/clip.swf"), QStringLiteral("header"), QStringLiteral(".tmp"),
            QStringLiteral("#home#u#My Movies#clip") },
        { QStringLiteral("/a/b.Swf.swf"), QStringLiteral("compressed_original"), QStringLiteral(".swf"), QStringLiteral("#a#b") },
    };
    for (const auto& c : cases) {
        const QString name = MakeUniqueName(c.path, c.tag, c.extension);
        // The stem, tag and extension are escaped so '#' and '.' match literally; only the number
        // between '_' and the extension may vary, as one to five hex digits.
        const QRegularExpression form(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(c.expectedStem + QLatin1Char('!') + c.tag + QLatin1Char('_')) + QStringLiteral("([0-9A-F]{1,5})")
            + QRegularExpression::escape(c.extension)));
        const auto match = form.match(name);
        ASSERT_TRUE(match.hasMatch()) << name.toStdString();
        // The drawn number never exceeds 1000000, so "F4240" is the largest five-digit value
        // allowed.
        EXPECT_LE(match.captured(1).toLongLong(nullptr, 16), 1000000);
    }
}

TEST(MakeUniqueName, StaysAValidFileNameForDeepFolders)
{
    // The 300-character folder alone passes the 255-byte limit, so the name must shorten the
    // folder part while keeping the "#movie!header_" tail.
    const QString deep = QStringLiteral("/") + QString(300, QLatin1Char('d')) + QStringLiteral("/movie.swf");
    const QString name = MakeUniqueName(deep, QStringLiteral("header"), QStringLiteral(".tmp"));
    EXPECT_LE(name.toUtf8().size(), 255);
    EXPECT_TRUE(name.contains(QStringLiteral("#movie!header_"))) << name.toStdString();
}
