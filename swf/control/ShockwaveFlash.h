#pragma once

#include "swf/control/AudioOutput.h"
#include "swf/control/FrameClock.h"
#include "swf/control/Clipboard.h"
#include "swf/control/MoviePlayer.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace swf {

// The movie control: the members of the Shockwave Flash ActiveX control the
// player uses, with their names, on our own engine. No member throws, and
// every one works with no movie loaded (reads give 0 or false).
//
// Design-time settings: Play true, Loop true, Quality high (2), ScaleMode no
// border (1), no context menu. Movie, LoadMovie, GotoFrame, Rewind, Playing
// and SetVariable called from an FSCommand handler take effect, in order,
// when the handler returns. A loaded movie's first-frame actions run at the
// next event-loop turn, so SetVariable right after loading reaches them.
class ShockwaveFlash : public QWidget {
    Q_OBJECT
public:
    explicit ShockwaveFlash(QWidget* parent = nullptr);
    ~ShockwaveFlash() override;

    // The movie file, compressed or not; it starts playing at once. A file
    // that is not a movie (or is missing) shows nothing, without an error.
    QString Movie() const;
    void setMovie(const QString& path);
    // Layer 0 replaces the movie; other layers load nothing.
    void LoadMovie(int layer, const QString& path);

    // 0x00BBGGRR. Once written, it wins over the movie's own background;
    // a negative value gives the movie's own back.
    int BackgroundColor() const;
    void setBackgroundColor(int color);

    // A main-timeline variable by name or "_level0." path; property names
    // ("_alpha") set the movie's properties.
    void SetVariable(const QString& name, const QString& value);

    bool Playing() const;
    void setPlaying(bool playing);
    // To the first frame, paused there.
    void Rewind();
    // 0-based; frames outside the movie go to its first or last frame.
    void GotoFrame(int frame);
    int CurrentFrame() const;
    int TotalFrames() const;
    // False: the movie stops on its last frame.
    bool Loop() const;
    void setLoop(bool loop);
    // 0 show all, 1 no border, 2 exact fit.
    int ScaleMode() const;
    void setScaleMode(int mode);
    // 0 low, 1 medium, 2 high.
    int Quality() const;
    void setQuality(int quality);

    // Where movies' SharedObjects are kept; none: only while they play.
    void setSharedObjectFolder(const QString& folder) { m_player.setSharedObjectFolder(folder); }

signals:
    void FSCommand(const QString& command, const QString& args);
    // A movie's GetURL of a web address, for the host to open or not: the
    // control itself opens nothing.
    void OpenURL(const QString& url, const QString& window);

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The mouse and the keys go to the movie.
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Tab and Shift+Tab move the focus inside the movie, not between widgets.
    bool focusNextPrevChild(bool) override { return false; }
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void setUpPlayer();
    void onTick();
    // Without a sound device, one frame period of the mix goes nowhere, so
    // that sounds still move on and end with the picture.
    void mixSilently();
    void onMovieChanged();
    void runActionsSoon();
    void updateIfChanged();
    void sendMouse(QPointF position);
    void sendKey(QKeyEvent* event, bool pressed);
    // The hand over buttons, nothing when the movie hid the pointer.
    void updateCursor();

    SystemClipboard m_clipboard;
    MoviePlayer m_player;
    FrameClock m_clock;
    // Sound: the device, opened with the first movie.
    AudioOutput m_audio { [this](std::span<int16_t> samples) { m_player.mixAudio(samples); } };
    std::vector<int16_t> m_silentMix;
    QString m_moviePath;
    bool m_backgroundWritten = false;
    QImage m_frame;
    std::optional<uint64_t> m_frameRevision;
    bool m_actionsScheduled = false;
    int m_wheelAngle = 0; // eighths of a degree turned short of a notch
};

} // namespace swf
