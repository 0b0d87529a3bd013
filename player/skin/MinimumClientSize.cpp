#include "player/skin/MinimumClientSize.h"

#include <algorithm>

namespace vantor {

ClientSize MinimumClientSize(const SkinExtent& skin, bool controlsShown, bool sidebarShown)
{
    int64_t width = int64_t(skin.leftPiece) + skin.middlePiece + skin.rightPiece;
    int64_t height = controlsShown ? skin.bar : 0;
    if (sidebarShown) {
        width += skin.sidebarWidth;
        height = std::max<int64_t>(height, skin.sidebarEnds);
    }
    return { std::max<int64_t>(width, 1), std::max<int64_t>(height, 1) };
}

} // namespace vantor
