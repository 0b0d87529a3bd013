/*
 * Records a path as authored, in absolute twips. select() and newStyles() only stage values, and
 * the next moveTo, lineTo or curveTo folds them into one StyleChange record, so staging with no
 * move or edge after it records nothing. Each move and edge also grows the bounds.
 */
#include "tools/swfbuilder/ShapePath.h"

#include <algorithm>

namespace swfbuilder {

void ShapePath::select(uint16_t fill0, uint16_t fill1, uint16_t line)
{
    m_pendingFill0 = fill0;
    m_pendingFill1 = fill1;
    m_pendingLine = line;
}

void ShapePath::newStyles(int group)
{
    m_pendingGroup = group;
}

void ShapePath::flushStyleChange(bool withMove, int32_t x, int32_t y)
{
    // With no move, no staged style and no staged group, there is nothing to record.
    const bool pendingStyles = m_pendingFill0 || m_pendingFill1 || m_pendingLine;
    if (!withMove && !pendingStyles && m_pendingGroup < 0)
        return;
    Record record;
    record.hasMove = withMove;
    record.x = x;
    record.y = y;
    // Exchanging clears the staged values, so each one is written once.
    record.fill0 = std::exchange(m_pendingFill0, std::nullopt);
    record.fill1 = std::exchange(m_pendingFill1, std::nullopt);
    record.line = std::exchange(m_pendingLine, std::nullopt);
    record.newGroup = std::exchange(m_pendingGroup, -1);
    m_records.push_back(record);
}

void ShapePath::includePoint(int32_t x, int32_t y)
{
    if (!m_hasPoints) {
        m_bounds = { x, x, y, y };
        m_hasPoints = true;
        return;
    }
    m_bounds.xMin = std::min(m_bounds.xMin, x);
    m_bounds.xMax = std::max(m_bounds.xMax, x);
    m_bounds.yMin = std::min(m_bounds.yMin, y);
    m_bounds.yMax = std::max(m_bounds.yMax, y);
}

void ShapePath::moveTo(int32_t x, int32_t y)
{
    flushStyleChange(true, x, y);
    m_penX = x;
    m_penY = y;
    includePoint(x, y);
}

void ShapePath::lineTo(int32_t x, int32_t y)
{
    flushStyleChange(false, 0, 0);
    Record record;
    record.kind = Record::Kind::Straight;
    record.x = x;
    record.y = y;
    m_records.push_back(record);
    // The pen start is included so that an edge drawn before any moveTo also counts its start at
    // the origin.
    includePoint(m_penX, m_penY);
    includePoint(x, y);
    m_penX = x;
    m_penY = y;
}

void ShapePath::curveTo(int32_t controlX, int32_t controlY, int32_t x, int32_t y)
{
    flushStyleChange(false, 0, 0);
    Record record;
    record.kind = Record::Kind::Curve;
    record.controlX = controlX;
    record.controlY = controlY;
    record.x = x;
    record.y = y;
    m_records.push_back(record);
    includePoint(m_penX, m_penY);
    // The control point is included, so the bounds cover the control hull and may be larger than
    // the drawn curve.
    includePoint(controlX, controlY);
    includePoint(x, y);
    m_penX = x;
    m_penY = y;
}

} // namespace swfbuilder
