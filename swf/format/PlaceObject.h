#pragma once

#include "swf/format/ClipEventDefinition.h"
#include "swf/format/FixedRecords.h"
#include "swf/format/Records.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace swf {

// The fields of a PlaceObject that few placements carry.
struct PlaceObjectExtras {
    std::optional<std::string> name;
    std::optional<uint16_t> clipDepth;
    // PlaceObject3, kept for later use.
    std::optional<std::string> className;
    std::optional<uint8_t> blendMode;
    std::vector<uint8_t> filterList; // raw FILTERLIST bytes
    bool cacheAsBitmap = false;
    std::vector<uint8_t> clipActions; // raw CLIPACTIONS bytes
    // The same, read for the movie's version; null when there are none.
    std::shared_ptr<const ClipEventHandlers> clipEvents;
};

// PlaceObject, PlaceObject2 and PlaceObject3 in one form. Absent fields are
// those the tag did not carry. A timeline holds one of these for every move
// of every frame, so the common fields are packed in the file's own fixed
// point and the rest wait behind a pointer that a plain move leaves null.
class PlaceObject {
public:
    std::optional<uint16_t> characterId() const;
    std::optional<Matrix> matrix() const;
    std::optional<ColorTransform> colorTransform() const;
    std::optional<uint16_t> ratio() const;
    // Every field absent when the tag carried none of them.
    const PlaceObjectExtras& extras() const;
    bool hasExtras() const { return m_extras.pointer != nullptr; }
    // The matrix and colour transform as kept, for storing them elsewhere
    // without a trip through floating point; null when absent.
    const FixedMatrix* fixedMatrix() const { return m_hasMatrix ? &m_matrix : nullptr; }
    const FixedColorTransform* fixedColorTransform() const
    {
        return m_hasColorTransform ? &m_colorTransform : nullptr;
    }

    void setCharacterId(uint16_t id);
    // Kept in MATRIX's and CXFORM's fixed point (see FixedRecords.h).
    void setMatrix(const Matrix& matrix);
    void setColorTransform(const ColorTransform& transform);
    void setFixedMatrix(const FixedMatrix& matrix);
    void setFixedColorTransform(const FixedColorTransform& transform);
    void setRatio(uint16_t ratio);
    PlaceObjectExtras& editExtras();

    uint16_t depth = 0;
    uint8_t version : 2 = 1; // 1, 2 or 3
    bool move : 1 = false; // PlaceFlagMove: modify (or replace) what is at depth

private:
    bool m_hasCharacter : 1 = false;
    bool m_hasMatrix : 1 = false;
    bool m_hasColorTransform : 1 = false;
    bool m_hasRatio : 1 = false;
    uint16_t m_characterId = 0;
    uint16_t m_ratio = 0;
    FixedMatrix m_matrix;
    FixedColorTransform m_colorTransform;

    // Owns the extras and copies them with the record, so that a PlaceObject
    // copies and moves as a plain value.
    class OwnedExtras {
    public:
        OwnedExtras() = default;
        OwnedExtras(const OwnedExtras& other);
        OwnedExtras& operator=(const OwnedExtras& other);
        OwnedExtras(OwnedExtras&&) noexcept = default;
        OwnedExtras& operator=(OwnedExtras&&) noexcept = default;
        ~OwnedExtras() = default;

        std::unique_ptr<PlaceObjectExtras> pointer;
    };
    OwnedExtras m_extras;
};

} // namespace swf
