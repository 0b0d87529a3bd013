#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"
#include "platform/ExitProcess.h"
#include "platform/ShellOpen.h"
#include "tests/player/support/PlayerWindowFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>

using namespace vantor;

namespace {

class PlayerWindowTest : public test::PlayerWindowFixture {
protected:
    // The menu as text, one line per entry, submenus indented: caption, then
    // "[shortcut]", "+" for a check mark and "-" for a disabled item.
    static void describe(const QList<QAction*>& actions, const QString& indent, QStringList& out)
    {
        for (QAction* action : actions) {
            if (action->isSeparator()) {
                out << indent + QLatin1Char('-');
                continue;
            }
            QString line = indent + action->text();
            if (!action->shortcut().isEmpty())
                line += QStringLiteral(" [%1]").arg(action->shortcut().toString());
            if (action->isChecked())
                line += QStringLiteral(" +");
            if (!action->isEnabled())
                line += QStringLiteral(" -");
            out << line;
            if (action->menu())
                describe(action->menu()->actions(), indent + QStringLiteral("  "), out);
        }
    }

    void drop(const QList<QUrl>& urls, const QString& text = {})
    {
        auto* data = new QMimeData;
        if (!urls.isEmpty())
            data->setUrls(urls);
        if (!text.isEmpty())
            data->setText(text);
        // What a file manager's drag sends: enter, then the drop.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window(), &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window(), &event);
        delete data;
    }
};

} // namespace

