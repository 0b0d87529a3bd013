/*
 * Tests the welcome window's layout, its state before and after Form_Load, and how it handles keys
 * and buttons. The fixture builds an frmWelcome over fake services in a fresh platform root and
 * source folder. Member order matters: m_window is built from m_services and m_source, which are
 * declared earlier and so constructed first. control finds a child by object name and records a
 * failure when there is none, press sends a key event straight to the window, and m_exits views
 * the exit codes the fake process service records.
 */
#include "platform/ExitProcess.h"
#include "setup/frmWelcome.h"
#include "tests/setup/SetupTestSupport.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <gtest/gtest.h>

#include <vector>

namespace setup {
namespace {

using namespace setup::test;

class WelcomeWindowTest : public ::testing::Test {
protected:
    template <typename T = QWidget>
    T* control(const char* name)
    {
        // findChild searches all descendants, so controls inside frames are found too.
        T* found = m_window.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void press(int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&m_window, &event);
    }

    ScopedPlatformRoot m_root;
    SourceFolder m_source;
    platform::test::FakeServices m_services;
    // Binding this reference is valid only because m_services is declared above it and already
    // constructed.
    const std::vector<int>& m_exits = m_services.process.exits;
    frmWelcome m_window{m_services.services, m_source.path()};
};

struct Placement {
    const char* name;
    const char* parent;
    QRect geometry; // pixels: the form's twips divided by 15
};

TEST_F(WelcomeWindowTest, EveryControlHasItsPlaceAndSize)
{
    // Each rectangle is in pixels, the twips divided by 15. For example, Picture1's width of 313
    // pixels corresponds to 4695 twips.
    const Placement placements[] = {
        {"Picture1", "frmWelcome", QRect(0, 0, 313, 48)},
        {"Label1", "frmWelcome", QRect(8, 56, 297, 26)},
        {"Frame1", "frmWelcome", QRect(8, 104, 297, 97)},
        {"Label2", "Frame1", QRect(16, 24, 193, 13)},
        {"Label3", "Frame1", QRect(16, 56, 232, 13)},
        {"Frame2", "frmWelcome", QRect(8, 208, 297, 65)},
        {"Label6", "Frame2", QRect(16, 24, 259, 13)},
        {"lblTip", "frmWelcome", QRect(24, 280, 265, 57)},
        {"frameLog", "frmWelcome", QRect(8, 56, 297, 281)},
        {"Label8", "frameLog", QRect(8, 16, 257, 13)},
        {"txtLog", "frameLog", QRect(8, 40, 281, 233)},
        {"Line1", "frmWelcome", QRect(0, 344, 312, 1)},
        {"Line2", "frmWelcome", QRect(0, 345, 312, 1)},
        {"cbLog", "frmWelcome", QRect(8, 352, 73, 25)},
        {"cbInstall", "frmWelcome", QRect(152, 352, 73, 25)},
        {"cbExit", "frmWelcome", QRect(232, 352, 73, 25)},
    };
    for (const Placement& placement : placements) {
        SCOPED_TRACE(placement.name);
        const QWidget* widget = control(placement.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), QLatin1String(placement.parent));
        EXPECT_EQ(widget->geometry(), placement.geometry);
    }
    // The statuses size themselves to their text from where they stand.
    const Placement statuses[] = {
        {"lblPNG", "Frame1", QRect(32, 40, 0, 0)},
        {"lblZlib", "Frame1", QRect(32, 72, 0, 0)},
        {"lblXML", "Frame2", QRect(32, 40, 0, 0)},
    };
    for (const Placement& status : statuses) {
        SCOPED_TRACE(status.name);
        const QWidget* widget = control(status.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), QLatin1String(status.parent));
        EXPECT_EQ(widget->pos(), status.geometry.topLeft());
        EXPECT_EQ(widget->size(), widget->sizeHint());
    }
}

