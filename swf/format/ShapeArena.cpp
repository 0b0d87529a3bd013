#include "swf/format/ShapeArena.h"

#include <utility>

namespace swf {

std::shared_ptr<const ShapeDefinition> ShapeArena::add(ShapeDefinition shape)
{
    if (!m_block || m_block->size() == blockSize) {
        m_block = std::make_shared<std::vector<ShapeDefinition>>();
        m_block->reserve(blockSize);
    }
    m_block->push_back(std::move(shape));
    return std::shared_ptr<const ShapeDefinition>(m_block, &m_block->back());
}

} // namespace swf
