#include "swf/control/ShockwaveFlash.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace swf {

ShockwaveFlash::ShockwaveFlash(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContextMenuPolicy(Qt::NoContextMenu);
    m_player.setScaleMode(swf::ScaleMode::NoBorder);
    m_player.setQuality(swf::Quality::High);
    m_player.setLoop(true);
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
    m_player.tick();
    updateIfChanged();
}

void ShockwaveFlash::onMovieChanged()
{
    if (m_player.hasMovie())
        m_clock.start(m_player.frameRate());
    else
        m_clock.stop();
}

void ShockwaveFlash::runActionsSoon()
{
    if (m_actionsScheduled)
        return;
    m_actionsScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_actionsScheduled = false;
        m_player.runPendingActions();
        updateIfChanged();
    });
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
