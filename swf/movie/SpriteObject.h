#pragma once

#include "swf/format/Movie.h"
#include "swf/movie/DisplayList.h"
#include "swf/movie/DisplayObject.h"

#include <memory>

namespace swf {

// An instance of a sprite, or the main timeline itself: it plays its own
// frames and owns the display list they build.
class SpriteObject final : public DisplayObject {
public:
    explicit SpriteObject(std::shared_ptr<const SpriteDefinition> definition)
        : DisplayObject(Kind::Sprite), m_definition(std::move(definition))
    {
    }

    const DisplayList& displayList() const { return m_displayList; }
    DisplayList& displayList() { return m_displayList; }

private:
    std::shared_ptr<const SpriteDefinition> m_definition;
    DisplayList m_displayList;
};

} // namespace swf
