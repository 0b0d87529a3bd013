#include "swf/format/ControlTagList.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace swf {

namespace {

// The first byte of an entry: a placement's flags below 0x80, else one of
// these.
enum Entry : uint8_t {
    RemoveEntry = 0x80,
    RemoveWithCharacterEntry = 0x81,
    BackgroundEntry = 0x82,
    KeptEntry = 0x83, // the next of the kept tags
};
constexpr uint8_t hasCharacterBit = 0x01;
constexpr uint8_t hasMatrixBit = 0x02;
constexpr uint8_t hasColorTransformBit = 0x04;
constexpr uint8_t hasRatioBit = 0x08;
constexpr uint8_t moveBit = 0x10;
constexpr int versionShift = 5; // two bits

// A matrix or colour transform is stored as a mask of the fields that differ
// from the identity, then those differences: a plain move keeps only its
// translation.
constexpr std::array<int64_t, 6> identityMatrix { 1 << 16, 0, 0, 1 << 16, 0, 0 };
constexpr std::array<int64_t, 8> identityColorTransform { 256, 256, 256, 256, 0, 0, 0, 0 };

void putUnsigned(std::vector<uint8_t>& out, uint64_t value)
{
    while (value >= 0x80) {
        out.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<uint8_t>(value));
}

// Zigzag, so that small negative values stay short too.
void putSigned(std::vector<uint8_t>& out, int64_t value)
{
    putUnsigned(out, (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
}

template <size_t N>
void putFields(std::vector<uint8_t>& out, const std::array<int64_t, N>& fields, const std::array<int64_t, N>& identity)
{
    uint8_t mask = 0;
    for (size_t i = 0; i < N; ++i) {
        if (fields[i] != identity[i])
            mask |= static_cast<uint8_t>(1u << i);
    }
    out.push_back(mask);
    for (size_t i = 0; i < N; ++i) {
        if (mask & (1u << i))
            putSigned(out, fields[i] - identity[i]);
    }
}

// Reads entries the list wrote itself; past the end (which only a fault in
// the writer could reach) it reads zeros rather than beyond.
class Unpacker {
public:
    Unpacker(const std::vector<uint8_t>& bytes, size_t& offset)
        : m_bytes(bytes)
        , m_offset(offset)
    {
    }

    uint8_t byte() { return m_offset < m_bytes.size() ? m_bytes[m_offset++] : 0; }

    uint64_t unsignedValue()
    {
        uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t next = byte();
            value |= static_cast<uint64_t>(next & 0x7F) << shift;
            if (!(next & 0x80))
                break;
        }
        return value;
    }

    int64_t signedValue()
    {
        uint64_t value = unsignedValue();
        return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1);
    }

    template <size_t N>
    std::array<int64_t, N> fields(const std::array<int64_t, N>& identity)
    {
        std::array<int64_t, N> values = identity;
        uint8_t mask = byte();
        for (size_t i = 0; i < N; ++i) {
            if (mask & (1u << i))
                values[i] += signedValue();
        }
        return values;
    }

private:
    const std::vector<uint8_t>& m_bytes;
    size_t& m_offset;
};

void packPlacement(std::vector<uint8_t>& out, const PlaceObject& place)
{
    const auto characterId = place.characterId();
    const auto ratio = place.ratio();
    const FixedMatrix* matrix = place.fixedMatrix();
    const FixedColorTransform* transform = place.fixedColorTransform();
    uint8_t flags = static_cast<uint8_t>(place.version << versionShift);
    flags |= characterId ? hasCharacterBit : 0;
    flags |= matrix ? hasMatrixBit : 0;
    flags |= transform ? hasColorTransformBit : 0;
    flags |= ratio ? hasRatioBit : 0;
    flags |= place.move ? moveBit : 0;
    out.push_back(flags);
    putUnsigned(out, place.depth);
    if (characterId)
        putUnsigned(out, *characterId);
    if (matrix) {
        putFields<6>(out, { matrix->a, matrix->b, matrix->c, matrix->d, matrix->tx, matrix->ty }, identityMatrix);
    }
    if (transform) {
        const FixedColorTransform& t = *transform;
        putFields<8>(out, { t.rMul, t.gMul, t.bMul, t.aMul, t.rAdd, t.gAdd, t.bAdd, t.aAdd }, identityColorTransform);
    }
    if (ratio)
        putUnsigned(out, *ratio);
}

PlaceObject unpackPlacement(Unpacker& in, uint8_t flags)
{
    PlaceObject place;
    place.version = (flags >> versionShift) & 3;
    place.move = flags & moveBit;
    place.depth = static_cast<uint16_t>(in.unsignedValue());
    if (flags & hasCharacterBit)
        place.setCharacterId(static_cast<uint16_t>(in.unsignedValue()));
    if (flags & hasMatrixBit) {
        // Every value came from these fields' own types, so the casts are exact.
        auto m = in.fields(identityMatrix);
        place.setFixedMatrix({ static_cast<int32_t>(m[0]), static_cast<int32_t>(m[1]), static_cast<int32_t>(m[2]),
            static_cast<int32_t>(m[3]), static_cast<int32_t>(m[4]), static_cast<int32_t>(m[5]) });
    }
    if (flags & hasColorTransformBit) {
        auto t = in.fields(identityColorTransform);
        FixedColorTransform transform;
        int16_t* fields[] = { &transform.rMul, &transform.gMul, &transform.bMul, &transform.aMul, &transform.rAdd,
            &transform.gAdd, &transform.bAdd, &transform.aAdd };
        for (size_t i = 0; i < t.size(); ++i)
            *fields[i] = static_cast<int16_t>(t[i]);
        place.setFixedColorTransform(transform);
    }
    if (flags & hasRatioBit)
        place.setRatio(static_cast<uint16_t>(in.unsignedValue()));
    return place;
}

} // namespace

