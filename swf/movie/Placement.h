#pragma once

#include "swf/format/ControlTags.h"
#include "swf/format/Records.h"
#include "swf/movie/DisplayList.h"

#include <cstdint>
#include <map>

namespace swf {

// What a timeline's tags say should stand at one depth, before any instance
// exists for it. Going to a frame replays PlaceObject and RemoveObject tags on
// these records and only then creates, keeps or drops the real instances.
struct Placement : PlacedProperties {
    uint16_t characterId = 0;
    uint32_t placedAtFrame = 0;
    // The clip actions of the PlaceObject that placed the character.
    std::shared_ptr<const ClipEventHandlers> clipEvents = {};
};

using PlacementMap = std::map<uint16_t, Placement>;

// The placements the instances on a list stand for.
PlacementMap placementsOf(const DisplayList& list);

// PlaceObject, PlaceObject2 and PlaceObject3 as read in frame `frame`.
void applyPlaceObject(PlacementMap& placements, const PlaceObject& tag, uint32_t frame);
void applyRemoveObject(PlacementMap& placements, const RemoveObject& tag);

// Copies a placement's properties onto an instance; true when one changed.
bool applyPlacement(DisplayObject& object, const Placement& placement);

} // namespace swf
