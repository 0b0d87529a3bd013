#pragma once

namespace swf {

// Sprites nested deeper than this are not drawn: the display list is built
// from the file, and a tree this deep would only exhaust the stack.
inline constexpr int maxSpriteNesting = 256;

} // namespace swf
