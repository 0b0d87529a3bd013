#pragma once

#include "player/window/frmPlayer.h"
#include "tests/player/support/PlayerFixture.h"
#include "tests/player/support/RecordingFlashControl.h"

#include <QMouseEvent>

#include <memory>

namespace vantor::test {

// A player installation with the player window driving a recording control,
// and every status text the window shows written down in order.
class PlayerWindowFixture : public PlayerFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs before the window loads: what the installation holds then.
    virtual void prepareInstallation() { }

    PlayerWindow& window() { return m_window->window(); }
    RecordingFlashControl& control() { return *m_control; }
    QString status() const;
    // The recorded calls and status texts, each list emptied.
    QStringList takeCalls();
    QStringList takeStatuses();

    // Sends widget a mouse event at (x, 0) the way the window system would.
    static void mouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, int x = 1,
                      Qt::MouseButtons held = Qt::NoButton);
    static void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton);
    // Lets held-back notifications and posted events run.
    static void processEvents();

    QStringList m_statuses;

private:
    RecordingFlashControl* m_control = nullptr;
    std::unique_ptr<ScopedPlayerWindow> m_window;
};

} // namespace vantor::test
