#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class QAudioSink;
class QIODevice;

namespace swf {

// The sound card, fed from the UI thread: a short timer tops the sink's
// buffer up with whatever `pull` mixes. When no device can be opened the
// output stays silent (isSilent()) and says so once on standard error; the
// host then mixes in step with its frames itself, so sounds still move on.
class AudioOutput : public QObject {
    Q_OBJECT
public:
    using Pull = std::function<void(std::span<int16_t> interleavedStereo)>;

    explicit AudioOutput(Pull pull, QObject* parent = nullptr);
    ~AudioOutput() override;

    // Opens the default device the first time; later calls do nothing.
    void open();
    bool isOpen() const { return m_device != nullptr; }
    bool isSilent() const { return m_triedOpening && !m_device; }
    // Frames given to the device and not yet heard.
    int64_t unplayedFrames() const;

private:
    void fill();
    void giveUp(const char* reason);

    Pull m_pull;
    QTimer m_timer;
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice* m_device = nullptr;
    std::vector<int16_t> m_samples;
    bool m_triedOpening = false;
};

} // namespace swf
