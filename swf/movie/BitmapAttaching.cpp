#include "swf/movie/MovieInstance.h"

namespace swf {

BitmapObject* MovieInstance::attachBitmap(SpriteObject& parent, std::shared_ptr<const BitmapSurface> surface,
    uint16_t depth, bool smoothing)
{
    if (!surface || m_creationBudget == 0 || *m_liveObjects >= maxLiveObjects)
        return nullptr;
    auto bitmap = std::make_unique<BitmapObject>(std::move(surface), smoothing);
    bitmap->depth = depth;
    bitmap->placedAtFrame = parent.currentFrame();
    bitmap->liveCount = LiveCount(m_liveObjects);
    --m_creationBudget;
    auto& objects = parent.displayList().objects();
    if (auto occupant = objects.find(depth); occupant != objects.end()) {
        discard(std::move(occupant->second));
        objects.erase(occupant);
    }
    auto* attached = static_cast<BitmapObject*>(objects.emplace(depth, std::move(bitmap)).first->second.get());
    markChanged();
    return attached;
}

} // namespace swf