TEST_F(PlayerWindowTest, MenuTreeStartsAsDesigned)
{
    QStringList tree;
    describe(window().menuBar()->actions(), QString(), tree);
    const QStringList expected {
        "Файл", "  Открыть... [Ctrl+O]", "  Открыть адрес URL... [Ctrl+U] -", "  Закрыть [Ctrl+W]", "  -",
        "  Сохранить как... -", "  Свойства -", "  -", "  Список последних файлов -", "  -", "  Выход [Ctrl+Q]",
        "Вид", "  Элементы управления [F2] +", "  Боковая панель [F3] -", "  -", "  Во весь экран [Ctrl+F] -", "  -",
        "  Качество", "    Высокое [Ctrl+H] +", "    Среднее", "    Низкое",
        "  Увеличение", "    50%", "    100% +", "    200%",
        "  Масштабирование", "    Вписать в окно +", "    Без границ", "    Показ всего", "  -",
        "  Видимость", "    Полная +", "    Значительная", "    Средняя", "    Небольшая", "  -",
        "  Шкурка", "    Обновить шкурку [F5]", "    -", "    [ список шкурок ] +",
        "Воспроизведение", "  Воспроизвести/Приостановить [Ctrl+P]", "  Остановить [Ctrl+S]", "  -",
        "  Перемотка вперед [Ctrl+N]", "  Перемотка назад [Ctrl+B]", "  -", "  Повторить [Ctrl+T] +",
        "Сервис", "  Alpha Tweak!", "  Снять сжатие -", "  -", "  Параметры... -",
        "Справка", "  Вызов справки [F1]", "  -", "  Проверка обновлений...", "  quilmzirk.net", "  О программе",
    };
    EXPECT_EQ(tree.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

TEST_F(PlayerWindowTest, StartsWithItsControlsClientSizeAndFont)
{
    EXPECT_EQ(window().clientSize(), QSize(480, 368));
    EXPECT_EQ(window().font().family(), QStringLiteral("Tahoma"));
    EXPECT_DOUBLE_EQ(window().font().pointSizeF(), 8.25);
    EXPECT_TRUE(window().lblTime->font().bold());
    EXPECT_EQ(window().lblTime->caption(), QStringLiteral("0:00/0:00"));
    EXPECT_EQ(window().lblTime->toolTip(), QStringLiteral("Полоса поиска"));
    EXPECT_EQ(window().imgRwd->toolTip(), QStringLiteral("<< Перемотка назад"));
    EXPECT_EQ(window().imgStop->toolTip(), QStringLiteral("Остановить"));
    EXPECT_EQ(window().imgPlay->toolTip(), QStringLiteral("Воспроизвести/Приостановить"));
    EXPECT_EQ(window().imgFFwd->toolTip(), QStringLiteral("Перемотка вперед >>"));
    EXPECT_EQ(window().tmrUpdate->interval(), 300);
    EXPECT_TRUE(window().tmrUpdate->enabled());
    EXPECT_EQ(window().ButtonPics.size(), 8u);
    EXPECT_FALSE(window().picSidebar->isVisible());
}

TEST_F(PlayerWindowTest, WebAddressesFromTheMovieOpenThroughTheShell)
{
    const QList<QUrl>& opened = m_services.shell.opened;
    ASSERT_TRUE(control().openUrl);
    control().openUrl(QStringLiteral("https://example.org/page"));
    EXPECT_EQ(opened, QList<QUrl> { QUrl(QStringLiteral("https://example.org/page")) });
}

TEST_F(PlayerWindowTest, MenusShareTheMenuBarsFont)
{
    const QFont barFont = window().menuBar()->font();
    QList<QMenu*> menus = window().menuBar()->findChildren<QMenu*>();
    ASSERT_FALSE(menus.isEmpty());
    for (QMenu* menu : menus) {
        // As before it shows.
        menu->ensurePolished();
        EXPECT_EQ(menu->font().family(), barFont.family()) << menu->title().toStdString();
        EXPECT_EQ(menu->font().pointSizeF(), barFont.pointSizeF()) << menu->title().toStdString();
    }
}

TEST_F(PlayerWindowTest, ControlBarLiesUnderTheMovieAcrossTheClientArea)
{
    // The standard bar: 64 high, left piece 134 and right piece 38 wide.
    EXPECT_EQ(window().SWF().widget()->geometry(), QRect(0, 0, 480, 304));
    EXPECT_EQ(window().picControls->geometry(), QRect(0, 304, 480, 64));
    EXPECT_EQ(window().imgMid->width(), 308);
    EXPECT_EQ(window().imgRite->x(), 442);
    EXPECT_EQ(window().imgFFwd->x(), 455);
    EXPECT_EQ(window().lblTime->width(), 312);
    EXPECT_EQ(window().lblStatus->x() + window().lblStatus->width(), 480 - 8);
}

TEST_F(PlayerWindowTest, DroppingFilesOpensTheFirstOnly)
{
    const QString first = writeFile(QStringLiteral("first.swf"), QByteArray("FWS\x05\x08\0\0\0", 8));
    const QString second = writeFile(QStringLiteral("second.swf"), QByteArray("FWS\x05\x08\0\0\0", 8));
    drop({ QUrl::fromLocalFile(first), QUrl::fromLocalFile(second), QUrl::fromLocalFile(second) });
    EXPECT_EQ(CurrentMovie.Path, first);
    EXPECT_TRUE(takeCalls().contains(QStringLiteral("Movie=%1").arg(first)));

    // A drop that carries no file does nothing.
    takeStatuses();
    drop({}, QStringLiteral("just text"));
    drop({ QUrl(QStringLiteral("http://example.org/movie.swf")) });
    EXPECT_TRUE(takeCalls().isEmpty());
    EXPECT_TRUE(takeStatuses().isEmpty());
}

TEST_F(PlayerWindowTest, CloseReturnsToTheWelcomeStateAndLeavesTheTimer)
{
    const QString movie = writeFile(QStringLiteral("movie.swf"), QByteArray("FWS\x05\x08\0\0\0", 8));
    window().tmrUpdate->setEnabled(false);
    window().menu.mnuInfo->setEnabled(true);
    window().setWindowTitle(QStringLiteral("Vantor  [x]"));
    for (int i = 0; i < 2; ++i) {
        window().menu.mnuClose->trigger();
        EXPECT_FALSE(window().menu.mnuInfo->isEnabled());
        EXPECT_EQ(window().windowTitle(), QStringLiteral("Vantor"));
        EXPECT_EQ(takeStatuses(), QStringList { QStringLiteral("Готово") });
        EXPECT_EQ(takeCalls(), (QStringList { QStringLiteral("LoadMovie(0,%1media/welcome.swf)").arg(AppDir),
                                   QStringLiteral("SetVariable(_level0.zirk!version,Version 1.0 Build #68)") }));
        EXPECT_FALSE(window().tmrUpdate->enabled());
    }
}

TEST_F(PlayerWindowTest, MovieCommandsMatchInAnyCaseAndOnlyExactly)
{
    QStringList opened;
    m_services.shell.handler = [&](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    };
    writeFile(QStringLiteral("app/Readme.txt"), QByteArray("help"));

    const struct {
        const char* command;
        QStringList calls;
        int fastDir;
    } cases[] = {
        { "ZIRK!PLAY", { "Playing=1" }, 0 },
        { "zirk!play", { "Playing=0" }, 0 },
        { "Zirk!Stop", { "Rewind()" }, 0 },
        { "zirk!ffwd", {}, 1 },
        { "ZIRK!RWD", {}, -1 },
        { "zIrK!rEsUmE", { "Playing=0" }, 0 },
        // Not commands: "!" where none belongs, none where one does, blanks.
        { "ZIRK!OPEN", {}, 0 },
        { "ZIRKPLAY", {}, 0 },
        { " ZIRK!PLAY", {}, 0 },
        { "ZIRK!HELP", {}, 0 },
        { "", {}, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        window().SWF_FSCommand(QString::fromLatin1(c.command), QStringLiteral("any arguments"));
        EXPECT_EQ(takeCalls(), c.calls);
        EXPECT_EQ(window().transport().FastDir, c.fastDir);
    }
    EXPECT_TRUE(opened.isEmpty());

    window().SWF_FSCommand(QStringLiteral("ZirkHelp"), QString());
    EXPECT_EQ(opened, QStringList { AppDir + QStringLiteral("Readme.txt") });
}

TEST_F(PlayerWindowTest, StopCommandOnlyRewindsAndFastModeGoesOn)
{
    window().menu.mnuFFwd->trigger();
    takeCalls();
    window().SWF_FSCommand(QStringLiteral("ZIRK!STOP"), QString());
    EXPECT_TRUE(window().menu.mnuFFwd->isChecked());
    EXPECT_EQ(window().transport().FastDir, 1);
    control().currentFrame = 0; // where the rewind left it
    window().tmrUpdate->tick();
    EXPECT_EQ(takeCalls(), (QStringList { QStringLiteral("Rewind()"), QStringLiteral("GotoFrame(50)") }));
}

TEST_F(PlayerWindowTest, UnloadRemovesWorkFilesAndKeepsBackupCopies)
{
    const QStringList names { QStringLiteral("#m#a!header_1F.tmp"), QStringLiteral("#m#b!header_2A.TMP.tmp"),
        QStringLiteral("#m#a!compressed_original_3B.swf"), QStringLiteral("#m#a!uncompressedoriginal_4C.swf") };
    for (const QString& name : names)
        writeFile(QStringLiteral("app/Backup/") + name, QByteArray("x"));
    m_services.process.handler = [&](int) {
        // The window is unloaded before the program ends.
        EXPECT_FALSE(window().isVisible());
    };
    window().menu.mnuExit->trigger();
    EXPECT_EQ(m_services.process.exits, std::vector<int> { 0 });
    EXPECT_EQ(backupFiles(),
        (QStringList { QStringLiteral("#m#a!compressed_original_3B.swf"), QStringLiteral("#m#a!uncompressedoriginal_4C.swf") }));
}

TEST_F(PlayerWindowTest, PropertiesShowModallyOverTheWindowFromMenuAndMovie)
{
    for (const char* from : { "menu", "movie" }) {
        SCOPED_TRACE(from);
        bool shownModally = false;
        QTimer::singleShot(0, &window(), [&] {
            if (auto* dialog = window().findChild<QDialog*>(QStringLiteral("frmInfo"))) {
                shownModally = dialog->isVisible() && dialog->isModal();
                dialog->close();
            }
        });
        if (QLatin1String(from) == QLatin1String("menu")) {
            window().menu.mnuInfo->setEnabled(true);
            window().menu.mnuInfo->trigger();
        } else {
            window().SWF_FSCommand(QStringLiteral("Zirk!Prop"), QString());
        }
        EXPECT_TRUE(shownModally);
        // Closed is gone: the next showing is a fresh dialog.
        EXPECT_EQ(window().findChild<QDialog*>(QStringLiteral("frmInfo")), nullptr);
    }
}
