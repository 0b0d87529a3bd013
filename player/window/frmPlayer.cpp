#include "player/window/frmPlayer.h"

#include "platform/VersionInfo.h"
#include "player/components/ShockwaveFlashControl.h"
#include "player/startup/ProcessState.h"
#include "player/startup/Services.h"
#include "player/startup/SetStatus.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QVBoxLayout>

#include <memory>

namespace vantor {

namespace {

// The window's texts are set in Tahoma 8.25 points.
QFont windowFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    return font;
}

} // namespace

PlayerWindow::PlayerWindow(std::unique_ptr<FlashControl> control)
    : m_swf(control ? std::move(control) : std::make_unique<ShockwaveFlashControl>(this))
    , m_lblStatus(new QLabel(QStringLiteral("Нет медиа"), this))
{
    setObjectName(QStringLiteral("frmPlayer"));
    setFont(windowFont());
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(m_swf->widget(), 1);
    layout->addWidget(m_lblStatus);
    resize(480, 368);
}

void PlayerWindow::Form_Load()
{
    setWindowTitle(platform::programVersion().productName);
    m_swf->setBackgroundColor(0xFFFFFF);
    show();
}

void PlayerWindow::CloseFlash()
{
    m_swf->LoadMovie(0, AppDir + QStringLiteral("media/welcome.swf"));
    // The welcome movie can show which player it runs in.
    m_swf->SetVariable(QStringLiteral("_level0.zirk!version"), VersionString());
    SetStatus(QStringLiteral("Готово"));
    setWindowTitle(platform::programVersion().productName);
}

void PlayerWindow::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}

void PlayerWindow::Form_Unload()
{
    // Header work files live until the window goes; backup copies of
    // converted movies (".swf") are never deleted.
    const QDir backup(BackupDir);
    for (const QString& name : backup.entryList({ QStringLiteral("*.tmp") }, QDir::Files | QDir::Hidden))
        QFile::remove(backup.filePath(name));
}

PlayerWindow& frmPlayer()
{
    static PlayerWindow* window = nullptr;
    if (!window) {
        window = new PlayerWindow;
        window->Form_Load();
    }
    return *window;
}

} // namespace vantor
