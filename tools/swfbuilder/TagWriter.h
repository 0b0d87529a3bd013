#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace swfbuilder {

// The tag codes the builder writes itself. The builder keeps its own list so
// that it checks the reader's table instead of sharing its mistakes.
namespace tag {
constexpr uint16_t End = 0;
constexpr uint16_t ShowFrame = 1;
constexpr uint16_t DefineShape = 2;
constexpr uint16_t PlaceObject = 4;
constexpr uint16_t RemoveObject = 5;
constexpr uint16_t DefineBits = 6;
constexpr uint16_t JpegTables = 8;
constexpr uint16_t SetBackgroundColor = 9;
constexpr uint16_t DefineFont = 10;
constexpr uint16_t DefineText = 11;
constexpr uint16_t DoAction = 12;
constexpr uint16_t DefineFontInfo = 13;
constexpr uint16_t DefineBitsLossless = 20;
constexpr uint16_t DefineBitsJpeg2 = 21;
constexpr uint16_t DefineShape2 = 22;
constexpr uint16_t Protect = 24;
constexpr uint16_t PlaceObject2 = 26;
constexpr uint16_t RemoveObject2 = 28;
constexpr uint16_t DefineShape3 = 32;
constexpr uint16_t DefineText2 = 33;
constexpr uint16_t DefineBitsJpeg3 = 35;
constexpr uint16_t DefineBitsLossless2 = 36;
constexpr uint16_t DefineEditText = 37;
constexpr uint16_t DefineSprite = 39;
constexpr uint16_t FrameLabel = 43;
constexpr uint16_t DefineMorphShape = 46;
constexpr uint16_t DefineFont2 = 48;
constexpr uint16_t DefineFontInfo2 = 62;
constexpr uint16_t ScriptLimits = 65;
constexpr uint16_t FileAttributes = 69;
constexpr uint16_t PlaceObject3 = 70;
constexpr uint16_t DefineFont3 = 75;
constexpr uint16_t Metadata = 77;
constexpr uint16_t DefineShape4 = 83;
constexpr uint16_t DefineMorphShape2 = 84;
constexpr uint16_t DefineFontName = 88;
constexpr uint16_t ExportAssets = 56;
constexpr uint16_t DefineButton = 7;
constexpr uint16_t DefineButtonCxform = 23;
constexpr uint16_t DefineButton2 = 34;
constexpr uint16_t DoInitAction = 59;
constexpr uint16_t DefineSound = 14;
constexpr uint16_t StartSound = 15;
constexpr uint16_t DefineButtonSound = 17;
constexpr uint16_t SoundStreamHead = 18;
constexpr uint16_t SoundStreamBlock = 19;
constexpr uint16_t SoundStreamHead2 = 45;
constexpr uint16_t StartSound2 = 89;
constexpr uint16_t DefineVideoStream = 60;
constexpr uint16_t VideoFrame = 61;
} // namespace tag

// RECORDHEADER: the short form (code << 6 | length) for bodies under 63
// bytes, else length 0x3F and a UI32 length. forceLong writes the long form
// for any length, as some writers do.
void appendTag(std::vector<uint8_t>& out, uint16_t code, std::span<const uint8_t> body, bool forceLong = false);

} // namespace swfbuilder
