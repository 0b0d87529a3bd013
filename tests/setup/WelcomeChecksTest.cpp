/*
 * Parameterised tests of frmWelcome's start-up checks. Each CheckCase chooses which of the PNG
 * component, zlib and the XML parser are present, and the test compares the log lines, the three
 * status labels, the tip and the install button with what the case expects. PNG and zlib are put
 * in the platform root's system folder through the shared helpers, while the XML parser is removed
 * by giving the fake services a different parser library name. Expected lines hold placeholders
 * that are filled at run time with the system folder and with the error texts the component layer
 * returns.
 */
#include "platform/components/SystemXmlParser.h"
#include "setup/frmWelcome.h"
#include "tests/setup/SetupTestSupport.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace setup {
namespace {

using namespace setup::test;

const QString Installed = QStringLiteral("Компонент установлен");
const QString NotInstalled = QStringLiteral("Компонент не установлен");
const QString NotFound = QStringLiteral("Компонент не найден");

const QString AllInstalledTip = QStringLiteral("Все необходимые компоненты уже установлены. Нажмите кнопку \"Выход\"");
const QString InstallTip =
    QStringLiteral("Некоторые компоненты необходимо установить. Нажмите кнопку \"Установка\", чтобы установить их сейчас "
                   "или \"Выход\", чтобы выйти без установки этих компонентов");
const QString XmlTip = QStringLiteral(
    "Microsoft eXtensible Markup Language Parser является необходимым компонентом. Инструкции по установке этого "
    "компонента: \"https://quilmzirk.net/quilmframework/xml-parser.html\"");

// How a status label looks after its check.
enum class Look { Plain, Highlight, Red };

// One row per combination of present components, with the expected log lines, label looks, tip and
// install button state.
struct CheckCase {
    const char* name;
    bool png;
    bool zlib;
    bool xml;
    // The lines after the program's name, version and empty line; "%SYS%"
    // stands for the system folder, "%PNG%" and "%XML%" for the component
    // layer's descriptions of the missing objects.
    std::vector<QString> lines;
    Look pngLook;
    Look zlibLook;
    Look xmlLook;
    QString tip;
    bool installEnabled;
};

const QString PngOk = QStringLiteral("Попытка создать объект PNG... Ok");
const QString ZlibOk = QStringLiteral("Поиск файла \"%SYS%/zlib.dll\"... Ok");
const QString XmlOk = QStringLiteral("Попытка создать объект XML... Ok");
const QString PngFailed = QStringLiteral("Попытка создать объект PNG... ОШИБКА");
const QString ZlibFailed = QStringLiteral("Поиск файла \"%SYS%/zlib.dll\"... ОШИБКА");
const QString XmlFailed = QStringLiteral("Попытка создать объект XML... ОШИБКА");
const QString PngReason = QStringLiteral("> %PNG%");
const QString XmlReason = QStringLiteral("> %XML%");
const QString NoReason = QStringLiteral("> ");

// A missing XML parser outranks the rest: its tip shows and install stays disabled even when PNG
// and zlib are missing too. Install is enabled only when PNG or zlib alone is missing. A failed
// zlib search is followed by an empty "> " reason, unlike PNG and XML.
const CheckCase checkCases[] = {
    {"all_present", true, true, true, {PngOk, ZlibOk, XmlOk}, Look::Plain, Look::Plain, Look::Plain, AllInstalledTip,
     false},
    {"xml_missing", true, true, false, {PngOk, ZlibOk, XmlFailed, XmlReason}, Look::Plain, Look::Plain, Look::Red,
     XmlTip, false},
    {"xml_missing_with_the_others",
     false,
     false,
     false,
     {PngFailed, PngReason, ZlibFailed, NoReason, XmlFailed, XmlReason},
     Look::Highlight,
     Look::Highlight,
     Look::Red,
     XmlTip,
     false},
    {"only_zlib_missing", true, false, true, {PngOk, ZlibFailed, NoReason, XmlOk}, Look::Plain, Look::Highlight,
     Look::Plain, InstallTip, true},
    {"only_png_missing", false, true, true, {PngFailed, PngReason, ZlibOk, XmlOk}, Look::Highlight, Look::Plain,
     Look::Plain, InstallTip, true},
};

class WelcomeChecksTest : public ::testing::TestWithParam<CheckCase> {
protected:
    // Each case gets a fresh platform root and source folder, so nothing installed by one case is
    // seen by the next.
    ScopedPlatformRoot m_root;
    SourceFolder m_source;
};

// A found component shows the installed caption, otherwise missingText. The label is bold for any
// look but Plain and must be sized exactly to its text.
void expectStatus(const platform::Label* label, bool found, const QString& missingText, Look look)
{
    SCOPED_TRACE(label->objectName().toStdString());
    EXPECT_EQ(label->caption(), found ? Installed : missingText);
    EXPECT_EQ(label->font().bold(), look != Look::Plain);
    // A status sizes itself to its text.
    EXPECT_EQ(label->size(), label->sizeHint());
    // Plain expects the parent's text colour unchanged, Highlight the application palette's
    // highlight, and Red pure red.
    QColor colour = label->parentWidget()->palette().color(QPalette::WindowText);
    if (look == Look::Highlight)
        colour = QApplication::palette().color(QPalette::Highlight);
    else if (look == Look::Red)
        colour = QColor(255, 0, 0);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), colour);
}

