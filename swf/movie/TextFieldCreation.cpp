// Text fields that scripts make and remove.
#include "swf/movie/EditTextObject.h"
#include "swf/movie/MovieInstance.h"

namespace swf {

EditTextObject* MovieInstance::createTextField(SpriteObject& parent, const std::string& name, uint16_t depth,
    const Rect& bounds)
{
    if (m_creationBudget == 0 || *m_liveObjects >= maxLiveObjects)
        return nullptr;
    // Flash's defaults for a created field: a device font, 12-pixel black
    // text, one line, no border.
    auto definition = std::make_shared<EditTextDefinition>();
    definition->movieVersion = version();
    definition->bounds = bounds;
    definition->textColor = Rgba { 0, 0, 0, 255 };
    definition->readOnly = true;
    auto field = std::make_unique<EditTextObject>(std::move(definition));
    field->library = sharedMovieOf(parent);
    field->name = name;
    field->depth = depth;
    field->placedAtFrame = parent.currentFrame();
    field->liveCount = LiveCount(m_liveObjects);
    --m_creationBudget;
    auto& objects = parent.displayList().objects();
    if (auto occupant = objects.find(depth); occupant != objects.end()) {
        discard(std::move(occupant->second));
        objects.erase(occupant);
    }
    auto* created = static_cast<EditTextObject*>(objects.emplace(depth, std::move(field)).first->second.get());
    markChanged();
    return created;
}

bool MovieInstance::removeTextField(SpriteObject& parent, EditTextObject& field)
{
    if (field.depth < scriptDepths)
        return false;
    auto& objects = parent.displayList().objects();
    auto it = objects.find(field.depth);
    if (it == objects.end() || it->second.get() != &field)
        return false;
    objects.erase(it);
    markChanged();
    return true;
}

} // namespace swf
