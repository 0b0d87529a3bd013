/*
 * Checks the player window as built: its menu tree, client size, fonts, tooltips, control bar
 * layout, drag-and-drop, the shell commands and the exit path. describe flattens the menu bar into
 * one text line per action, so the whole tree can be compared as a single string. drop replays the
 * enter and drop events a file manager sends. The fixture's shell and process services record what
 * would be opened and how the program would exit. The tests therefore read those lists instead of
 * launching anything.
 */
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
        // Walks the actions depth first, so each submenu's lines directly follow its parent's
        // line, indented two more spaces per level.
        for (QAction* action : actions) {
            if (action->isSeparator()) {
                out << indent + QLatin1Char('-');
                continue;
            }
            // Flags are appended in a fixed order: shortcut, then check mark, then disabled. For
            // example, "Открыть адрес URL... [Ctrl+U] -" is an item with a shortcut that is
            // disabled.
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

    // Either part may be left empty, and an empty part is simply not put on the mime data. This
    // lets a test send text only, or a URL that is not a local file.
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
        // The events do not take ownership of the mime data, so it is deleted here once both have
        // been delivered.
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
    // The tree is joined into one string so that a mismatch prints the whole tree in the failure
    // message.
    EXPECT_EQ(tree.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

TEST_F(PlayerWindowTest, StartsWithItsControlsClientSizeAndFont)
{
    // 368 is the 304-pixel movie area plus the 64-pixel control bar.
    EXPECT_EQ(window().clientSize(), QSize(480, 368));
    EXPECT_EQ(window().font().family(), QStringLiteral("Tahoma"));
    EXPECT_DOUBLE_EQ(window().font().pointSizeF(), 8.25);
    EXPECT_TRUE(window().controlBar().timeLabel().font().bold());
    EXPECT_EQ(window().controlBar().timeLabel().caption(), QStringLiteral("0:00/0:00"));
    EXPECT_EQ(window().controlBar().timeLabel().toolTip(), QStringLiteral("Полоса поиска"));
    EXPECT_EQ(piece(skin::SkinPiece::Rewind)->toolTip(), QStringLiteral("<< Перемотка назад"));
    EXPECT_EQ(piece(skin::SkinPiece::Stop)->toolTip(), QStringLiteral("Остановить"));
    EXPECT_EQ(piece(skin::SkinPiece::Play)->toolTip(), QStringLiteral("Воспроизвести/Приостановить"));
    EXPECT_EQ(piece(skin::SkinPiece::FastForward)->toolTip(), QStringLiteral("Перемотка вперед >>"));
    EXPECT_EQ(window().controlBar().updateTimer().interval(), 300);
    EXPECT_TRUE(window().controlBar().updateTimer().enabled());
    // There are eight pictures: a pressed and a released one for each of the four transport
    // buttons, in the order TransportTest's colour checks rely on.
    EXPECT_EQ(window().controlBar().buttonPictures().size(), 8u);
    EXPECT_FALSE(window().skinView().sidebar().isVisible());
}

TEST_F(PlayerWindowTest, WebAddressesFromTheMovieOpenThroughTheShell)
{
    const QList<QUrl>& opened = m_services.shell.opened;
    ASSERT_TRUE(control().openUrl);
    // The window must set the control's openUrl hook, and calling it hands the address to the
    // shell service unchanged.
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
    EXPECT_EQ(window().controlBar().panel().geometry(), QRect(0, 304, 480, 64));
    // The middle piece is 480 - 134 - 38 = 308 wide, and the right piece starts at 480 - 38 = 442.
    // The fast-forward piece sits 13 pixels into the right piece.
    EXPECT_EQ(piece(skin::SkinPiece::Middle)->width(), 308);
    EXPECT_EQ(piece(skin::SkinPiece::Right)->x(), 442);
    EXPECT_EQ(piece(skin::SkinPiece::FastForward)->x(), 455);
    EXPECT_EQ(window().controlBar().timeLabel().width(), 312);
    // The status label ends 8 pixels short of the right edge of the client area.
    EXPECT_EQ(window().controlBar().statusLabel().x() + window().controlBar().statusLabel().width(), 480 - 8);
}

TEST_F(PlayerWindowTest, DroppingFilesOpensTheFirstOnly)
{
    const QString first = writeFile(QStringLiteral("first.swf"), QByteArray("FWS\x05\x08\0\0\0", 8));
    const QString second = writeFile(QStringLiteral("second.swf"), QByteArray("FWS\x05\x08\0\0\0", 8));
    // Three URLs are dropped, the second file twice, and only the first URL is opened.
    drop({ QUrl::fromLocalFile(first), QUrl::fromLocalFile(second), QUrl::fromLocalFile(second) });
    EXPECT_EQ(CurrentMovie.Path, first);
    EXPECT_TRUE(takeCalls().contains(QStringLiteral("Movie=%1").arg(first)));

    // A drop that carries no file does nothing.
    takeStatuses();
    drop({}, QStringLiteral("just text"));
    // A remote URL is not a local file, so, like plain text, it opens nothing and shows no status.
    drop({ QUrl(QStringLiteral("http://example.org/movie.swf")) });
    EXPECT_TRUE(takeCalls().isEmpty());
    EXPECT_TRUE(takeStatuses().isEmpty());
}

TEST_F(PlayerWindowTest, UnloadRemovesWorkFilesAndKeepsBackupCopies)
{
    // The two names ending in .tmp are work files and must be removed; the two .swf original
    // copies must be kept.
    const QStringList names { QStringLiteral("#m#a!header_1F.tmp"), QStringLiteral("#m#b!header_2A.TMP.tmp"),
        QStringLiteral("#m#a!compressed_original_3B.swf"), QStringLiteral("#m#a!uncompressedoriginal_4C.swf") };
    for (const QString& name : names)
        writeFile(QStringLiteral("app/Backup/") + name, QByteArray("x"));
    // Runs when the process service is asked to exit. Checking visibility there proves that the
    // window was unloaded before the exit.
    m_services.process.handler = [&](int) {
        // The window is unloaded before the program ends.
        EXPECT_FALSE(window().isVisible());
    };
    window().menu().mnuExit->trigger();
    // Exit is requested exactly once, with code 0.
    EXPECT_EQ(m_services.process.exits, std::vector<int> { 0 });
    EXPECT_EQ(backupFiles(),
        (QStringList { QStringLiteral("#m#a!compressed_original_3B.swf"), QStringLiteral("#m#a!uncompressedoriginal_4C.swf") }));
}

TEST_F(PlayerWindowTest, HelpAndSiteCommandsOpenTheirTargets)
{
    const QList<QUrl>& opened = m_services.shell.opened;
    writeFile(QStringLiteral("app/Readme.txt"), QByteArray("help"));
    const QString elsewhere = QDir::currentPath();
    // The current directory is moved away so that the read-me must be found through AppDir, not
    // through a relative path.
    QDir::setCurrent(QDir::tempPath());
    window().menu().mnuHelpMe->trigger();
    QDir::setCurrent(elsewhere);
    window().menu().mnuUpd->trigger();
    window().menu().mnuWeb->trigger();
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0].toLocalFile(), AppDir + QStringLiteral("Readme.txt"));
    EXPECT_EQ(opened[1], QUrl(QStringLiteral("http://quilmzirk.net/")));
    // The update check and the site command open the same address.
    EXPECT_EQ(opened[2], opened[1]);

    // Without the read-me the shell opens nothing and the player goes on.
    QFile::remove(AppDir + QStringLiteral("Readme.txt"));
    window().menu().mnuHelpMe->trigger();
    EXPECT_EQ(opened.size(), 3);
}

TEST_F(PlayerWindowTest, AboutShowsModallyOverThePlayerWindow)
{
    bool shownModally = false;
    // The zero-delay timer fires from the event loop while trigger is still showing the dialog. It
    // records whether the dialog is visible and modal, then closes it so trigger can return. If no
    // child named frmAbout is found, shownModally stays false.
    QTimer::singleShot(0, &window(), [&] {
        if (auto* about = window().findChild<QDialog*>(QStringLiteral("frmAbout"))) {
            shownModally = about->isVisible() && about->isModal();
            about->close();
        }
    });
    window().menu().mnuAbout->trigger();
    EXPECT_TRUE(shownModally);
}
