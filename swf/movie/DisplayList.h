#pragma once

#include "swf/movie/DisplayObject.h"

#include <cstdint>
#include <map>
#include <memory>

namespace swf {

// The instances of one timeline, ordered by depth (lowest drawn first).
class DisplayList {
public:
    using Container = std::map<uint16_t, std::unique_ptr<DisplayObject>>;

    const Container& objects() const { return m_objects; }
    Container& objects() { return m_objects; }

    DisplayObject* at(uint16_t depth) const
    {
        auto it = m_objects.find(depth);
        return it == m_objects.end() ? nullptr : it->second.get();
    }

private:
    Container m_objects;
};

} // namespace swf