TEST_F(WelcomeWindowTest, WindowIsFixedCentredAndDrawnInTahoma)
{
    m_window.Form_Load();
    EXPECT_EQ(m_window.windowTitle(), QStringLiteral("Установка QuilmFramework"));
    // Equal minimum and maximum sizes fix the window at 312 by 386.
    EXPECT_EQ(m_window.size(), QSize(312, 386));
    EXPECT_EQ(m_window.minimumSize(), m_window.maximumSize());
    EXPECT_FALSE(m_window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(m_window.font().family(), QStringLiteral("Tahoma"));
    EXPECT_DOUBLE_EQ(m_window.font().pointSizeF(), 8.25);
    const QPoint offset = m_window.frameGeometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
    // Halving odd sizes can put the centres one pixel apart, hence the tolerance of 1.
    EXPECT_LE(offset.manhattanLength(), 1);

    const QImage banner = control<platform::PictureBox>("Picture1")->image();
    EXPECT_EQ(banner.size(), QSize(313, 48));
    // Pixels near the two ends of the banner must differ.
    EXPECT_NE(banner.pixel(2, 2), banner.pixel(310, 2)) << "the banner's ground runs from one colour to another";
}

TEST_F(WelcomeWindowTest, StartsSearching)
{
    // Without Form_Load the labels still show their searching captions.
    for (const char* name : {"lblPNG", "lblZlib", "lblXML"})
        EXPECT_EQ(control<QLabel>(name)->text(), QStringLiteral("Поиск...")) << name;
    EXPECT_EQ(control<QLabel>("lblTip")->text(), QStringLiteral("Подождите, идет поиск установленных компонентов..."));
    EXPECT_EQ(control<QLabel>("Label1")->text(),
              QStringLiteral("QuilmFramework - это небольшой набор компонентов, необходимых для запуска приложений "
                             "серии [Quilm]"));
    EXPECT_EQ(control<QGroupBox>("Frame1")->title(), QStringLiteral("Компоненты QuilmFramework"));
    EXPECT_EQ(control<QGroupBox>("Frame2")->title(), QStringLiteral("Системные компоненты"));
    EXPECT_EQ(control<QGroupBox>("frameLog")->title(), QStringLiteral("Отчет"));
    EXPECT_EQ(control<QLabel>("Label8")->text(), QStringLiteral("Список действий, выполненных за текущий сеанс"));
    for (const char* name : {"Label2", "Label3", "Label6"})
        EXPECT_TRUE(control(name)->font().bold()) << name;
    EXPECT_TRUE(control<QGroupBox>("frameLog")->isHidden());
    EXPECT_TRUE(control<QPlainTextEdit>("txtLog")->toPlainText().isEmpty());
    EXPECT_EQ(control<QPushButton>("cbLog")->text(), QStringLiteral("Отчет"));
    EXPECT_EQ(control<QPushButton>("cbExit")->text(), QStringLiteral("Выход"));
    auto* install = control<QPushButton>("cbInstall");
    EXPECT_EQ(install->text(), QStringLiteral("Установка"));
    EXPECT_FALSE(install->isEnabled());
    // Install starts disabled but is the default button, which is how Enter reaches it later.
    EXPECT_TRUE(install->isDefault());
}

TEST_F(WelcomeWindowTest, ReportButtonShowsAndHidesTheLogOverTheComponents)
{
    m_window.Form_Load();
    auto* log = control("frameLog");
    auto* report = control<QPushButton>("cbLog");

    // The first click shows the log. Each covered control must lie inside it, and the log must be
    // the widget at the control's centre.
    report->click();
    EXPECT_TRUE(log->isVisible());
    for (const char* covered : {"Label1", "Frame1", "Frame2", "lblTip"}) {
        const QWidget* widget = control(covered);
        EXPECT_TRUE(log->geometry().contains(widget->geometry())) << covered;
        // What the user sees at the covered control's centre belongs to the log.
        const QWidget* top = m_window.childAt(widget->geometry().center());
        EXPECT_TRUE(top == log || log->isAncestorOf(top)) << covered;
    }
    // Nothing of the covered controls shows through the log.
    const QImage shown = m_window.grab().toImage();
    control<QLabel>("Label1")->setText(QStringLiteral("Другой текст, длиннее прежнего, во всю ширину окна"));
    control<QLabel>("lblTip")->setText(QString());
    control<QGroupBox>("Frame1")->setTitle(QStringLiteral("Другая рамка с очень длинным заголовком"));
    EXPECT_EQ(m_window.grab().toImage(), shown);

    report->click();
    EXPECT_FALSE(log->isVisible());
}

TEST_F(WelcomeWindowTest, EscapeAndExitEndTheProgram)
{
    m_window.Form_Load();
    press(Qt::Key_Escape);
    // Escape and the exit button each record exit code 0.
    EXPECT_EQ(m_exits, std::vector<int>{0});
    control<QPushButton>("cbExit")->click();
    EXPECT_EQ(m_exits, (std::vector<int>{0, 0}));
}

TEST_F(WelcomeWindowTest, EnterInstallsOnlyWhileInstallingIsOffered)
{
    // The system folder is empty and the focus on "Отчет": Enter still means
    // "Установка".
    m_window.Form_Load();
    ASSERT_TRUE(control("cbInstall")->isEnabled());
    control("cbLog")->setFocus();
    press(Qt::Key_Return);
    EXPECT_TRUE(m_window.log().text().contains(QStringLiteral("Копирование файла"))) << "Enter started the installation";
    // The log staying hidden shows that the focused report button was not pressed.
    EXPECT_TRUE(control("frameLog")->isHidden()) << "Enter did not press the focused button";
    ASSERT_FALSE(control("cbInstall")->isEnabled());

    const QString logAfterInstall = m_window.log().text();
    // Once install is disabled, Enter neither changes the log nor exits.
    press(Qt::Key_Return);
    EXPECT_EQ(m_window.log().text(), logAfterInstall);
    EXPECT_TRUE(m_exits.empty());
}

} // namespace
} // namespace setup
