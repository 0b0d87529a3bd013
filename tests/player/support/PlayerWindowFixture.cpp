/*
 * Brings up the player window on top of PlayerFixture's installation. PlayerWindowFixture hands
 * the window a recording control and records every status caption, while EngineWindowFixture lets
 * the window use its own control. Both drop the window before the installation is torn down. The
 * static helpers send synthetic mouse events straight to a widget.
 */
#include "tests/player/support/PlayerWindowFixture.h"

#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"

#include <QCoreApplication>

namespace vantor::test {

void PlayerWindowFixture::SetUp()
{
    PlayerFixture::SetUp();
    // Runs after the folders exist but before the window is built and loaded, so files it writes
    // are there when Form_Load reads them.
    prepareInstallation();
    auto control = std::make_unique<RecordingFlashControl>();
    // A borrowed pointer taken before ownership moves into the window; it stays valid while
    // m_window lives.
    m_control = control.get();
    m_window = std::make_unique<PlayerWindow>(*this, m_services.services, std::move(control));
    m_window->Form_Load();
    platform::Label* statusLine = &window().controlBar().statusLabel();
    // The label is also the connection's context, so the connection goes away with the label.
    QObject::connect(statusLine, &platform::Label::captionChanged, statusLine,
        [this](const QString& text) { m_statuses << text; });
    // Calls and statuses from loading are dropped so each test sees only its own.
    takeCalls();
    takeStatuses();
}

void PlayerWindowFixture::TearDown()
{
    m_window.reset();
    PlayerFixture::TearDown();
}

void EngineWindowFixture::SetUp()
{
    PlayerFixture::SetUp();
    m_window = std::make_unique<PlayerWindow>(*this, m_services.services);
    m_window->Form_Load();
}

void EngineWindowFixture::TearDown()
{
    m_window.reset();
    PlayerFixture::TearDown();
}

QString PlayerWindowFixture::status() const
{
    return m_window->controlBar().status();
}

QRect PlayerWindowFixture::bar()
{
    return m_window->controlBar().panel().geometry();
}

platform::Image* PlayerWindowFixture::piece(skin::SkinPiece which) const
{
    platform::Image* onBar = m_window->controlBar().piece(which);
    // The bar gives null for sidebar pieces, so those are looked up on the skin view.
    return onBar ? onBar : m_window->skinView().sidebarPiece(which);
}

QStringList PlayerWindowFixture::takeCalls()
{
    return std::exchange(m_control->calls, {});
}

QStringList PlayerWindowFixture::takeStatuses()
{
    return std::exchange(m_statuses, {});
}

void PlayerWindowFixture::mouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, int x, Qt::MouseButtons held)
{
    // y is always 1; the global position is the same point mapped through the widget.
    const QPointF at(x, 1);
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void PlayerWindowFixture::click(QWidget* widget, Qt::MouseButton button)
{
    mouse(widget, QEvent::MouseButtonPress, button, 1, button);
    mouse(widget, QEvent::MouseButtonRelease, button);
}

void PlayerWindowFixture::processEvents()
{
    QCoreApplication::processEvents();
}

} // namespace vantor::test
