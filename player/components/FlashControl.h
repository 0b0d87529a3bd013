#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace vantor {

// The movie control as the player uses it: exactly the members the player
// relies on, so that tests can put a recording stand-in in its place and the
// engine behind it can be replaced. Frames count from 0.
class FlashControl {
public:
    using FSCommandHandler = std::function<void(const QString& command, const QString& arguments)>;
    using OpenUrlHandler = std::function<void(const QString& url)>;

    virtual ~FlashControl() = default;

    virtual void setMovie(const QString& path) = 0;
    virtual void setBackgroundColor(int32_t colour) = 0; // 0x00BBGGRR
    virtual void LoadMovie(int32_t layer, const QString& url) = 0;
    virtual void SetVariable(const QString& name, const QString& value) = 0;
    virtual bool Playing() const = 0;
    virtual void setPlaying(bool playing) = 0;
    virtual void Rewind() = 0;
    virtual void GotoFrame(int32_t frame) = 0;
    virtual int32_t CurrentFrame() const = 0;
    virtual int32_t TotalFrames() const = 0;
    virtual bool Loop() const = 0;
    virtual void setLoop(bool loop) = 0;
    virtual void setScaleMode(int32_t mode) = 0; // 0 show all, 1 no border, 2 exact fit
    virtual void setQuality(int32_t quality) = 0; // 0 low, 1 medium, 2 high

    // Raised when the movie sends a command; returns when the handler does.
    virtual void setFSCommandHandler(FSCommandHandler handler) = 0;
    // Raised when the movie asks for a web address to be opened; the control
    // opens nothing itself.
    virtual void setOpenUrlHandler(OpenUrlHandler handler) = 0;

    // The child window the container moves and sizes.
    virtual QWidget* widget() = 0;
};

} // namespace vantor
