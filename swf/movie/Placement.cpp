#include "swf/movie/Placement.h"

namespace swf {

PlacementMap placementsOf(const DisplayList& list)
{
    PlacementMap placements;
    for (const auto& [depth, object] : list.objects()) {
        placements.emplace_hint(placements.end(), depth,
            Placement { { static_cast<const PlacedProperties&>(*object) }, object->characterId, object->placedAtFrame, nullptr });
    }
    return placements;
}

namespace {

// The fields a PlaceObject carries replace those of the placement; absent
// ones are kept (PlaceFlagMove) or take their defaults (a new placement).
void applyFields(Placement& placement, const PlaceObject& tag)
{
    if (auto matrix = tag.matrix())
        placement.matrix = *matrix;
    if (auto transform = tag.colorTransform())
        placement.colorTransform = *transform;
    if (auto ratio = tag.ratio())
        placement.ratio = ratio;
    const PlaceObjectExtras& extras = tag.extras();
    if (extras.name)
        placement.name = *extras.name;
    if (extras.clipDepth)
        placement.clipDepth = *extras.clipDepth;
    if (extras.blendMode)
        placement.blendMode = extras.blendMode;
}

} // namespace

void applyPlaceObject(PlacementMap& placements, const PlaceObject& tag, uint32_t frame)
{
    auto existing = placements.find(tag.depth);
    const std::optional<uint16_t> characterId = tag.characterId();
    if (tag.move && existing != placements.end()) {
        Placement& placement = existing->second;
        // PlaceFlagMove with a character replaces what stands at the depth;
        // the new character keeps the old matrix and colour transform unless
        // the tag gives them. Naming the same character again is a move.
        if (characterId && *characterId != placement.characterId) {
            placement.characterId = *characterId;
            placement.placedAtFrame = frame;
            placement.clipEvents = tag.extras().clipEvents;
        }
        applyFields(placement, tag);
        return;
    }
    // A move of an empty depth has nothing to move; with a character it
    // places one, as does a plain placement (which replaces any occupant).
    if (!characterId)
        return;
    Placement placement;
    placement.characterId = *characterId;
    placement.placedAtFrame = frame;
    placement.clipEvents = tag.extras().clipEvents;
    applyFields(placement, tag);
    placements.insert_or_assign(tag.depth, std::move(placement));
}

void applyRemoveObject(PlacementMap& placements, const RemoveObject& tag)
{
    // RemoveObject (version 1) also names the character; the depth alone
    // identifies the instance, as there is at most one per depth.
    placements.erase(tag.depth);
}

bool applyPlacement(DisplayObject& object, const Placement& placement)
{
    PlacedProperties& properties = object;
    if (properties == placement)
        return false;
    properties = placement;
    return true;
}

} // namespace swf
