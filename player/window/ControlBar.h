#pragma once

#include "player/skin/SkinnedBar.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

class QAction;
class QWidget;

namespace platform {
class Image;
class Label;
class PictureBox;
class Timer;
}

namespace vantor {

class FlashControl;
class PositionBar;
class Transport;

namespace skin {
enum class SkinPiece : std::size_t;
}

// The control bar: the transport buttons, the position bar with the time
// text, the status line, the bar's background pieces and the update timer
// that refreshes them. It owns the transport state and the buttons' pictures.
class ControlBar : public QObject, public SkinnedBar {
    Q_OBJECT
public:
    // The bar lies on client; the fast items' check marks follow the
    // transport's fast modes.
    ControlBar(QWidget& client, FlashControl& swf, QAction& mnuFFwd, QAction& mnuRwd);
    ~ControlBar() override;

    // Writes the status line. Off unless asked for
    // (QT_LOGGING_RULES="vantor.status.info=true"), every text is also logged,
    // so that a user or a test can follow the line from outside the window.
    void SetStatus(const QString& text);
    QString status() const;
    // Whether the update timer runs.
    bool updating() const;
    void setUpdating(bool on);

    Transport& transport() { return *m_transport; }
    PositionBar& positionBar() { return *m_positionBar; }

    // The bar's panel, time label, status label and update timer, for what
    // drives them from outside as a user or the system would.
    platform::PictureBox& panel() const { return *picControls; }
    platform::Label& timeLabel() const { return *lblTime; }
    platform::Label& statusLabel() const { return *lblStatus; }
    platform::Timer& updateTimer() const { return *tmrUpdate; }
    // The control showing a piece of the bar (null for a sidebar piece).
    platform::Image* piece(skin::SkinPiece piece) const;
    // Pressed (even index) and released (odd index) pictures of the play,
    // stop, rewind and fast-forward buttons.
    const std::vector<QImage>& buttonPictures() const { return ButtonPics; }

    void showSkin(const skin::Skin& skin) override;
    void showEmptySkin() override;
    void placePieces() override;
    BarExtent extent() const override;
    void readLayout(PlayerLayout& shown) const override;
    void applyLayout(const PlayerLayout& layout, bool shown) override;

private:
    void createControls(QWidget& client);
    void connectTransportButtons();
    void connectPositionBar();
    // Keeps the status text's right edge 8 pixels from the bar's.
    void alignStatus();

    platform::PictureBox* picControls = nullptr;
    platform::Label* lblTime = nullptr;
    platform::Image* imgBar = nullptr;
    platform::Label* lblStatus = nullptr;
    platform::Image* imgRwd = nullptr;
    platform::Image* imgStop = nullptr;
    platform::Image* imgPlay = nullptr;
    platform::Image* imgLeft = nullptr;
    platform::Image* imgMid = nullptr;
    platform::Image* imgFFwd = nullptr;
    platform::Image* imgRite = nullptr;
    platform::Timer* tmrUpdate = nullptr;
    std::vector<QImage> ButtonPics;
    std::unique_ptr<Transport> m_transport;
    std::unique_ptr<PositionBar> m_positionBar;
};

} // namespace vantor
