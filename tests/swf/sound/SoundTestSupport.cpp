#include "SoundTestSupport.h"

#include "swf/format/MovieReader.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace soundtest {

namespace {

std::pair<size_t, size_t> stretch(std::span<const int16_t> stereo, double seconds, double length)
{
    size_t frames = stereo.size() / 2;
    size_t first = std::min(frames, static_cast<size_t>(seconds * mixRate));
    size_t count = std::min(frames - first, static_cast<size_t>(length * mixRate));
    return { first, count };
}

} // namespace

double toneLevel(std::span<const int16_t> stereo, double seconds, double length, double frequency, int channel)
{
    auto [first, count] = stretch(stereo, seconds, length);
    if (count == 0)
        return 0;
    double coefficient = 2 * std::cos(2 * std::numbers::pi * frequency / mixRate);
    double s1 = 0, s2 = 0;
    for (size_t i = 0; i < count; ++i) {
        double s = stereo[(first + i) * 2 + static_cast<size_t>(channel)] / 32768.0 + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return 2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(count);
}

double loudness(std::span<const int16_t> stereo, double seconds, double length, int channel)
{
    auto [first, count] = stretch(stereo, seconds, length);
    if (count == 0)
        return 0;
    double sum = 0;
    for (size_t i = 0; i < count; ++i) {
        double s = stereo[(first + i) * 2 + static_cast<size_t>(channel)] / 32768.0;
        sum += s * s;
    }
    return std::sqrt(sum / static_cast<double>(count));
}

std::shared_ptr<const swf::Movie> parse(const swfbuilder::MovieBuilder& builder)
{
    auto movie = swf::readMovie(builder.build());
    if (!movie) {
        ADD_FAILURE() << "built movie does not read: " << movie.error().message;
        return std::make_shared<const swf::Movie>();
    }
    return std::make_shared<const swf::Movie>(std::move(*movie));
}

std::vector<int16_t> renderSound(swf::MoviePlayer& player, int ticks)
{
    std::vector<int16_t> out;
    player.runPendingActions();
    const double rate = player.frameRate();
    for (int tick = 0; tick < ticks; ++tick) {
        if (tick > 0)
            player.tick();
        size_t from = static_cast<size_t>(std::llround(tick * mixRate / rate));
        size_t to = static_cast<size_t>(std::llround((tick + 1) * mixRate / rate));
        std::vector<int16_t> samples((to - from) * 2);
        player.mixAudio(samples);
        out.insert(out.end(), samples.begin(), samples.end());
    }
    return out;
}

swfbuilder::MovieBuilder eventSoundMovie(const swfbuilder::SoundFields& format, uint32_t sampleCount,
    const std::vector<uint8_t>& data, const swfbuilder::SoundInfoFields& info, int startFrame, int frames, double fps)
{
    swfbuilder::MovieBuilder movie;
    movie.frameRate(fps).frameSize(20, 20);
    movie.rawTag(swfbuilder::tag::DefineSound, swfbuilder::defineSoundBody(1, format, sampleCount, data));
    for (int frame = 0; frame < frames; ++frame) {
        if (frame == startFrame)
            movie.rawTag(swfbuilder::tag::StartSound, swfbuilder::startSoundBody(1, info));
        movie.showFrame();
    }
    return movie;
}

} // namespace soundtest
