/*
 * Stands in for the movie control. Each setter and action appends one line to calls, such as
 * "Playing=1" or "GotoFrame(50)", while reads return the public fields without recording anything.
 * setPlaying and setLoop also store the value, so a later read sees it. The two handlers are only
 * stored, for tests to invoke as a movie would. widget returns a bare QWidget that the control
 * owns.
 */
#pragma once

#include "player/components/FlashControl.h"

#include <QStringList>
#include <QWidget>

namespace vantor::test {

// A movie control that plays nothing and writes down every call the player
// makes, in order, as "Member(arguments)". Reads answer from the fields below.
class RecordingFlashControl final : public FlashControl {
public:
    QStringList calls;
    bool playing = false;
    bool loop = true;
    int32_t currentFrame = 0;
    int32_t totalFrames = 0;
    FSCommandHandler handler;
    OpenUrlHandler openUrl;

    void setMovie(const QString& path) override { calls << QStringLiteral("Movie=%1").arg(path); }
    // The colour as six zero-padded hex digits, so 0x00FF00 is recorded as "00ff00".
    void setBackgroundColor(int32_t colour) override { calls << QStringLiteral("BackgroundColor=%1").arg(colour, 6, 16, QLatin1Char('0')); }
    void LoadMovie(int32_t layer, const QString& url) override { calls << QStringLiteral("LoadMovie(%1,%2)").arg(layer).arg(url); }
    void SetVariable(const QString& name, const QString& value) override { calls << QStringLiteral("SetVariable(%1,%2)").arg(name, value); }
    bool Playing() const override { return playing; }
    void setPlaying(bool value) override
    {
        playing = value;
        calls << QStringLiteral("Playing=%1").arg(value);
    }
    void Rewind() override { calls << QStringLiteral("Rewind()"); }
    void GotoFrame(int32_t frame) override { calls << QStringLiteral("GotoFrame(%1)").arg(frame); }
    int32_t CurrentFrame() const override { return currentFrame; }
    int32_t TotalFrames() const override { return totalFrames; }
    bool Loop() const override { return loop; }
    void setLoop(bool value) override
    {
        loop = value;
        calls << QStringLiteral("Loop=%1").arg(value);
    }
    void setScaleMode(int32_t mode) override { calls << QStringLiteral("ScaleMode=%1").arg(mode); }
    void setQuality(int32_t quality) override { calls << QStringLiteral("Quality=%1").arg(quality); }
    void setFSCommandHandler(FSCommandHandler value) override { handler = std::move(value); }
    void setOpenUrlHandler(OpenUrlHandler value) override { openUrl = std::move(value); }
    QWidget* widget() override { return &m_widget; }

private:
    QWidget m_widget;
};

} // namespace vantor::test
