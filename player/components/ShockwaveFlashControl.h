#pragma once

#include "player/components/FlashControl.h"

namespace swf {
class ShockwaveFlash;
}

namespace vantor {

// The player's movie control on our own engine: forwards each member to the
// ShockwaveFlash widget, which the window owns as a child.
class ShockwaveFlashControl final : public FlashControl {
public:
    explicit ShockwaveFlashControl(QWidget* parent);

    void setMovie(const QString& path) override;
    void setBackgroundColor(int32_t colour) override;
    void LoadMovie(int32_t layer, const QString& url) override;
    void SetVariable(const QString& name, const QString& value) override;
    bool Playing() const override;
    void setPlaying(bool playing) override;
    void Rewind() override;
    void GotoFrame(int32_t frame) override;
    int32_t CurrentFrame() const override;
    int32_t TotalFrames() const override;
    bool Loop() const override;
    void setLoop(bool loop) override;
    void setScaleMode(int32_t mode) override;
    void setQuality(int32_t quality) override;
    void setFSCommandHandler(FSCommandHandler handler) override;
    void setOpenUrlHandler(OpenUrlHandler handler) override;
    QWidget* widget() override;

private:
    swf::ShockwaveFlash* m_swf;
    FSCommandHandler m_handler;
    OpenUrlHandler m_openUrl;
};

} // namespace vantor
