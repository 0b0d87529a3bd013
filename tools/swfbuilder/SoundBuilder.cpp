/*
 * Builds sound tag bodies as byte vectors and makes test audio. sineTone makes interleaved 16-bit
 * samples, which pcm16Bytes, pcm8Bytes or encodeAdpcm turn into sound data. SOUNDINFO is built by
 * soundInfoBytes and reused by the start-sound and button-sound bodies. The ADPCM encoder keeps a
 * predictor and step index for each channel that track a decoder's, so each code is chosen against
 * the value a decoder will rebuild.
 */
#include "tools/swfbuilder/SoundBuilder.h"

#include "tools/swfbuilder/ByteWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace swfbuilder {

namespace {

// With the codec the fields fill one byte (4 + 2 + 1 + 1 bits); without it they fill four bits.
void writeFormat(ByteWriter& out, const SoundFields& format, bool withCodec)
{
    if (withCodec)
        out.ub(format.codec, 4);
    out.ub(format.rateCode, 2);
    out.ub(format.is16Bit ? 1 : 0, 1);
    out.ub(format.stereo ? 1 : 0, 1);
}

} // namespace

std::vector<uint8_t> defineSoundBody(uint16_t id, const SoundFields& format, uint32_t sampleCount,
    std::span<const uint8_t> data)
{
    ByteWriter out;
    out.u16(id);
    writeFormat(out, format, true);
    out.u32(sampleCount);
    out.bytes(data);
    return out.take();
}

std::vector<uint8_t> soundInfoBytes(const SoundInfoFields& info)
{
    ByteWriter out;
    // The top two flag bits stay zero. The optional fields follow in the order of their flags,
    // lowest bit first.
    uint8_t flags = (info.stop ? 0x20 : 0) | (info.noMultiple ? 0x10 : 0) | (info.envelope.empty() ? 0 : 0x08)
        | (info.loops ? 0x04 : 0) | (info.outPoint ? 0x02 : 0) | (info.inPoint ? 0x01 : 0);
    out.u8(flags);
    if (info.inPoint)
        out.u32(*info.inPoint);
    if (info.outPoint)
        out.u32(*info.outPoint);
    if (info.loops)
        out.u16(*info.loops);
    if (!info.envelope.empty()) {
        out.u8(static_cast<uint8_t>(info.envelope.size()));
        for (const EnvelopePoint& point : info.envelope) {
            out.u32(point.position);
            out.u16(point.left);
            out.u16(point.right);
        }
    }
    return out.take();
}

std::vector<uint8_t> startSoundBody(uint16_t soundId, const SoundInfoFields& info)
{
    ByteWriter out;
    out.u16(soundId);
    out.bytes(soundInfoBytes(info));
    return out.take();
}

std::vector<uint8_t> soundStreamHeadBody(const SoundFields& stream, uint16_t samplesPerBlock, int16_t latencySeek)
{
    ByteWriter out;
    // Four zero bits, then the playback format without a codec and the stream format with one, two
    // bytes in all, both from the same fields.
    out.ub(0, 4);
    writeFormat(out, stream, false);
    writeFormat(out, stream, true);
    out.u16(samplesPerBlock);
    // LatencySeek is written only for MP3 (codec 2).
    if (stream.codec == 2)
        out.s16(latencySeek);
    return out.take();
}

std::vector<uint8_t> mp3StreamBlockBody(uint16_t sampleCount, int16_t seekSamples, std::span<const uint8_t> frames)
{
    ByteWriter out;
    out.u16(sampleCount);
    out.s16(seekSamples);
    out.bytes(frames);
    return out.take();
}

std::vector<uint8_t> exportAssetsBody(const std::vector<std::pair<uint16_t, std::string>>& exports)
{
    ByteWriter out;
    out.u16(static_cast<uint16_t>(exports.size()));
    for (const auto& [id, name] : exports) {
        out.u16(id);
        out.string(name);
    }
    return out.take();
}

std::vector<uint8_t> defineButtonSoundBody(uint16_t buttonId, const std::vector<std::optional<uint16_t>>& sounds,
    const std::vector<SoundInfoFields>& infos)
{
    ByteWriter out;
    out.u16(buttonId);
    // There are always four entries. A missing or empty sound becomes id 0 with no SOUNDINFO, and
    // a sound with no matching info gets a default one.
    for (size_t i = 0; i < 4; ++i) {
        uint16_t id = i < sounds.size() && sounds[i] ? *sounds[i] : 0;
        out.u16(id);
        if (id != 0)
            out.bytes(soundInfoBytes(i < infos.size() ? infos[i] : SoundInfoFields {}));
    }
    return out.take();
}

