#pragma once

#include "player/skin/Skin.h"
#include "player/skin/SkinView.h"
#include "player/window/ControlBar.h"
#include "player/window/MovieSession.h"
#include "player/window/PositionBar.h"
#include "player/window/Transport.h"
#include "player/window/ViewSettings.h"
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

    PlayerWindow& window() { return *m_window; }
    void OpenMedia(const QString& path) { m_window->session().OpenMedia(path); }
    RecordingFlashControl& control() { return *m_control; }
    // Where the movie and the control bar lie in the client area.
    QRect movieArea() { return window().SWF().widget()->geometry(); }
    QRect bar();
    // The control showing a piece of the skin, on the bar or the sidebar.
    platform::Image* piece(skin::SkinPiece which) const;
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

private:
    RecordingFlashControl* m_control = nullptr;
    std::unique_ptr<PlayerWindow> m_window;
};

// A player installation with a loaded window that hosts the movie engine, as
// the program's does.
class EngineWindowFixture : public PlayerFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    PlayerWindow& window() { return *m_window; }
    void OpenMedia(const QString& path) { m_window->session().OpenMedia(path); }

private:
    std::unique_ptr<PlayerWindow> m_window;
};

} // namespace vantor::test
