#include "swf/control/ShockwaveFlash.h"

#include "swf/control/KeyCodes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace swf {

ShockwaveFlash::ShockwaveFlash(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContextMenuPolicy(Qt::NoContextMenu);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_player.setScaleMode(swf::ScaleMode::NoBorder);
    m_player.setQuality(swf::Quality::High);
    m_player.setLoop(true);
    m_player.setClipboard(m_clipboard);
    setUpPlayer();
    connect(&m_clock, &FrameClock::tick, this, &ShockwaveFlash::onTick);
}

ShockwaveFlash::~ShockwaveFlash() = default;

void ShockwaveFlash::setUpPlayer()
{
    PlayerCallbacks callbacks;
    callbacks.fsCommand = [this](const QString& command, const QString& arguments) {
        emit FSCommand(command, arguments);
    };
    callbacks.openUrl = [this](const QString& url, const QString& window) { emit OpenURL(url, window); };
    callbacks.actionsPending = [this] { runActionsSoon(); };
    callbacks.movieChanged = [this] { onMovieChanged(); };
    m_player.setCallbacks(std::move(callbacks));
}

QString ShockwaveFlash::Movie() const
{
    return m_moviePath;
}

void ShockwaveFlash::setMovie(const QString& path)
{
    m_moviePath = path;
    if (path.isEmpty())
        m_player.unload();
    else
        (void)m_player.load(path); // not a movie: nothing shows, as documented
    updateIfChanged();
}

void ShockwaveFlash::LoadMovie(int layer, const QString& path)
{
    if (layer == 0)
        setMovie(path);
}

int ShockwaveFlash::BackgroundColor() const
{
    if (!m_backgroundWritten && !m_player.hasMovie())
        return 0;
    Rgba color = m_player.backgroundColor();
    return color.r | (color.g << 8) | (color.b << 16);
}

void ShockwaveFlash::setBackgroundColor(int color)
{
    m_backgroundWritten = color >= 0;
    if (color < 0) {
        m_player.setBackgroundOverride(std::nullopt);
    } else {
        m_player.setBackgroundOverride(Rgba { static_cast<uint8_t>(color & 0xFF),
            static_cast<uint8_t>((color >> 8) & 0xFF), static_cast<uint8_t>((color >> 16) & 0xFF), 255 });
    }
    updateIfChanged();
}

void ShockwaveFlash::SetVariable(const QString& name, const QString& value)
{
    m_player.setVariable(name, value);
    updateIfChanged();
}

bool ShockwaveFlash::Playing() const
{
    return m_player.playing();
}

void ShockwaveFlash::setPlaying(bool playing)
{
    m_player.setPlaying(playing);
}

void ShockwaveFlash::Rewind()
{
    m_player.rewind();
    updateIfChanged();
}

void ShockwaveFlash::GotoFrame(int frame)
{
    m_player.gotoFrame(frame);
    updateIfChanged();
}

int ShockwaveFlash::CurrentFrame() const
{
    return m_player.currentFrame();
}

int ShockwaveFlash::TotalFrames() const
{
    return m_player.totalFrames();
}

bool ShockwaveFlash::Loop() const
{
    return m_player.loop();
}

void ShockwaveFlash::setLoop(bool loop)
{
    m_player.setLoop(loop);
}

int ShockwaveFlash::ScaleMode() const
{
    return static_cast<int>(m_player.scaleMode());
}

void ShockwaveFlash::setScaleMode(int mode)
{
    m_player.setScaleMode(static_cast<swf::ScaleMode>(std::clamp(mode, 0, 2)));
    updateIfChanged();
}

int ShockwaveFlash::Quality() const
{
    return static_cast<int>(m_player.quality());
}

void ShockwaveFlash::setQuality(int quality)
{
    m_player.setQuality(static_cast<swf::Quality>(std::clamp(quality, 0, 2)));
    updateIfChanged();
}

void ShockwaveFlash::onTick()
{
    // A stream sound sets the pace: frames the drawing could not keep up
    // with are passed over, frames ahead of the sound wait for it.
    int due = m_player.ticksDue(m_audio.unplayedFrames());
    for (int i = 0; i < due; ++i)
        m_player.tick();
    updateCursor();
    if (m_audio.isSilent())
        mixSilently();
    updateIfChanged();
}

