#pragma once

#include "swf/format/ControlTags.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

namespace swf {

// The control tags of one frame, in file order. A long movie holds hundreds
// of thousands of them, nearly all plain moves and removals, which as
// ControlTag values would take 64 bytes each; here those are packed into a
// few bytes (the fields they carry, as variable-length integers) and decoded
// as they are walked. Tags that own data (actions, sounds, the rare fields of
// a placement) are kept whole, so that what they point to is shared, and a
// reference to one of them stays valid as long as the list.
class ControlTagList {
public:
    // Walks the tags, decoding each packed one into a value it holds: the
    // reference it gives lasts until it moves on.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = ControlTag;
        using difference_type = std::ptrdiff_t;
        using pointer = const ControlTag*;
        using reference = const ControlTag&;

        Iterator() = default;
        const ControlTag& operator*() const { return m_kept ? *m_kept : m_decoded; }
        const ControlTag* operator->() const { return &**this; }
        Iterator& operator++();
        Iterator operator++(int);
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_index == b.m_index; }

    private:
        friend class ControlTagList;
        Iterator(const ControlTagList& list, size_t index);
        void decode();

        const ControlTagList* m_list = nullptr;
        size_t m_index = 0;
        size_t m_offset = 0; // of the next tag's entry
        size_t m_nextKept = 0;
        const ControlTag* m_kept = nullptr;
        ControlTag m_decoded;
    };

    void push_back(ControlTag tag);
    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, m_count); }
    // The tag at `index`, decoded by walking from the first (for tests and
    // tools; players walk the list).
    ControlTag at(size_t index) const;
    // The tags kept whole, in order: all but PlaceObject without extras,
    // RemoveObject and SetBackgroundColor. References to them last as long
    // as the list.
    std::span<const ControlTag> kept() const { return m_kept; }

    // The tags in room of exactly their size, leaving this list empty with
    // its room kept for the next frame.
    ControlTagList takeExact();
    // The heap bytes the list holds (what kept tags point to aside).
    size_t heapBytes() const;

private:
    std::vector<uint8_t> m_packed;
    std::vector<ControlTag> m_kept;
    uint32_t m_count = 0;
};

} // namespace swf
