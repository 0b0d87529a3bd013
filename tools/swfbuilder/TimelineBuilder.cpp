/*
 * Writes a timeline's control tags into m_tags for both the movie and sprite builders, each call
 * returning the derived builder so calls chain. Every placement variant goes through placeTag,
 * which picks PlaceObject2 or PlaceObject3, and every call but showFrame ends in rawTag, which
 * keeps the frame bookkeeping: m_shownFrames counts ShowFrames and m_pendingTags marks tags
 * written since the last one. finishedTags and declaredFrameCount read the same bookkeeping, so
 * the closing ShowFrame and the reported frame count agree.
 */
#include "tools/swfbuilder/TimelineBuilder.h"

#include "tools/swfbuilder/ByteWriter.h"
#include "tools/swfbuilder/MovieBuilder.h"
#include "tools/swfbuilder/TagWriter.h"

namespace swfbuilder {

Placement Placement::at(double x, double y)
{
    Placement placement;
    // Identity scale and rotation; only the translation is set, converted from pixels by twips().
    placement.matrix = swf::Matrix { 1, 0, 0, 1, static_cast<double>(twips(x)), static_cast<double>(twips(y)) };
    return placement;
}

bool Placement::needsPlaceObject3() const
{
    return blendMode || !filters.empty() || className || cacheAsBitmap;
}

template <typename Self>
Self& TimelineBuilder<Self>::placeTag(bool forceVersion3, std::optional<uint16_t> characterId, uint16_t depth,
    bool move, const Placement& p)
{
    // forceVersion3 lets placeObject3 write the longer tag even when no PlaceObject3-only field is
    // set.
    bool version3 = forceVersion3 || p.needsPlaceObject3();
    ByteWriter body;
    // PlaceObject2 flags, most significant first: ClipActions, ClipDepth,
    // Name, Ratio, ColorTransform, Matrix, Character, Move.
    body.ub(!p.clipActions.empty(), 1);
    body.ub(p.clipDepth.has_value(), 1);
    body.ub(p.name.has_value(), 1);
    body.ub(p.ratio.has_value(), 1);
    body.ub(p.colorTransform.has_value(), 1);
    body.ub(p.matrix.has_value(), 1);
    body.ub(characterId.has_value(), 1);
    body.ub(move, 1);
    if (version3) {
        // Reserved, OpaqueBackground, Visible, Image, ClassName,
        // CacheAsBitmap, BlendMode, FilterList.
        body.ub(0, 4);
        body.ub(p.className.has_value(), 1);
        body.ub(p.cacheAsBitmap.has_value(), 1);
        body.ub(p.blendMode.has_value(), 1);
        body.ub(!p.filters.empty(), 1);
    }
    // Fields follow the format's order, not the flag order: depth, class name, character, matrix,
    // colour transform, ratio, name, clip depth, then the version 3 extras and clip actions.
    body.u16(depth);
    if (version3 && p.className)
        body.string(*p.className);
    if (characterId)
        body.u16(*characterId);
    if (p.matrix)
        body.matrix(*p.matrix);
    if (p.colorTransform)
        body.colorTransform(*p.colorTransform, true);
    if (p.ratio)
        body.u16(*p.ratio);
    if (p.name)
        body.string(*p.name);
    if (p.clipDepth)
        body.u16(*p.clipDepth);
    if (version3) {
        // The filter bytes are appended raw with no count prefix, so the caller's bytes must
        // already form a whole FILTERLIST.
        body.bytes(p.filters);
        if (p.blendMode)
            body.u8(*p.blendMode);
        if (p.cacheAsBitmap)
            body.u8(*p.cacheAsBitmap ? 1 : 0);
    }
    body.bytes(p.clipActions);
    return rawTag(version3 ? tag::PlaceObject3 : tag::PlaceObject2, body.data());
}

template <typename Self>
Self& TimelineBuilder<Self>::place(uint16_t characterId, uint16_t depth, const Placement& placement)
{
    return placeTag(false, characterId, depth, false, placement);
}

template <typename Self>
Self& TimelineBuilder<Self>::move(uint16_t depth, const Placement& placement)
{
    // Move without a character changes whatever already sits at the depth; replace sets both flags
    // to swap the character there.
    return placeTag(false, std::nullopt, depth, true, placement);
}

template <typename Self>
Self& TimelineBuilder<Self>::replace(uint16_t characterId, uint16_t depth, const Placement& placement)
{
    return placeTag(false, characterId, depth, true, placement);
}

template <typename Self>
Self& TimelineBuilder<Self>::placeObject3(
    std::optional<uint16_t> characterId, uint16_t depth, bool move, const Placement& placement)
{
    return placeTag(true, characterId, depth, move, placement);
}

template <typename Self>
Self& TimelineBuilder<Self>::placeObject1(uint16_t characterId, uint16_t depth, const swf::Matrix& matrix,
    std::optional<swf::ColorTransform> colorTransform)
{
    ByteWriter body;
    body.u16(characterId);
    body.u16(depth);
    body.matrix(matrix);
    if (colorTransform)
        body.colorTransform(*colorTransform, false);
    return rawTag(tag::PlaceObject, body.data());
}

template <typename Self>
Self& TimelineBuilder<Self>::remove(uint16_t depth)
{
    ByteWriter body;
    body.u16(depth);
    return rawTag(tag::RemoveObject2, body.data());
}

template <typename Self>
Self& TimelineBuilder<Self>::removeObject1(uint16_t characterId, uint16_t depth)
{
    ByteWriter body;
    body.u16(characterId);
    body.u16(depth);
    return rawTag(tag::RemoveObject, body.data());
}

template <typename Self>
Self& TimelineBuilder<Self>::showFrame(int count)
{
    for (int i = 0; i < count; ++i) {
        // Bypasses rawTag and updates the counters itself; showFrame(0) writes nothing yet still
        // clears m_pendingTags.
        appendTag(m_tags, tag::ShowFrame, {});
        ++m_shownFrames;
    }
    m_pendingTags = false;
    return self();
}

template <typename Self>
Self& TimelineBuilder<Self>::label(const std::string& name, bool namedAnchor)
{
    ByteWriter body;
    body.string(name);
    if (namedAnchor)
        body.u8(1);
    return rawTag(tag::FrameLabel, body.data());
}

template <typename Self>
Self& TimelineBuilder<Self>::doAction(const ActionBuilder& actions)
{
    return doAction(actions.bytes());
}

template <typename Self>
Self& TimelineBuilder<Self>::doAction(const std::vector<uint8_t>& actionBytes)
{
    return rawTag(tag::DoAction, actionBytes);
}

template <typename Self>
Self& TimelineBuilder<Self>::rawTag(uint16_t code, const std::vector<uint8_t>& body, bool forceLongHeader)
{
    appendTag(m_tags, code, body, forceLongHeader);
    // Counting a ShowFrame passed through rawTag keeps the frame count right for callers that
    // write it raw.
    if (code == tag::ShowFrame) {
        ++m_shownFrames;
        m_pendingTags = false;
    } else {
        m_pendingTags = true;
    }
    return self();
}

template <typename Self>
Self& TimelineBuilder<Self>::autoShowFrame(bool on)
{
    m_autoShowFrame = on;
    return self();
}

template <typename Self>
Self& TimelineBuilder<Self>::frameCount(uint16_t declared)
{
    m_declaredFrames = declared;
    return self();
}

template <typename Self>
std::vector<uint8_t> TimelineBuilder<Self>::finishedTags() const
{
    std::vector<uint8_t> tags = m_tags;
    // Adds a closing ShowFrame when tags follow the last one or none was shown, so an empty
    // timeline still has one frame; it works on a copy, so repeated calls give the same bytes.
    if (m_autoShowFrame && (m_pendingTags || m_shownFrames == 0))
        appendTag(tags, tag::ShowFrame, {});
    appendTag(tags, tag::End, {});
    return tags;
}

template <typename Self>
uint16_t TimelineBuilder<Self>::declaredFrameCount() const
{
    if (m_declaredFrames)
        return *m_declaredFrames;
    // Mirrors finishedTags: two ShowFrames then one place() give 3, while two ShowFrames alone
    // give 2.
    bool closing = m_autoShowFrame && (m_pendingTags || m_shownFrames == 0);
    return static_cast<uint16_t>(m_shownFrames + (closing ? 1 : 0));
}

std::vector<uint8_t> SpriteBuilder::tagBody(uint16_t id) const
{
    ByteWriter body;
    body.u16(id);
    // The header's FrameCount is taken from the same bookkeeping that decides the closing
    // ShowFrame in finishedTags.
    body.u16(declaredFrameCount());
    body.bytes(finishedTags());
    return body.take();
}

// The template's members are defined only in this file, so these explicit instantiations are the
// ones other files can link against.
template class TimelineBuilder<SpriteBuilder>;
template class TimelineBuilder<MovieBuilder>;

} // namespace swfbuilder
