#pragma once

#include "swf/format/Records.h"

#include <cstdint>
#include <string>
#include <vector>

namespace videotest {

using Packet = std::vector<uint8_t>;

// One packet per picture of a flat colour, encoded with the named
// libavcodec encoder ("flv" for Sorenson H.263, "flashsv" for screen video)
// with a key frame every keyInterval pictures.
std::vector<Packet> encodeFlatPictures(
    const std::string& encoder, int width, int height, const std::vector<swf::Rgba>& colours, int keyInterval);

// An FLV tag: TagType 8 (audio), 9 (video) or 18 (script data).
struct FlvTag {
    uint8_t type = 9;
    uint32_t timestampMs = 0;
    Packet data;
};

// A whole FLV file: its header (with the audio and video flags) and tags.
Packet flvFile(const std::vector<FlvTag>& tags, bool hasAudio, bool hasVideo);

// The onMetaData script tag's body with numeric entries.
Packet flvMetaData(const std::vector<std::pair<std::string, double>>& entries);

// A flat-colour H.263 video track as FLV video tags at the given rate.
std::vector<FlvTag> flvVideoTags(int width, int height, const std::vector<swf::Rgba>& colours, double framesPerSecond);

// Uncompressed 16-bit little-endian (SoundFormat 3) stereo 44 kHz audio
// tags of a square wave, `seconds` long, in pieces of 1/10 s.
std::vector<FlvTag> flvToneTags(double seconds);

} // namespace videotest