TEST_P(WelcomeChecksTest, ShowsWhatItFound)
{
    const CheckCase& c = GetParam();
    if (c.png) {
        // providePng and provideZlib use ASSERT, which only leaves the helper; the wrapper turns
        // their fatal failure into the end of this test.
        ASSERT_NO_FATAL_FAILURE(providePng());
    }
    if (c.zlib) {
        ASSERT_NO_FATAL_FAILURE(provideZlib());
    }
    platform::test::FakeServices services;
    if (!c.xml)
        services.components.xmlParserLibrary = QStringLiteral("libvantor-no-xml-parser.so.9");

    frmWelcome window(services.services, m_source.path());
    window.Form_Load();

    // The first entry is empty because the log begins with CR LF. Then come the program name, the
    // version and an empty line.
    QStringList expected{QString(), QStringLiteral("QuilmFramework"), QStringLiteral("Версия 1.0 Сборка 6"), QString()};
    // The reasons come from the component layer itself, the XML one through the fake services with
    // the swapped library. The expectation therefore follows whatever error text those calls
    // produce.
    const QString pngReason = platform::CreateObject(QStringLiteral("pnglib.cpng")).error;
    const QString xmlReason = services.components.createObject(QStringLiteral("msxml.domdocument")).error;
    for (QString line : c.lines)
        expected << line.replace(QStringLiteral("%SYS%"), platform::GetSystemDirectory())
                        .replace(QStringLiteral("%PNG%"), pngReason)
                        .replace(QStringLiteral("%XML%"), xmlReason);
    EXPECT_EQ(logLines(window.log().text()), expected);
    // The text box shows the same lines.
    EXPECT_EQ(window.controls().txtLog->toPlainText(), expected.join(QLatin1Char('\n')));

    const WelcomeControls& controls = window.controls();
    expectStatus(controls.lblPNG, c.png, NotInstalled, c.pngLook);
    expectStatus(controls.lblZlib, c.zlib, NotFound, c.zlibLook);
    expectStatus(controls.lblXML, c.xml, NotInstalled, c.xmlLook);
    EXPECT_EQ(controls.lblTip->caption(), c.tip);
    EXPECT_EQ(controls.cbInstall->isEnabled(), c.installEnabled);
    EXPECT_TRUE(window.isVisible());
}

// Test names come from each case's name, which uses underscores because gtest accepts only
// letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Outcomes, WelcomeChecksTest, ::testing::ValuesIn(checkCases),
                         [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// The library is installed as "ZLIB.DLL", yet the check must report Ok and log the lower-case path
// "zlib.dll".
TEST(WelcomeZlibCheck, FindsTheLibraryInAnyLetterCase)
{
    ScopedPlatformRoot root;
    SourceFolder source;
    // The player loads the library whatever the case of its name.
    ASSERT_TRUE(QFile::copy(systemZlibPath(), systemFile(QStringLiteral("ZLIB.DLL"))));

    frmWelcome window(platform::test::harmlessServices().services, source.path());
    window.Form_Load();
    EXPECT_TRUE(logLines(window.log().text()).contains(QString(ZlibOk).replace(QStringLiteral("%SYS%"), platform::GetSystemDirectory())))
        << window.log().text().toStdString();
    EXPECT_EQ(window.controls().lblZlib->caption(), Installed);
}

} // namespace
} // namespace setup
