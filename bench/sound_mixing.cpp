// What sound costs, in processor time of one core: decoding a three-minute
// MP3 stream sound through the engine against libmpg123 alone, and mixing
// 32 event sounds at once.
//     sound_mixing [stream seconds] [mix seconds]
#include "swf/format/MovieReader.h"
#include "swf/sound/EventVoice.h"
#include "swf/sound/Mixer.h"
#include "swf/sound/SoundBlockDecoder.h"
#include "swf/sound/StreamVoice.h"
#include "tools/swfbuilder/SwfBuilder.h"

#include <mpg123.h>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

// Processor time of this thread: what the work costs one core, whatever else
// the machine runs meanwhile.
double cpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double secondsSince(double start)
{
    return cpuSeconds() - start;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Music-like material: three tones drifting in pitch, so that the encoder
// has something to code in every band a soundtrack uses.
std::vector<int16_t> material(double seconds)
{
    size_t count = static_cast<size_t>(seconds * 44100);
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / 44100;
        double value = 0.3 * std::sin(2 * std::numbers::pi * (220 + 30 * std::sin(t)) * t)
            + 0.2 * std::sin(2 * std::numbers::pi * 1375 * t) + 0.1 * std::sin(2 * std::numbers::pi * 5120 * t);
        samples[i] = static_cast<int16_t>(value * 32767);
    }
    return samples;
}

// libmpg123 alone, fed the frames in one piece.
size_t decodeWithMpg123(const std::vector<uint8_t>& frames)
{
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    mpg123_param(handle, MPG123_FLAGS, MPG123_QUIET, 0);
    mpg123_open_feed(handle);
    mpg123_feed(handle, frames.data(), frames.size());
    size_t samples = 0;
    for (;;) {
        off_t number = 0;
        unsigned char* audio = nullptr;
        size_t bytes = 0;
        int result = mpg123_decode_frame(handle, &number, &audio, &bytes);
        if (result == MPG123_NEW_FORMAT)
            continue;
        if (result != MPG123_OK)
            break;
        samples += bytes / 2;
    }
    mpg123_delete(handle);
    return samples;
}

void streamBenchmark(double seconds)
{
    std::printf("Encoding %.0f s of MP3 for the stream...\n", seconds);
    auto packets = swfbuilder::encodeMp3(material(seconds), 44100);
    if (packets.empty()) {
        std::printf("libavcodec has no MP3 encoder: stream benchmark skipped\n");
        return;
    }
    // A 12 fps movie, each frame's block holding the MP3 frames of its time.
    constexpr size_t samplesPerFrame = 3675;
    swfbuilder::MovieBuilder builder;
    builder.frameRate(12);
    builder.rawTag(swfbuilder::tag::SoundStreamHead2, swfbuilder::soundStreamHeadBody({ 2, 3, true, false }, 3675));
    size_t given = 0;
    for (size_t frame = 0; given < packets.size(); ++frame) {
        std::vector<std::vector<uint8_t>> block;
        while (given < packets.size() && given * 1152 < samplesPerFrame * (frame + 1))
            block.push_back(packets[given++]);
        builder.rawTag(swfbuilder::tag::SoundStreamBlock,
            swfbuilder::mp3StreamBlockBody(uint16_t(block.size() * 1152), 0, swfbuilder::joined(block)));
        builder.showFrame();
    }
    auto movie = swf::readMovie(builder.build());
    if (!movie) {
        std::fprintf(stderr, "the stream movie does not read\n");
        std::exit(1);
    }
    auto shared = std::make_shared<const swf::Movie>(std::move(*movie));
    std::shared_ptr<const swf::Timeline> timeline(shared, &shared->timeline);
    const std::vector<uint8_t> frames = swfbuilder::joined(packets);

    std::vector<double> engine, alone, mixed;
    size_t engineSamples = 0, aloneSamples = 0;
    for (int run = 0; run < 5; ++run) {
        // The engine's decoding: block by block from the movie's frames.
        double start = cpuSeconds();
        swf::SoundBlockDecoder decoder(shared->timeline.soundStream->stream);
        std::vector<int16_t> out;
        for (const swf::Frame& frame : shared->timeline.frames) {
            for (const auto& tag : frame.tags) {
                if (const auto* block = std::get_if<swf::SoundStreamBlock>(&tag)) {
                    out.clear();
                    decoder.decode(std::span(*block->data).subspan(4), out, swf::maxDecodedSamples);
                    engineSamples += out.size();
                }
            }
        }
        engine.push_back(secondsSince(start));

        start = cpuSeconds();
        aloneSamples += decodeWithMpg123(frames);
        alone.push_back(secondsSince(start));

        // The whole way to the output: decoding, resampling, mixing.
        start = cpuSeconds();
        swf::Mixer mixer;
        mixer.add(std::make_shared<swf::StreamVoice>(timeline, 0, 12, std::vector<std::shared_ptr<const swf::SoundTransform>> {}));
        std::vector<int16_t> buffer(4410 * 2);
        while (!mixer.empty())
            mixer.mix(buffer);
        mixed.push_back(secondsSince(start));
    }
    std::printf("MP3 stream of %.0f s (%zu blocks): engine %.3f s, libmpg123 alone %.3f s, ratio %.3f x "
                "(samples %zu / %zu); decoded and mixed to the output: %.3f s (%.1f %% of real time)\n",
        seconds, shared->timeline.frames.size(), median(engine), median(alone), median(engine) / median(alone),
        engineSamples / 5, aloneSamples / 5, median(mixed), 100 * median(mixed) / seconds);
}

