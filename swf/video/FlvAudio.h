#pragma once

#include "swf/sound/AudioSource.h"
#include "swf/video/FlvFile.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace swf {

// The sound track of an FLV file for the mixer: its audio tags decoded
// with libavcodec (PCM, ADPCM, MP3, Nellymoser, AAC) and resampled to
// 44,100 Hz stereo as the mixer pulls. The NetStream seeks and pauses it
// from the script's thread while the mixer pulls on its own.
class FlvAudio final : public AudioSource {
public:
    // `file` holds the bytes the packets point into.
    FlvAudio(std::shared_ptr<const std::vector<uint8_t>> bytes, std::vector<FlvPacket> packets);
    ~FlvAudio() override;

    bool mixInto(std::span<float> out) override;

    void seek(double seconds);
    void setPaused(bool paused);
    // Ends the track: the mixer drops it at its next pull.
    void close();

private:
    struct Decoder;
    bool decodeNext(); // under m_lock

    std::mutex m_lock;
    std::shared_ptr<const std::vector<uint8_t>> m_bytes;
    std::vector<FlvPacket> m_packets;
    size_t m_next = 0;
    std::unique_ptr<Decoder> m_decoder;
    std::deque<float> m_pending; // decoded, interleaved stereo
    bool m_paused = false;
    bool m_closed = false;
};

} // namespace swf
