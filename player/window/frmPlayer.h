#pragma once

#include "player/components/FlashControl.h"

#include <QLabel>
#include <QWidget>

#include <memory>

namespace vantor {

class PlayerWindow;
PlayerWindow& frmPlayer();

// The player's main window. It exists at most once per process and is
// created by its first use.
class PlayerWindow : public QWidget {
    Q_OBJECT
public:
    // Without a control of its own choosing the window hosts the movie engine.
    explicit PlayerWindow(std::unique_ptr<FlashControl> control = nullptr);

    QLabel* lblStatus() const { return m_lblStatus; }
    // The movie control.
    FlashControl& SWF() const { return *m_swf; }

    // Returns the window to the welcome state.
    void CloseFlash();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend PlayerWindow& frmPlayer();
    void Form_Load();
    void Form_Unload();

    std::unique_ptr<FlashControl> m_swf;
    QLabel* m_lblStatus;
};

// The one player window, created (and shown) on first use.
PlayerWindow& frmPlayer();

} // namespace vantor
