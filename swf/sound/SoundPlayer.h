#pragma once

#include "swf/format/Movie.h"
#include "swf/sound/DecodedSound.h"
#include "swf/sound/EventVoice.h"
#include "swf/sound/Mixer.h"
#include "swf/sound/SoundTransform.h"
#include "swf/sound/StreamVoice.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace swf {

// The sounds of one movie: its event sounds (decoded once, on first play),
// the stream sound of each timeline, and the mix of them all. It knows
// timelines only by an opaque key and the lifetime token of their instance.
class SoundPlayer {
public:
    // The decoded sounds kept at once: 256 MiB of samples.
    static constexpr size_t maxCachedSamples = size_t(128) * 1024 * 1024;

    SoundPlayer();

    // A new movie: every sound stops and the decoded ones are forgotten.
    void setMovie(std::shared_ptr<const Movie> movie);

    // Plays sound `id` as StartSound asks: SyncStop stops its instances
    // instead, SyncNoMultiple starts none while one plays. Null when
    // nothing was started (no such sound, undecodable, stop or no-multiple).
    // The sound is that of `movie`, this one or one loaded into a level or
    // a clip; only its voices count as `id`.
    std::shared_ptr<EventVoice> startSound(const Movie& movie, uint16_t id, EventPlayback playback);
    // The same for the definition of the sound `key` names; a null
    // definition starts nothing.
    std::shared_ptr<EventVoice> startSound(
        const std::shared_ptr<const SoundDefinition>& definition, SoundKey key, EventPlayback playback);
    // A sound not of the movie (Sound.loadSound); it counts as no movie's id 0.
    std::shared_ptr<EventVoice> startDecoded(std::shared_ptr<const DecodedSound> sound, EventPlayback playback);
    void stopSound(SoundKey key);
    bool isPlaying(SoundKey key) const;
    // Every sound, streams too (StopSounds, Rewind, a new movie).
    void stopAll();
    std::shared_ptr<const DecodedSound> decoded(uint16_t id);
    std::shared_ptr<const DecodedSound> decoded(const std::shared_ptr<const SoundDefinition>& definition);

    // A frame holding a stream block was shown on a timeline. A stream
    // already playing there plays on when the frame continues it; any other
    // frame (a seek, a loop back) starts the stream again from that frame.
    void streamFrameShown(const void* timeline, std::weak_ptr<const void> lifetime,
        std::shared_ptr<const Timeline> frames, uint32_t frame, bool continues, double frameRate);
    // Stops the streams whose timeline is gone or for which `keep` says no.
    void keepStreams(const std::function<bool(const void* timeline)>& keep);
    // The frame a timeline's stream sound has reached; empty without one.
    std::optional<uint32_t> streamFrame(const void* timeline) const;

    // Paused, the output is silence and no sound moves on.
    void setPaused(bool paused) { m_paused = paused; }
    bool paused() const { return m_paused; }
    void mix(std::span<int16_t> out);
    Mixer& mixer() { return m_mixer; }

    // Sound objects of scripts without a clip (and every voice) follow it.
    const std::shared_ptr<SoundTransform>& globalTransform() const { return m_global; }

private:
    struct Stream {
        const void* timeline;
        std::weak_ptr<const void> lifetime;
        std::shared_ptr<StreamVoice> voice;
    };
    void prune();

    std::shared_ptr<const Movie> m_movie;
    Mixer m_mixer;
    struct Decoded {
        std::shared_ptr<const SoundDefinition> definition; // keeps the key's address taken
        std::shared_ptr<const DecodedSound> sound; // null: could not be decoded
    };
    // By definition, as ids of movies loaded into clips name other sounds.
    std::map<const SoundDefinition*, Decoded> m_decoded;
    std::vector<std::weak_ptr<EventVoice>> m_events;
    std::vector<Stream> m_streams;
    std::shared_ptr<SoundTransform> m_global;
    bool m_paused = false;
};

} // namespace swf
