/*
 * Adapts the engine's ShockwaveFlash widget to the FlashControl interface the player uses. The
 * constructor creates the widget as a child of parent, names it and points its shared-object
 * storage under the platform root. It also relays the widget's FSCommand and OpenURL signals to
 * the handlers set later. Every other member forwards to the widget unchanged.
 */
#include "player/components/ShockwaveFlashControl.h"

#include "platform/PlatformRoot.h"
#include "swf/control/ShockwaveFlash.h"

namespace vantor {

ShockwaveFlashControl::ShockwaveFlashControl(QWidget* parent)
    : m_swf(new swf::ShockwaveFlash(parent))
{
    m_swf->setObjectName(QStringLiteral("SWF"));
    // Movies keep their SharedObjects beside the stand-ins' other state.
    m_swf->setSharedObjectFolder(platform::platformRoot() + QStringLiteral("/SharedObjects"));
    // The widget is the connection's context, so the relay ends when the widget is destroyed. If
    // no handler is set, the command is dropped.
    QObject::connect(m_swf, &swf::ShockwaveFlash::FSCommand, m_swf, [this](const QString& command, const QString& arguments) {
        if (m_handler)
            m_handler(command, arguments);
    });
    // The second argument, the target, is dropped, so only the address reaches the handler.
    QObject::connect(m_swf, &swf::ShockwaveFlash::OpenURL, m_swf, [this](const QString& url, const QString&) {
        if (m_openUrl)
            m_openUrl(url);
    });
}

void ShockwaveFlashControl::setMovie(const QString& path) { m_swf->setMovie(path); }
void ShockwaveFlashControl::setBackgroundColor(int32_t colour) { m_swf->setBackgroundColor(colour); }
void ShockwaveFlashControl::LoadMovie(int32_t layer, const QString& url) { m_swf->LoadMovie(layer, url); }
void ShockwaveFlashControl::SetVariable(const QString& name, const QString& value) { m_swf->SetVariable(name, value); }
bool ShockwaveFlashControl::Playing() const { return m_swf->Playing(); }
void ShockwaveFlashControl::setPlaying(bool playing) { m_swf->setPlaying(playing); }
void ShockwaveFlashControl::Rewind() { m_swf->Rewind(); }
void ShockwaveFlashControl::GotoFrame(int32_t frame) { m_swf->GotoFrame(frame); }
int32_t ShockwaveFlashControl::CurrentFrame() const { return m_swf->CurrentFrame(); }
int32_t ShockwaveFlashControl::TotalFrames() const { return m_swf->TotalFrames(); }
bool ShockwaveFlashControl::Loop() const { return m_swf->Loop(); }
void ShockwaveFlashControl::setLoop(bool loop) { m_swf->setLoop(loop); }
void ShockwaveFlashControl::setScaleMode(int32_t mode) { m_swf->setScaleMode(mode); }
void ShockwaveFlashControl::setQuality(int32_t quality) { m_swf->setQuality(quality); }
// A handler may be replaced at any time, because each relay reads the current one on every signal.
void ShockwaveFlashControl::setFSCommandHandler(FSCommandHandler handler) { m_handler = std::move(handler); }
void ShockwaveFlashControl::setOpenUrlHandler(OpenUrlHandler handler) { m_openUrl = std::move(handler); }
QWidget* ShockwaveFlashControl::widget() { return m_swf; }

} // namespace vantor
