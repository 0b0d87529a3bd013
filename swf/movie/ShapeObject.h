#pragma once

#include "swf/format/ShapeDefinition.h"
#include "swf/movie/DisplayObject.h"

#include <memory>

namespace swf {

class ShapeObject final : public DisplayObject {
public:
    explicit ShapeObject(std::shared_ptr<const ShapeDefinition> definition)
        : DisplayObject(Kind::Shape), m_definition(std::move(definition))
    {
    }
    const ShapeDefinition& definition() const { return *m_definition; }
    const std::shared_ptr<const ShapeDefinition>& definitionPtr() const { return m_definition; }

private:
    std::shared_ptr<const ShapeDefinition> m_definition;
};

} // namespace swf