std::vector<int16_t> sineTone(double frequency, double seconds, uint32_t rate, double amplitude, int channels)
{
    // Example: 0.5 seconds at 44100 gives 22050 frames, and each frame is written once per channel
    // with the same value.
    size_t frames = static_cast<size_t>(std::lround(seconds * rate));
    std::vector<int16_t> samples;
    samples.reserve(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i) {
        double value = amplitude * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / rate);
        for (int c = 0; c < channels; ++c)
            samples.push_back(static_cast<int16_t>(std::lround(value * 32767)));
    }
    return samples;
}

std::vector<uint8_t> pcm16Bytes(std::span<const int16_t> samples)
{
    std::vector<uint8_t> bytes;
    for (int16_t sample : samples) {
        // Low byte first, little-endian.
        bytes.push_back(static_cast<uint8_t>(sample & 0xFF));
        bytes.push_back(static_cast<uint8_t>((sample >> 8) & 0xFF));
    }
    return bytes;
}

std::vector<uint8_t> pcm8Bytes(std::span<const int16_t> samples)
{
    std::vector<uint8_t> bytes;
    for (int16_t sample : samples)
        bytes.push_back(static_cast<uint8_t>((sample >> 8) + 128));
    return bytes;
}

namespace {

// The encoder's own copy of the codec's tables.
constexpr std::array<int, 89> adpcmSteps = { 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37,
    41, 45, 50, 55, 60, 66, 73, 80, 88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371,
    408, 449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499,
    2749, 3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635,
    13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767 };
// Row bits - 2 holds the index change for each magnitude a code can have: 2, 4, 8 or 16 entries
// for 2 to 5 bits.
const std::vector<std::vector<int>> adpcmIndexShifts = { { -1, 2 }, { -1, -1, 2, 4 },
    { -1, -1, -1, -1, 2, 4, 6, 8 }, { -1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 6, 8, 10, 13, 16 } };

struct AdpcmChannel {
    int predicted = 0;
    int index = 0;
};

// The code whose decoded value comes nearest the sample, and the decoder's
// state after it.
uint32_t encodeSample(AdpcmChannel& channel, int sample, int bits)
{
    // Every code is tried. The magnitude bits add halving steps as a decoder would, a final half
    // step is added, and the sign bit subtracts. Example at step 7 with 4 bits: code 5 adds 7,
    // then 1, then the final 0, a difference of 8.
    const uint32_t signBit = 1u << (bits - 1);
    uint32_t best = 0;
    int bestValue = 0;
    int bestError = 1 << 30;
    for (uint32_t code = 0; code < (1u << bits); ++code) {
        int step = adpcmSteps[static_cast<size_t>(channel.index)];
        int difference = 0;
        for (uint32_t bit = signBit >> 1; bit != 0; bit >>= 1) {
            if (code & bit)
                difference += step;
            step >>= 1;
        }
        difference += step;
        int value = std::clamp(channel.predicted + ((code & signBit) ? -difference : difference), -32768, 32767);
        // Strict less-than keeps the lowest code on ties.
        if (std::abs(value - sample) < bestError) {
            bestError = std::abs(value - sample);
            best = code;
            bestValue = value;
        }
    }
    channel.predicted = bestValue;
    // The index moves by the table entry for the chosen magnitude and stays inside the 89-entry
    // step table.
    channel.index = std::clamp(channel.index + adpcmIndexShifts[static_cast<size_t>(bits - 2)][best & (signBit - 1)], 0, 88);
    return best;
}

} // namespace

std::vector<uint8_t> encodeAdpcm(std::span<const int16_t> samples, int channels, int bits)
{
    ByteWriter out;
    out.ub(static_cast<uint32_t>(bits - 2), 2);
    // A trailing partial frame is dropped. state holds two channels, so channels must be 1 or 2.
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    std::array<AdpcmChannel, 2> state;
    for (size_t frame = 0; frame < frames; ++frame) {
        for (int c = 0; c < channels; ++c) {
            int sample = samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            AdpcmChannel& channel = state[static_cast<size_t>(c)];
            // Every 4096th frame starts a packet. Instead of a code, each channel stores its raw
            // sample as the new prediction and its current step index, carried over from the
            // packet before.
            if (frame % 4096 == 0) {
                channel.predicted = sample;
                out.sb(sample, 16);
                out.ub(static_cast<uint32_t>(channel.index), 6);
            } else {
                out.ub(encodeSample(channel, sample, bits), bits);
            }
        }
    }
    out.align();
    return out.take();
}

} // namespace swfbuilder
