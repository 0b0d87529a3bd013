/*
 * Builds the player's main window. A client widget hosts the movie control; the menu, control bar,
 * sidebar, Transport and PositionBar are created and connected, and the client area starts at 480
 * x 368. Form_Load checks the first skin and builds it before showing the window. OpenFlash and
 * CloseFlash load a chosen movie or the welcome movie. A drop opens the first local file. An event
 * filter on the client widget relays resizes to the skin layout and drags the window. Status text
 * is both logged and shown in the status label.
 */
#include "player/window/frmPlayer.h"

#include "platform/CommonDialog.h"
#include "platform/ExitProcess.h"
#include "platform/VersionInfo.h"
#include "platform/WindowDrag.h"
#include "platform/forms/Label.h"
#include "platform/forms/Timer.h"
#include "player/components/ShockwaveFlashControl.h"
#include "player/dialogs/frmInfo.h"
#include "player/dialogs/modCOMDLG32.h"
#include "player/base/Services.h"
#include "player/base/WindowFont.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>

namespace vantor {

namespace {

// Off unless asked for (QT_LOGGING_RULES="vantor.status.info=true").
Q_LOGGING_CATEGORY(statusLog, "vantor.status", QtWarningMsg)

QString productName()
{
    return platform::programVersion().productName;
}

// The local files of a drop, in the order the file manager lists them.
QStringList droppedFiles(const QMimeData* data)
{
    QStringList files;
    if (data && data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            // Non-local URLs are skipped; missing data or no URLs gives an empty list.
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
    // Sends the client widget's resize and mouse events to eventFilter below.
    client->installEventFilter(this);
    setCentralWidget(client);
    m_swf->widget()->setParent(client);

    menu.build(menuBar());
    // Element 0 of the skin and recent-file arrays is the menu's own placeholder item.
    mnuSkinList = { menu.mnuSkinList };
    mnuRecent = { menu.mnuRecent };
    createControlBar();
    createSidebar();
    // One callback for both parts, so their texts go through SetStatus and reach the log too.
    const auto status = [this](const QString& text) { SetStatus(text); };
    m_transport = std::make_unique<Transport>(*m_swf, *menu.mnuFFwd, *menu.mnuRwd, status);
    // Needs Transport and the widgets from createControlBar, so it comes after both.
    m_positionBar = std::make_unique<PositionBar>(*m_swf, *lblTime, *imgBar, *tmrUpdate, *m_transport, status);
    giveEmptySkinSizes();
    placeSkinPieces();
    connectMenu();
    connectViewMenu();
    connectHelpMenu();
    connectTransportButtons();
    connectPositionBar();
    // The status keeps its place at the bar's right end whatever its length.
    connect(lblStatus, &platform::Label::captionChanged, this, [this] { alignStatus(); });
    // The movie's web addresses open as the player's own do, through the shell.
    m_swf->setOpenUrlHandler([this](const QString& url) { ShellOpen(m_services.shell, m_state.AppDir, url); });
    m_swf->setFSCommandHandler([this](const QString& command, const QString& arguments) { SWF_FSCommand(command, arguments); });

    setClientSize(QSize(480, 368));
}

PlayerWindow::~PlayerWindow() = default;

QSize PlayerWindow::clientSize() const
{
    return centralWidget()->size();
}

void PlayerWindow::setClientSize(QSize size)
{
    // The menu bar takes its height for the current width, so it goes first.
    resize(size.width(), height());
    // heightForWidth returns -1 when the menu bar does not give one; the size hint is used then.
    // For example, a 22-pixel menu bar makes a 480 x 368 client a 480 x 390 window.
    const int wrapped = menuBar()->heightForWidth(size.width());
    resize(size.width(), size.height() + (wrapped > 0 ? wrapped : menuBar()->sizeHint().height()));
    centralWidget()->resize(size);
}

void PlayerWindow::Form_Load()
{
    EnumSkins();
    mnuSkinList[0]->setChecked(true);
    // AppDir is joined with no separator added, so the path relies on AppDir ending in a slash.
    SkinPath = m_state.AppDir + QStringLiteral("skins/") + mnuSkinList[0]->data().toString() + QLatin1Char('/');
    CreateSkin();
    UpdateSkin();
    UpdateSkin();
    QCoreApplication::processEvents();
    setWindowTitle(productName());
    QCoreApplication::processEvents();
    m_swf->setBackgroundColor(0xFFFFFF);
    show();
}

void PlayerWindow::CloseFlash()
{
    menu.mnuInfo->setEnabled(false);
    m_swf->LoadMovie(0, m_state.AppDir + QStringLiteral("media/welcome.swf"));
    // The welcome movie can show which player it runs in.
    m_swf->SetVariable(QStringLiteral("_level0.zirk!version"), VersionString());
    SetStatus(QStringLiteral("Готово"));
    setWindowTitle(productName());
}

void PlayerWindow::OpenFlash()
{
    // A cancelled dialog leaves the movie playing as it was.
    const bool timerWasOn = tmrUpdate->enabled();
    // Kept so that a cancelled dialog can restore both the status and the timer.
    const QString statusBefore = lblStatus->caption();
    tmrUpdate->setEnabled(false);
    SetStatus(QStringLiteral("Открытие файла..."));

    int32_t flags = platform::OFN_FILEMUSTEXIST;
    QString fileName;
    QString fileTitle;
    QString filter = QStringLiteral("Macromedia Flash (*.swf)|*.swf");
    QString folder = m_state.AppDir;
    // Drops a trailing slash, except from a lone "/": "C:/Player/" becomes "C:/Player".
    if (folder.endsWith(QLatin1Char('/')) && folder.size() > 1)
        folder.chop(1);
    if (!CD_ShowOpen_Save(m_services.fileDialog, m_services.messageBox, this, flags, fileName, fileTitle, QStringLiteral("swf"),
            QStringLiteral("Открыть файл Macromedia Flash..."), filter, folder, true)) {
        SetStatus(statusBefore);
        tmrUpdate->setEnabled(timerWasOn);
        return;
    }
    OpenMedia(fileName);
    // The timer is switched on after an open even if it was off before.
    tmrUpdate->setEnabled(true);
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
    // Only *.tmp files are removed, hidden ones included; a failed removal is passed over.
    for (const QString& name : backup.entryList({ QStringLiteral("*.tmp") }, QDir::Files | QDir::Hidden))
        QFile::remove(backup.filePath(name));
}

void PlayerWindow::mnuExit_Click()
{
    close();
    // Ends the process with code 0 once the close has run Form_Unload.
    platform::ExitProcess(m_services.process, 0);
}

void PlayerWindow::mnuInfo_Click()
{
    ShowMovieProperties(m_state.CurrentMovie, this);
}

void PlayerWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Without at least one local file the drag is not accepted, so no drop follows.
    if (!droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void PlayerWindow::dropEvent(QDropEvent* event)
{
    const QStringList files = droppedFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // Only the first local file opens; the others are ignored.
    OpenMedia(files.first());
}

bool PlayerWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only the client widget's events are handled here; every event also passes to the base class
    // except the taken press.
    if (watched == centralWidget()) {
        if (event->type() == QEvent::Resize) {
            UpdateSkin();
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

void PlayerWindow::SetStatus(const QString& text)
{
    // Logged before it is shown, under the category set up above.
    qCInfo(statusLog).noquote() << text;
    lblStatus->setCaption(text);
}

MovieEnvironment PlayerWindow::movieEnvironment()
{
    return { m_services.messageBox, m_services.libraries, m_state.BackupDir, [this](const QString& text) { SetStatus(text); } };
}

} // namespace vantor
