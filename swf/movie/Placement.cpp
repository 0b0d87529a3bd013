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
    if (tag.matrix)
        placement.matrix = *tag.matrix;
    if (tag.colorTransform)
        placement.colorTransform = *tag.colorTransform;
    if (tag.ratio)
        placement.ratio = tag.ratio;
    if (tag.name)
        placement.name = *tag.name;
    if (tag.clipDepth)
        placement.clipDepth = *tag.clipDepth;
    if (tag.blendMode)
        placement.blendMode = tag.blendMode;
}

} // namespace

void applyPlaceObject(PlacementMap& placements, const PlaceObject& tag, uint32_t frame)
{
    auto existing = placements.find(tag.depth);
    if (tag.move && existing != placements.end()) {
        Placement& placement = existing->second;
        // PlaceFlagMove with a character replaces what stands at the depth;
        // the new character keeps the old matrix and colour transform unless
        // the tag gives them. Naming the same character again is a move.
        if (tag.characterId && *tag.characterId != placement.characterId) {
            placement.characterId = *tag.characterId;
            placement.placedAtFrame = frame;
            placement.clipEvents = tag.clipEvents;
        }
        applyFields(placement, tag);
        return;
    }
    // A move of an empty depth has nothing to move; with a character it
    // places one, as does a plain placement (which replaces any occupant).
    if (!tag.characterId)
        return;
    Placement placement;
    placement.characterId = *tag.characterId;
    placement.placedAtFrame = frame;
    placement.clipEvents = tag.clipEvents;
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
