/*
 * Checks MinimumClientSize for a skin's piece sizes and the bar and sidebar switches. The width
 * always fits the bar's pieces, the sidebar adds its width and raises the height to its pictures'
 * height, and neither side falls below 1, even for an empty skin.
 */
#include "player/skin/MinimumClientSize.h"

#include <gtest/gtest.h>

using namespace vantor;

TEST(MinimumClientSize, FitsTheShownPiecesAndNeverVanishes)
{
    // With these extents, 134 + 100 + 38 = 272 is the bar's width and 16 + 64 = 80 the sidebar's
    // minimum height.
    const SkinExtent classic { 134, 100, 38, 64, 64, 16 + 64 };
    const SkinExtent empty { 0, 0, 0, 0, 0, 0 };
    const struct {
        const char* name;
        SkinExtent skin;
        bool controls, sidebar;
        int64_t width, height;
    } cases[] = {
        { "bar", classic, true, false, 272, 64 },
        { "bar and sidebar", classic, true, true, 272 + 64, 80 },
        { "sidebar alone", classic, false, true, 272 + 64, 80 },
        // The bar's pieces still set the width: showing it again must fit.
        { "nothing shown", classic, false, false, 272, 1 },
        { "no pictures", empty, true, true, 1, 1 },
    };
    for (const auto& c : cases) {
        const ClientSize size = MinimumClientSize(c.skin, c.controls, c.sidebar);
        EXPECT_EQ(size.width, c.width) << c.name;
        EXPECT_EQ(size.height, c.height) << c.name;
    }
}