void ShockwaveFlash::mixSilently()
{
    m_silentMix.assign(static_cast<size_t>(Mixer::rate / m_player.frameRate()) * 2, 0);
    m_player.mixAudio(m_silentMix);
}

void ShockwaveFlash::onMovieChanged()
{
    if (m_player.hasMovie()) {
        m_audio.open();
        m_clock.start(m_player.frameRate());
    } else {
        m_clock.stop();
    }
}

void ShockwaveFlash::closeEvent(QCloseEvent* event)
{
    m_player.sound().stopAll();
    QWidget::closeEvent(event);
}

void ShockwaveFlash::runActionsSoon()
{
    if (m_actionsScheduled)
        return;
    m_actionsScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_actionsScheduled = false;
        m_player.runPendingActions();
        updateCursor();
        updateIfChanged();
    });
}

void ShockwaveFlash::sendMouse(QPointF position)
{
    QPointF stage = m_player.stagePoint(position * devicePixelRatioF(), (QSizeF(size()) * devicePixelRatioF()).toSize());
    m_player.input(MouseMoved { stage.x(), stage.y() });
}

void ShockwaveFlash::mouseMoveEvent(QMouseEvent* event)
{
    sendMouse(event->position());
}

void ShockwaveFlash::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    sendMouse(event->position());
    m_player.input(MousePressed {});
}

void ShockwaveFlash::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    sendMouse(event->position());
    m_player.input(MousePressed { true });
}

void ShockwaveFlash::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    sendMouse(event->position());
    m_player.input(MouseReleased {});
}

void ShockwaveFlash::leaveEvent(QEvent* event)
{
    m_player.input(MouseLeft {});
    QWidget::leaveEvent(event);
}

void ShockwaveFlash::wheelEvent(QWheelEvent* event)
{
    // A notch is 120; finer wheels and touchpads add up to notches. Each
    // notch scrolls the lines the system asks for.
    m_wheelAngle += event->angleDelta().y();
    const int notches = m_wheelAngle / 120;
    if (notches == 0)
        return;
    m_wheelAngle -= notches * 120;
    sendMouse(event->position());
    m_player.input(MouseWheel { notches * QApplication::wheelScrollLines() });
}

void ShockwaveFlash::sendKey(QKeyEvent* event, bool pressed)
{
    int code = flashKeyCode(event->key());
    const QString text = event->text();
    int ascii = text.isEmpty() ? 0 : static_cast<int>(text.at(0).unicode());
    if (ascii < 32 && ascii != 8 && ascii != 9 && ascii != 13 && ascii != 27)
        ascii = 0;
    if (code == 0 && ascii == 0)
        return;
    if (pressed)
        m_player.input(KeyPressed { code, ascii });
    else
        m_player.input(KeyReleased { code, ascii });
}

void ShockwaveFlash::keyPressEvent(QKeyEvent* event)
{
    sendKey(event, true);
}

void ShockwaveFlash::keyReleaseEvent(QKeyEvent* event)
{
    // Held keys repeat their presses, not their releases.
    if (!event->isAutoRepeat())
        sendKey(event, false);
}

void ShockwaveFlash::updateCursor()
{
    Qt::CursorShape shape = m_player.mouseHidden() ? Qt::BlankCursor
        : m_player.handCursor()                    ? Qt::PointingHandCursor
                                                   : Qt::ArrowCursor;
    if (cursor().shape() != shape)
        setCursor(shape);
}

void ShockwaveFlash::updateIfChanged()
{
    if (m_frameRevision != m_player.revision())
        update();
}

void ShockwaveFlash::resizeEvent(QResizeEvent* event)
{
    m_frameRevision.reset();
    QWidget::resizeEvent(event);
}

void ShockwaveFlash::paintEvent(QPaintEvent*)
{
    // With no movie the stage still shows its background colour.
    QPainter painter(this);
    qreal ratio = devicePixelRatioF();
    QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (pixels.isEmpty())
        return;
    if (m_frame.size() != pixels || m_frameRevision != m_player.revision()) {
        if (m_frame.size() != pixels)
            m_frame = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_player.render(m_frame);
        m_frame.setDevicePixelRatio(ratio);
        m_frameRevision = m_player.revision();
    }
    painter.drawImage(QPoint(0, 0), m_frame);
}

} // namespace swf
