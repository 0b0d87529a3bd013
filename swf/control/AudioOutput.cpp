#include "swf/control/AudioOutput.h"

#include "swf/sound/Mixer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <cstdio>

namespace swf {

namespace {

// About 100 ms queued: enough to ride out a slow frame, little enough that
// a stop is heard at once.
constexpr int bufferFrames = Mixer::rate / 10;

} // namespace

AudioOutput::AudioOutput(Pull pull, QObject* parent) : QObject(parent), m_pull(std::move(pull))
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &AudioOutput::fill);
}

AudioOutput::~AudioOutput()
{
    m_timer.stop();
    if (m_sink)
        m_sink->stop();
}

void AudioOutput::giveUp(const char* reason)
{
    std::fprintf(stderr, "vantor: %s; the movie plays without sound\n", reason);
    m_sink.reset();
    m_device = nullptr;
    m_timer.stop();
}

void AudioOutput::open()
{
    if (m_triedOpening)
        return;
    m_triedOpening = true;
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        giveUp("no audio output device");
        return;
    }
    QAudioFormat format;
    format.setSampleRate(Mixer::rate);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        giveUp("the audio device does not take 44,100 Hz 16-bit stereo");
        return;
    }
    m_sink = std::make_unique<QAudioSink>(device, format);
    m_sink->setBufferSize(bufferFrames * 4);
    m_device = m_sink->start();
    if (!m_device || m_sink->error() != QAudio::NoError) {
        giveUp("the audio device cannot be opened");
        return;
    }
    fill();
    m_timer.start();
}

int64_t AudioOutput::unplayedFrames() const
{
    if (!m_sink)
        return 0;
    return (m_sink->bufferSize() - m_sink->bytesFree()) / 4;
}

void AudioOutput::fill()
{
    if (!m_sink || !m_device)
        return;
    if (m_sink->error() == QAudio::OpenError || m_sink->error() == QAudio::FatalError) {
        giveUp("the audio device failed");
        return;
    }
    qsizetype frames = m_sink->bytesFree() / 4;
    if (frames <= 0)
        return;
    m_samples.assign(static_cast<size_t>(frames) * 2, 0);
    m_pull(m_samples);
    m_device->write(reinterpret_cast<const char*>(m_samples.data()), frames * 4);
}

} // namespace swf
