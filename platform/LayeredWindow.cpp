#include "platform/LayeredWindow.h"

#include <QBitmap>
#include <QChildEvent>
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {

constexpr char ExStyleProperty[] = "platform.exStyle";

// Keeps a window's mask cut to everything but the colour key. Repaints of the
// window or any child are gathered and the mask recomputed once shortly after.
class ColourKeyMask : public QObject {
public:
    ColourKeyMask(QWidget* window, QRgb key)
        : QObject(window)
        , m_window(window)
        , m_key(key)
    {
        setObjectName(QStringLiteral("platform.colourKeyMask"));
        m_pending.setSingleShot(true);
        m_pending.setInterval(30);
        connect(&m_pending, &QTimer::timeout, this, &ColourKeyMask::recompute);
        watch(window);
        recompute();
    }

    void setKey(QRgb key)
    {
        m_key = key;
        recompute();
    }

    void recompute()
    {
        if (!m_window || m_window->size().isEmpty())
            return;
        // The grab paints the window once more; those paints must not
        // schedule another round.
        m_grabbing = true;
        m_window->clearMask();
        const QImage content = m_window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        m_grabbing = false;
        // One window pixel per device-independent pixel.
        const QImage pixels = content.size() == m_window->size() ? content : content.scaled(m_window->size());
        // QBitmap reads the mask image by colour: the key pixels come out clear.
        const QBitmap keep = QBitmap::fromImage(pixels.createMaskFromColor(m_key, Qt::MaskInColor));
        m_window->setMask(QRegion(keep));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                watch(child);
        } else if (event->type() == QEvent::Paint && !m_grabbing && !m_pending.isActive()) {
            m_pending.start();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void watch(QWidget* widget)
    {
        widget->installEventFilter(this);
        for (QWidget* child : widget->findChildren<QWidget*>())
            child->installEventFilter(this);
    }

    QPointer<QWidget> m_window;
    QRgb m_key;
    QTimer m_pending;
    bool m_grabbing = false;
};

} // namespace

int32_t GetWindowLong(QWidget* window, int index)
{
    if (!window || index != GWL_EXSTYLE)
        return 0;
    return window->property(ExStyleProperty).toInt();
}

int32_t SetWindowLong(QWidget* window, int index, int32_t value)
{
    if (!window || index != GWL_EXSTYLE)
        return 0;
    const int32_t previous = GetWindowLong(window, index);
    window->setProperty(ExStyleProperty, value);
    return previous;
}

bool SetLayeredWindowAttributes(QWidget* window, uint32_t colorKey, uint8_t alpha, uint32_t flags)
{
    if (!window || !(GetWindowLong(window, GWL_EXSTYLE) & WS_EX_LAYERED))
        return false;
    if (flags & LWA_ALPHA)
        window->setWindowOpacity(alpha / 255.0);
    if (flags & LWA_COLORKEY) {
        const QRgb key = qRgb(colorKey & 0xFF, (colorKey >> 8) & 0xFF, (colorKey >> 16) & 0xFF);
        if (QObject* mask = window->findChild<QObject*>(QStringLiteral("platform.colourKeyMask"), Qt::FindDirectChildrenOnly))
            static_cast<ColourKeyMask*>(mask)->setKey(key);
        else
            new ColourKeyMask(window, key);
    }
    return true;
}

} // namespace platform
