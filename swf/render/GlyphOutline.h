#pragma once

#include "swf/format/FontDefinition.h"

#include <QPainterPath>

namespace swf {

// A glyph's outline in its font's EM units (y down, baseline at 0), as the
// area its one fill style covers. Static text and text fields scale it by
// their height over the font's EM square.
QPainterPath glyphOutline(const Glyph& glyph);

} // namespace swf
