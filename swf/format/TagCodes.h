#pragma once

#include <cstdint>
#include <string>

// Every tag code the reader knows, in one table:
//     X(Name, code, handler, legal inside DefineSprite)
// The table drives the TagCode enum, tagName() for diagnostics and the
// dispatch in TagDispatch.cpp. The handler is a function declared in
// TagHandlers.h; skipTag for tags the engine does not (yet) read.
#define SWF_TAG_LIST(X)                                           \
    X(End, 0, readEnd, true)                                      \
    X(ShowFrame, 1, readShowFrame, true)                          \
    X(DefineShape, 2, readDefineShape, false)                     \
    X(FreeCharacter, 3, skipTag, false)                           \
    X(PlaceObject, 4, readPlaceObject, true)                      \
    X(RemoveObject, 5, readRemoveObject, true)                    \
    X(DefineBits, 6, readDefineBits, false)                              \
    X(DefineButton, 7, readDefineButton, false)                            \
    X(JpegTables, 8, readJpegTables, false)                              \
    X(SetBackgroundColor, 9, readSetBackgroundColor, false)       \
    X(DefineFont, 10, readDefineFont, false)                             \
    X(DefineText, 11, readDefineText, false)                             \
    X(DoAction, 12, readDoAction, true)                           \
    X(DefineFontInfo, 13, readDefineFontInfo, false)                         \
    X(DefineSound, 14, readDefineSound, false)                            \
    X(StartSound, 15, readStartSound, true)                              \
    X(DefineButtonSound, 17, readDefineButtonSound, false)                      \
    X(SoundStreamHead, 18, readSoundStreamHead, true)                         \
    X(SoundStreamBlock, 19, readSoundStreamBlock, true)                        \
    X(DefineBitsLossless, 20, readDefineBitsLossless, false)                     \
    X(DefineBitsJpeg2, 21, readDefineBits, false)                        \
    X(DefineShape2, 22, readDefineShape, false)                   \
    X(DefineButtonCxform, 23, readDefineButtonCxform, false)                     \
    X(Protect, 24, readProtect, false)                            \
    X(PathsArePostScript, 25, skipTag, false)                     \
    X(PlaceObject2, 26, readPlaceObject2, true)                   \
    X(RemoveObject2, 28, readRemoveObject2, true)                 \
    X(SyncFrame, 29, skipTag, false)                              \
    X(FreeAll, 31, skipTag, false)                                \
    X(DefineShape3, 32, readDefineShape, false)                   \
    X(DefineText2, 33, readDefineText, false)                            \
    X(DefineButton2, 34, readDefineButton2, false)                          \
    X(DefineBitsJpeg3, 35, readDefineBits, false)                        \
    X(DefineBitsLossless2, 36, readDefineBitsLossless, false)                    \
    X(DefineEditText, 37, readDefineEditText, false)                         \
    X(DefineSprite, 39, readDefineSprite, false)                  \
    X(NameCharacter, 40, skipTag, false)                          \
    X(ProductInfo, 41, skipTag, false)                            \
    X(DefineTextFormat, 42, skipTag, false)                       \
    X(FrameLabel, 43, readFrameLabel, true)                       \
    X(SoundStreamHead2, 45, readSoundStreamHead, true)                        \
    X(DefineMorphShape, 46, readDefineMorphShape, false)                       \
    X(GenerateFrame, 47, skipTag, false)                          \
    X(DefineFont2, 48, readDefineFont2, false)                            \
    X(GeneratorCommand, 49, skipTag, false)                       \
    X(DefineCommandObject, 50, skipTag, false)                    \
    X(CharacterSet, 51, skipTag, false)                           \
    X(ExternalFont, 52, skipTag, false)                           \
    X(ExportAssets, 56, readExportAssets, false)                  \
    X(ImportAssets, 57, skipTag, false)                           \
    X(EnableDebugger, 58, skipTag, false)                         \
    X(DoInitAction, 59, readDoInitAction, false)                           \
    X(DefineVideoStream, 60, readDefineVideoStream, false)         \
    X(VideoFrame, 61, readVideoFrame, true)                       \
    X(DefineFontInfo2, 62, readDefineFontInfo, false)                        \
    X(DebugId, 63, skipTag, false)                                \
    X(EnableDebugger2, 64, skipTag, false)                        \
    X(ScriptLimits, 65, readScriptLimits, false)                  \
    X(SetTabIndex, 66, skipTag, false)                            \
    X(FileAttributes, 69, readFileAttributes, false)              \
    X(PlaceObject3, 70, readPlaceObject3, true)                   \
    X(ImportAssets2, 71, skipTag, false)                          \
    X(DoAbcDefine, 72, skipTag, false)                            \
    X(DefineFontAlignZones, 73, skipTag, false)                   \
    X(CsmTextSettings, 74, skipTag, false)                        \
    X(DefineFont3, 75, readDefineFont2, false)                            \
    X(SymbolClass, 76, skipTag, false)                            \
    X(Metadata, 77, readMetadata, false)                          \
    X(DefineScalingGrid, 78, skipTag, false)                      \
    X(DoAbc, 82, skipTag, false)                                  \
    X(DefineShape4, 83, readDefineShape, false)                   \
    X(DefineMorphShape2, 84, readDefineMorphShape, false)                      \
    X(DefineSceneAndFrameLabelData, 86, skipTag, false)           \
    X(DefineBinaryData, 87, skipTag, false)                       \
    X(DefineFontName, 88, readDefineFontName, false)                         \
    X(StartSound2, 89, readStartSound, true)                             \
    X(DefineBitsJpeg4, 90, skipTag, false)                        \
    X(DefineFont4, 91, skipTag, false)                            \
    X(EnableTelemetry, 93, skipTag, false)

namespace swf {

enum class TagCode : uint16_t {
#define SWF_TAG_ENUM(name, code, handler, inSprite) name = code,
    SWF_TAG_LIST(SWF_TAG_ENUM)
#undef SWF_TAG_ENUM
};

// The tag's name for diagnostics ("DefineShape3"), or "tag 123" for codes
// not in the table.
std::string tagName(uint16_t code);

} // namespace swf
