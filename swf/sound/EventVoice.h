#pragma once

#include "swf/format/SoundDefinition.h"
#include "swf/sound/AudioSource.h"
#include "swf/sound/DecodedSound.h"
#include "swf/sound/SoundTransform.h"
#include "swf/sound/VoiceOutput.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace swf {

struct Movie;

// Which sound of which movie a voice plays: stopping a sound by its id stops
// that movie's only, as a movie loaded into a level or a clip numbers its
// sounds on its own. The movie only tells keys apart; it is never read.
struct SoundKey {
    const Movie* movie = nullptr;
    uint16_t id = 0;
    friend bool operator==(const SoundKey&, const SoundKey&) = default;
};

// How one event sound is to play.
struct EventPlayback {
    SoundInfo info; // in and out points, loops, envelope
    double offsetSeconds = 0; // Sound.start's offset, into the in..out range
    std::vector<std::shared_ptr<const SoundTransform>> transforms;
};

// One playing instance of an event sound: resampled to the mix rate, looped,
// shaped by its envelope and transforms.
class EventVoice final : public AudioSource {
public:
    EventVoice(SoundKey key, std::shared_ptr<const DecodedSound> sound, EventPlayback playback);

    bool mixInto(std::span<float> out) override;
    // Fades out and ends.
    void stop() { m_output.stop(); }
    bool finished() const { return m_done || m_output.finished(); }
    // Played to its end (the last loop's out point), not stopped.
    bool completed() const { return m_done; }
    const SoundKey& key() const { return m_key; }
    void setKey(SoundKey key) { m_key = key; }
    // Milliseconds into the sound, within the loop being played.
    double positionMs() const;
    double durationMs() const;

private:
    // The level of one side `played` output frames into the sound.
    float envelopeLevel(bool left, uint64_t played) const;

    SoundKey m_key;
    std::shared_ptr<const DecodedSound> m_sound;
    EventPlayback m_playback;
    VoiceOutput m_output;
    double m_step = 1; // source frames per output frame
    double m_begin = 0; // in point, in source frames
    double m_end = 0; // out point
    double m_position = 0;
    uint32_t m_loopsLeft = 1;
    uint64_t m_played = 0; // output frames so far, for the envelope
    bool m_done = false;
};

} // namespace swf
