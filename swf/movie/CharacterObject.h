#pragma once

#include "swf/movie/DisplayObject.h"

#include <memory>

namespace swf {

// An instance that shows one shared definition as it is: the definition
// never changes, what differs between instances is their placement.
template <DisplayObject::Kind K, typename Definition>
class CharacterObject : public DisplayObject {
public:
    static constexpr Kind kindOf = K;

    explicit CharacterObject(std::shared_ptr<const Definition> definition)
        : DisplayObject(K), m_definition(std::move(definition))
    {
    }
    const Definition& definition() const { return *m_definition; }
    const std::shared_ptr<const Definition>& definitionPtr() const { return m_definition; }

protected:
    // For instances whose settings scripts change: they take a copy of
    // their own so that other instances keep the shared one.
    void replaceDefinition(std::shared_ptr<const Definition> definition) { m_definition = std::move(definition); }

private:
    std::shared_ptr<const Definition> m_definition;
};

} // namespace swf