void mixBenchmark(double seconds)
{
    // 32 voices: sounds of 2 s at the format's four rates, half stereo, each
    // looping, panned and with an envelope on every fourth.
    std::vector<std::shared_ptr<const swf::DecodedSound>> sounds;
    const uint32_t rates[] = { 5512, 11025, 22050, 44100 };
    for (int i = 0; i < 8; ++i) {
        auto sound = std::make_shared<swf::DecodedSound>();
        sound->rate = rates[i % 4];
        sound->channels = i % 2 ? 2 : 1;
        sound->samples = swfbuilder::sineTone(200 + 100 * i, 2.0, sound->rate, 0.05, sound->channels);
        sounds.push_back(sound);
    }
    std::vector<double> runs;
    for (int run = 0; run < 5; ++run) {
        swf::Mixer mixer;
        for (int v = 0; v < 32; ++v) {
            swf::EventPlayback playback;
            playback.info.loops = 1000;
            if (v % 4 == 0)
                playback.info.envelope = { { 0, 32768, 0 }, { 88200, 0, 32768 } };
            auto transform = std::make_shared<swf::SoundTransform>();
            transform->setPan(v * 6 - 96);
            playback.transforms = { transform };
            mixer.add(std::make_shared<swf::EventVoice>(swf::SoundKey { nullptr, uint16_t(v) }, sounds[size_t(v) % sounds.size()], playback));
        }
        // The widget's output asks for about 10 ms at a time.
        std::vector<int16_t> buffer(441 * 2);
        size_t blocks = static_cast<size_t>(seconds * 100);
        double start = cpuSeconds();
        for (size_t b = 0; b < blocks; ++b)
            mixer.mix(buffer);
        runs.push_back(secondsSince(start));
        if (mixer.size() != 32)
            std::printf("voices ended early: %zu left\n", mixer.size());
    }
    std::printf("32 event sounds mixed for %.0f s: %.3f s, %.2f %% of one core\n", seconds, median(runs),
        100 * median(runs) / seconds);
}

} // namespace

int main(int argc, char** argv)
{
    double streamSeconds = argc > 1 ? std::atof(argv[1]) : 180;
    double mixSeconds = argc > 2 ? std::atof(argv[2]) : 60;
    streamBenchmark(std::max(streamSeconds, 1.0));
    mixBenchmark(std::max(mixSeconds, 1.0));
    return 0;
}
