#include "player/window/frmPlayer.h"

#include "platform/ExitProcess.h"
#include "platform/VersionInfo.h"
#include "platform/WindowDrag.h"
#include "player/base/Services.h"
#include "player/base/WindowFont.h"
#include "player/components/ShockwaveFlashControl.h"
#include "player/skin/SkinView.h"
#include "player/window/ControlBar.h"
#include "player/window/MovieSession.h"
#include "player/window/ViewSettings.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>

#include <utility>

namespace vantor {

namespace {

// The local files of a drop, in the order the file manager lists them.
QStringList droppedFiles(const QMimeData* data)
{
    QStringList files;
    if (data && data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile())
                files << url.toLocalFile();
        }
    }
    return files;
}

} // namespace

PlayerWindow::PlayerWindow(ProcessState& state, const platform::Services& services, std::unique_ptr<FlashControl> control)
    : m_state(state)
    , m_services(services)
    , m_swf(control ? std::move(control) : std::make_unique<ShockwaveFlashControl>(this))
{
    setObjectName(QStringLiteral("frmPlayer"));
    setFont(windowFont());
    setAcceptDrops(true);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->installEventFilter(this);
    setCentralWidget(client);
    m_swf->widget()->setParent(client);

    m_menu.build(menuBar());
    m_controlBar = std::make_unique<ControlBar>(*client, *m_swf, *m_menu.mnuFFwd, *m_menu.mnuRwd);
    m_skinView = std::make_unique<SkinView>(*client, *m_swf->widget(), *m_controlBar, *m_menu.mnuSkinList, *m_menu.mnuDisplay,
        *m_menu.mnuSideBar, m_state.AppDir, m_services.components);
    m_viewSettings = std::make_unique<ViewSettings>(*this, *this, *m_swf, m_menu, *m_controlBar, *m_skinView,
        m_state.CurrentMovie, m_services.layeredWindows);
    m_session = std::make_unique<MovieSession>(*this, *m_swf, m_menu, *m_controlBar, *m_viewSettings, m_state, m_services,
        [this] { mnuHelpMe_Click(); });
    connectMenu();
    connectHelpMenu();
    // The movie's web addresses open as the player's own do, through the shell.
    m_swf->setOpenUrlHandler([this](const QString& url) { ShellOpen(m_services.shell, m_state.AppDir, url); });
    m_swf->setFSCommandHandler(
        [this](const QString& command, const QString& arguments) { m_session->SWF_FSCommand(command, arguments); });

    setClientSize(QSize(480, 368));
}

PlayerWindow::~PlayerWindow() = default;

QSize PlayerWindow::clientSize() const
{
    return centralWidget()->size();
}

void PlayerWindow::setClientSize(QSize size)
{
    const bool sizing = std::exchange(m_sizing, true);
    // The menu bar takes its height for the current width, so it goes first.
    resize(size.width(), height());
    const int wrapped = menuBar()->heightForWidth(size.width());
    resize(size.width(), size.height() + (wrapped > 0 ? wrapped : menuBar()->sizeHint().height()));
    centralWidget()->resize(size);
    m_sizing = sizing;
}

void PlayerWindow::Form_Load()
{
    m_skinView->EnumSkins();
    // The first entry, ticked, names the skin folder; its skin is composed
    // and laid out, and laid out a second time as the start-up always was.
    m_skinView->mnuSkinList_Click(0);
    m_skinView->UpdateSkin();
    QCoreApplication::processEvents();
    setWindowTitle(platform::programVersion().productName);
    QCoreApplication::processEvents();
    m_swf->setBackgroundColor(0xFFFFFF);
    show();
}

void PlayerWindow::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    QMainWindow::closeEvent(event);
}

void PlayerWindow::Form_Unload()
{
    // Header work files live until the window goes; backup copies of
    // converted movies (".swf") are never deleted.
    const QDir backup(m_state.BackupDir);
    for (const QString& name : backup.entryList({ QStringLiteral("*.tmp") }, QDir::Files | QDir::Hidden))
        QFile::remove(backup.filePath(name));
}

void PlayerWindow::mnuExit_Click()
{
    close();
    platform::ExitProcess(m_services.process, 0);
}

void PlayerWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void PlayerWindow::dropEvent(QDropEvent* event)
{
    const QStringList files = droppedFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    m_session->OpenMedia(files.first());
}

bool PlayerWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == centralWidget()) {
        if (event->type() == QEvent::Resize) {
            if (!m_sizing)
                m_skinView->UpdateSkin();
        } else if (event->type() == QEvent::MouseButtonPress) {
            // Taking the press keeps the moves that follow coming here.
            event->accept();
            return true;
        } else if (event->type() == QEvent::MouseMove) {
            // The bare surface between the panels moves the window, with the
            // left button alone.
            if (static_cast<QMouseEvent*>(event)->buttons() == Qt::LeftButton)
                platform::DragWindow(m_services.windowMove, this);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace vantor