void ControlTagList::push_back(ControlTag tag)
{
    ++m_count;
    if (const auto* place = std::get_if<PlaceObject>(&tag); place && !place->hasExtras()) {
        packPlacement(m_packed, *place);
    } else if (const auto* remove = std::get_if<RemoveObject>(&tag)) {
        m_packed.push_back(remove->characterId ? RemoveWithCharacterEntry : RemoveEntry);
        putUnsigned(m_packed, remove->depth);
        if (remove->characterId)
            putUnsigned(m_packed, *remove->characterId);
    } else if (const auto* background = std::get_if<SetBackgroundColor>(&tag)) {
        const Rgba& color = background->color;
        m_packed.insert(m_packed.end(), { BackgroundEntry, color.r, color.g, color.b, color.a });
    } else {
        m_packed.push_back(KeptEntry);
        m_kept.push_back(std::move(tag));
    }
}

ControlTag ControlTagList::at(size_t index) const
{
    if (index >= m_count)
        throw std::out_of_range("ControlTagList::at");
    Iterator it = begin();
    for (size_t i = 0; i < index; ++i)
        ++it;
    return *it;
}

ControlTagList ControlTagList::takeExact()
{
    ControlTagList exact;
    exact.m_packed.assign(m_packed.begin(), m_packed.end());
    exact.m_kept.assign(std::make_move_iterator(m_kept.begin()), std::make_move_iterator(m_kept.end()));
    exact.m_count = m_count;
    m_packed.clear();
    m_kept.clear();
    m_count = 0;
    return exact;
}

size_t ControlTagList::heapBytes() const
{
    return m_packed.capacity() + m_kept.capacity() * sizeof(ControlTag);
}

ControlTagList::Iterator::Iterator(const ControlTagList& list, size_t index)
    : m_list(&list)
    , m_index(index)
{
    if (m_index < m_list->m_count)
        decode();
}

ControlTagList::Iterator& ControlTagList::Iterator::operator++()
{
    ++m_index;
    if (m_index < m_list->m_count)
        decode();
    return *this;
}

ControlTagList::Iterator ControlTagList::Iterator::operator++(int)
{
    Iterator before = *this;
    ++*this;
    return before;
}

void ControlTagList::Iterator::decode()
{
    Unpacker in(m_list->m_packed, m_offset);
    const uint8_t first = in.byte();
    m_kept = nullptr;
    switch (first) {
    case KeptEntry:
        // push_back keeps one tag with each such entry.
        m_kept = &m_list->m_kept[m_nextKept++];
        return;
    case BackgroundEntry: {
        Rgba color;
        color.r = in.byte();
        color.g = in.byte();
        color.b = in.byte();
        color.a = in.byte();
        m_decoded = SetBackgroundColor { color };
        return;
    }
    case RemoveEntry:
    case RemoveWithCharacterEntry: {
        RemoveObject remove;
        remove.depth = static_cast<uint16_t>(in.unsignedValue());
        if (first == RemoveWithCharacterEntry)
            remove.characterId = static_cast<uint16_t>(in.unsignedValue());
        m_decoded = remove;
        return;
    }
    default:
        m_decoded = unpackPlacement(in, first);
        return;
    }
}

} // namespace swf
