#include "tests/player/support/PlayerWindowFixture.h"

#include "platform/forms/Label.h"

#include <QCoreApplication>

namespace vantor::test {

void PlayerWindowFixture::SetUp()
{
    PlayerFixture::SetUp();
    prepareInstallation();
    auto control = std::make_unique<RecordingFlashControl>();
    m_control = control.get();
    m_window = std::make_unique<PlayerWindow>(*this, m_services.services, std::move(control));
    m_window->Form_Load();
    QObject::connect(window().lblStatus, &platform::Label::captionChanged, window().lblStatus,
        [this](const QString& text) { m_statuses << text; });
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
    return m_window->lblStatus->caption();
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
