#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace swfbuilder {

// The format fields of DefineSound and the stream heads, as stored.
struct SoundFields {
    uint8_t codec = 3; // 0 PCM native, 1 ADPCM, 2 MP3, 3 PCM little-endian, 4-6 Nellymoser, 11 Speex
    uint8_t rateCode = 3; // 0 5.5 kHz, 1 11 kHz, 2 22 kHz, 3 44 kHz
    bool is16Bit = true;
    bool stereo = false;
};

struct EnvelopePoint {
    uint32_t position = 0; // 44 kHz samples
    uint16_t left = 32768;
    uint16_t right = 32768;
};

// SOUNDINFO; absent fields are not written.
struct SoundInfoFields {
    bool stop = false;
    bool noMultiple = false;
    std::optional<uint32_t> inPoint;
    std::optional<uint32_t> outPoint;
    std::optional<uint16_t> loops;
    std::vector<EnvelopePoint> envelope; // written when not empty
};

// Tag bodies, for MovieBuilder::rawTag.
std::vector<uint8_t> defineSoundBody(uint16_t id, const SoundFields& format, uint32_t sampleCount,
    std::span<const uint8_t> data);
std::vector<uint8_t> soundInfoBytes(const SoundInfoFields& info);
std::vector<uint8_t> startSoundBody(uint16_t soundId, const SoundInfoFields& info = {});
std::vector<uint8_t> soundStreamHeadBody(const SoundFields& stream, uint16_t samplesPerBlock, int16_t latencySeek = 0);
// An MP3 stream block: SampleCount, SeekSamples, frames.
std::vector<uint8_t> mp3StreamBlockBody(uint16_t sampleCount, int16_t seekSamples, std::span<const uint8_t> frames);
std::vector<uint8_t> exportAssetsBody(const std::vector<std::pair<uint16_t, std::string>>& exports);
// The four transitions in the tag's order (over up to idle first); each
// sound's info from `infos` at the same place, if given.
std::vector<uint8_t> defineButtonSoundBody(uint16_t buttonId, const std::vector<std::optional<uint16_t>>& sounds,
    const std::vector<SoundInfoFields>& infos = {});

// A sine tone, interleaved when stereo (both sides alike).
std::vector<int16_t> sineTone(double frequency, double seconds, uint32_t rate, double amplitude = 0.5,
    int channels = 1);
std::vector<uint8_t> pcm16Bytes(std::span<const int16_t> samples);
std::vector<uint8_t> pcm8Bytes(std::span<const int16_t> samples);
// The format's ADPCM with 2 to 5 bits a sample, packets of 4096 samples.
std::vector<uint8_t> encodeAdpcm(std::span<const int16_t> samples, int channels, int bits);

} // namespace swfbuilder
