#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace swf {

// SoundFormat codes of DefineSound and the stream heads. 0 is PCM in the
// byte order of the authoring machine, which in practice was always
// little-endian, so 0 and 3 read alike.
enum class SoundCodec : uint8_t {
    PcmNative = 0,
    Adpcm = 1,
    Mp3 = 2,
    PcmLittleEndian = 3,
    Nellymoser16k = 4,
    Nellymoser8k = 5,
    Nellymoser = 6,
    Speex = 11,
};

// How a sound's samples are stored: codec, rate, sample size, channels.
struct SoundFormat {
    SoundCodec codec = SoundCodec::PcmNative;
    uint32_t rate = 5512; // SoundRate 0..3: 5512, 11025, 22050, 44100 Hz
    bool is16Bit = true;
    bool stereo = false;
    int channels() const { return stereo ? 2 : 1; }
};

// Whether a codec number is one this engine can decode.
bool isKnownSoundCodec(unsigned codec);

// DefineSound: an event sound, decoded when first played.
struct SoundDefinition {
    uint16_t id = 0;
    SoundFormat format;
    uint32_t sampleCount = 0; // per channel, as declared
    // SoundData as stored; for MP3 it begins with SeekSamples (SI16).
    std::vector<uint8_t> data;
};

// One point of a SOUNDINFO envelope: the level of each side (0..32768)
// at a position counted in 44 kHz samples from the sound's start.
struct SoundEnvelopePoint {
    uint32_t position = 0;
    uint16_t left = 32768;
    uint16_t right = 32768;
};

// SOUNDINFO: how one StartSound plays its sound.
struct SoundInfo {
    bool stop = false; // SyncStop: stop the sound's instances instead
    bool noMultiple = false; // SyncNoMultiple: not while one plays already
    std::optional<uint32_t> inPoint; // in 44 kHz samples
    std::optional<uint32_t> outPoint;
    uint16_t loops = 1;
    std::vector<SoundEnvelopePoint> envelope;
};

// StartSound (by id) and StartSound2 (by class name, AS3; kept but unplayed).
struct StartSound {
    uint16_t soundId = 0;
    std::string className;
    SoundInfo info;
};

// SoundStreamHead and SoundStreamHead2: the stream sound of one timeline.
struct SoundStreamHead {
    SoundFormat playback; // what the player is advised to mix at
    SoundFormat stream; // how the blocks are stored
    uint16_t samplesPerBlock = 0; // average per frame, per channel
    int16_t latencySeek = 0; // MP3 only
};

// SoundStreamBlock: the stream's data for the frame it stands in. For MP3
// the body is SampleCount (UI16), SeekSamples (SI16) and whole MP3 frames.
struct SoundStreamBlock {
    std::shared_ptr<const std::vector<uint8_t>> data;
};

// DefineButtonSound: the sound of each state transition of one button.
struct ButtonSounds {
    enum Transition { OverUpToIdle, IdleToOverUp, OverUpToOverDown, OverDownToOverUp, TransitionCount };
    std::array<std::optional<StartSound>, TransitionCount> sounds;
};

} // namespace swf
