#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace vantor {

// What the header reader learnt of a movie. File sizes are 64-bit so that a
// file over 2 GiB never shows as a negative size.
struct MovieInfo {
    uint8_t Version = 0;
    bool Compressed = false;
    int32_t DeclaredLength = 0;
    int64_t FileSize = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    QString Path;
};

// The 8-byte movie file header, read and written as one unit.
struct SwfHeader {
    std::array<char, 3> Signature {};
    uint8_t Version = 0;
    int32_t FileLength = 0;

    static constexpr int Size = 8;
    // The header in Size bytes, when they are a movie's ("FWS" or "CWS").
    static std::optional<SwfHeader> fromBytes(const char* bytes);
    void toBytes(char* bytes) const;
    bool signatureIs(const char* text) const;
};

} // namespace vantor
