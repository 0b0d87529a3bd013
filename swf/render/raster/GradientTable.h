#pragma once

#include "swf/format/ShapeDefinition.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace swf::raster {

// A gradient's colours at 256 even steps from ratio 0 to 255, premultiplied
// ARGB32, its stops passed through the colour transform first. Stops are
// taken in ratio order; before the first and after the last the end colours
// hold. Normal interpolation mixes premultiplied sRGB values, linear-RGB
// interpolation mixes the colour channels in linear light (alpha linearly).
using GradientTable = std::array<uint32_t, 256>;

// Fails (returns false) when the gradient has no stops.
bool buildGradientTable(const Gradient& gradient, const ColorTransform& transform, GradientTable& table);

// Tables by what they are made of (stops, interpolation, colour transform),
// so that a gradient drawn frame after frame is built once. Holds at most
// `capacity` tables; past it the ones used longest ago are dropped (a paint
// still holding one keeps it alive).
class GradientTableCache {
public:
    static constexpr size_t capacity = 512;

    // Null when the gradient has no stops.
    std::shared_ptr<const GradientTable> table(const Gradient& gradient, const ColorTransform& transform);

    size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        std::shared_ptr<const GradientTable> table;
        uint64_t lastUse;
    };
    std::unordered_map<std::string, Entry> m_entries;
    std::string m_key; // the key being looked up, its memory reused
    uint64_t m_clock = 0;
};

} // namespace swf::raster
