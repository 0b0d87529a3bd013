#pragma once

#include "swf/control/MoviePlayer.h"
#include "swf/format/Movie.h"
#include "tools/swfbuilder/SwfBuilder.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace soundtest {

using swfbuilder::encodeMp3;
using swfbuilder::encodeNellymoser;
using swfbuilder::joined;

constexpr uint32_t mixRate = 44100;

// The strength of one frequency in a stretch of one channel of interleaved
// stereo (Goertzel), as the amplitude of a sine of that frequency (0..1).
double toneLevel(std::span<const int16_t> stereo, double seconds, double length, double frequency, int channel = 0);
// Root mean square of a stretch of one channel, 0..1.
double loudness(std::span<const int16_t> stereo, double seconds, double length, int channel = 0);

std::shared_ptr<const swf::Movie> parse(const swfbuilder::MovieBuilder& builder);

// Loads the movie into a player and mixes `ticks` frame periods as the
// headless renderer does: tick, then one period of sound.
std::vector<int16_t> renderSound(swf::MoviePlayer& player, int ticks);


// A movie at `fps` whose first frame defines sound 1 from `data` and, from
// frame `startFrame`, starts it with `info`; `frames` frames in all.
swfbuilder::MovieBuilder eventSoundMovie(const swfbuilder::SoundFields& format, uint32_t sampleCount,
    const std::vector<uint8_t>& data, const swfbuilder::SoundInfoFields& info = {}, int startFrame = 0,
    int frames = 24, double fps = 12);

} // namespace soundtest
