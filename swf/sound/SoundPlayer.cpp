#include "swf/sound/SoundPlayer.h"

#include <algorithm>

namespace swf {

SoundPlayer::SoundPlayer() : m_global(std::make_shared<SoundTransform>()) { }

void SoundPlayer::setMovie(std::shared_ptr<const Movie> movie)
{
    stopAll();
    m_mixer.clear();
    m_decoded.clear();
    m_movie = std::move(movie);
    *m_global = SoundTransform {};
}

std::shared_ptr<const DecodedSound> SoundPlayer::decoded(uint16_t id)
{
    return decoded(m_movie ? characterOf<SoundDefinition>(*m_movie, id) : nullptr);
}

std::shared_ptr<const DecodedSound> SoundPlayer::decoded(const std::shared_ptr<const SoundDefinition>& definition)
{
    if (!definition)
        return nullptr;
    if (auto found = m_decoded.find(definition.get()); found != m_decoded.end())
        return found->second.sound;
    // Decoded sounds stay for the next play, up to a budget; past it those
    // not playing make room, and if that is not enough the sound stays silent.
    auto cachedSamples = [this] {
        size_t total = 0;
        for (const auto& entry : m_decoded)
            total += entry.second.sound ? entry.second.sound->samples.size() : 0;
        return total;
    };
    if (cachedSamples() > maxCachedSamples) {
        std::erase_if(m_decoded,
            [](const auto& entry) { return entry.second.sound && entry.second.sound.use_count() == 1; });
        if (cachedSamples() > maxCachedSamples)
            return nullptr;
    }
    std::shared_ptr<const DecodedSound> sound;
    auto result = decodeSound(definition->format, definition->data, definition->sampleCount);
    if (result.ok() && result->frames() > 0)
        sound = std::make_shared<const DecodedSound>(std::move(result).value());
    m_decoded.emplace(definition.get(), Decoded { definition, sound });
    return sound;
}

void SoundPlayer::prune()
{
    std::erase_if(m_events, [](const auto& voice) {
        auto locked = voice.lock();
        return !locked || locked->finished();
    });
    std::erase_if(m_streams, [](const Stream& stream) { return stream.voice->finished(); });
}

std::shared_ptr<EventVoice> SoundPlayer::startSound(const Movie& movie, uint16_t id, EventPlayback playback)
{
    return startSound(characterOf<SoundDefinition>(movie, id), SoundKey { &movie, id }, std::move(playback));
}

std::shared_ptr<EventVoice> SoundPlayer::startSound(
    const std::shared_ptr<const SoundDefinition>& definition, SoundKey key, EventPlayback playback)
{
    prune();
    if (playback.info.stop) {
        stopSound(key);
        return nullptr;
    }
    if (playback.info.noMultiple && isPlaying(key))
        return nullptr;
    auto sound = decoded(definition);
    if (!sound)
        return nullptr;
    auto voice = startDecoded(std::move(sound), std::move(playback));
    if (voice)
        voice->setKey(key);
    return voice;
}

std::shared_ptr<EventVoice> SoundPlayer::startDecoded(std::shared_ptr<const DecodedSound> sound, EventPlayback playback)
{
    if (!sound)
        return nullptr;
    if (std::find(playback.transforms.begin(), playback.transforms.end(), m_global) == playback.transforms.end())
        playback.transforms.push_back(m_global);
    auto voice = std::make_shared<EventVoice>(SoundKey {}, std::move(sound), std::move(playback));
    if (voice->finished())
        return nullptr;
    m_mixer.add(voice);
    m_events.push_back(voice);
    return voice;
}

void SoundPlayer::stopSound(SoundKey key)
{
    for (const auto& weak : m_events) {
        if (auto voice = weak.lock(); voice && voice->key() == key)
            voice->stop();
    }
}

bool SoundPlayer::isPlaying(SoundKey key) const
{
    return std::any_of(m_events.begin(), m_events.end(), [key](const auto& weak) {
        auto voice = weak.lock();
        return voice && voice->key() == key && !voice->finished();
    });
}

void SoundPlayer::stopAll()
{
    for (const auto& weak : m_events) {
        if (auto voice = weak.lock())
            voice->stop();
    }
    for (const Stream& stream : m_streams)
        stream.voice->stop();
    m_events.clear();
    m_streams.clear();
}

void SoundPlayer::streamFrameShown(const void* timeline, std::weak_ptr<const void> lifetime,
    std::shared_ptr<const Timeline> frames, uint32_t frame, bool continues, double frameRate)
{
    prune();
    auto existing = std::find_if(
        m_streams.begin(), m_streams.end(), [timeline](const Stream& s) { return s.timeline == timeline; });
    if (existing != m_streams.end()) {
        if (continues)
            return;
        existing->voice->stop();
        m_streams.erase(existing);
    }
    auto voice = std::make_shared<StreamVoice>(std::move(frames), frame, frameRate,
        std::vector<std::shared_ptr<const SoundTransform>> { m_global });
    if (voice->finished())
        return;
    m_mixer.add(voice);
    m_streams.push_back({ timeline, std::move(lifetime), std::move(voice) });
}

void SoundPlayer::keepStreams(const std::function<bool(const void* timeline)>& keep)
{
    std::erase_if(m_streams, [&keep](const Stream& stream) {
        if (!stream.lifetime.expired() && keep(stream.timeline))
            return false;
        stream.voice->stop();
        return true;
    });
}

std::optional<uint32_t> SoundPlayer::streamFrame(const void* timeline) const
{
    for (const Stream& stream : m_streams) {
        if (stream.timeline == timeline && !stream.voice->finished())
            return stream.voice->soundFrame();
    }
    return std::nullopt;
}

void SoundPlayer::mix(std::span<int16_t> out)
{
    if (m_paused) {
        std::fill(out.begin(), out.end(), int16_t(0));
        return;
    }
    m_mixer.mix(out);
}

} // namespace swf
