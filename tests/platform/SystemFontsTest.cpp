#include "platform/SystemFonts.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

// The windows are laid out for Tahoma 8.25 pt; with fonts-wine installed the
// programs get the real face, Cyrillic included.
TEST(SystemFonts, TahomaIsAvailableWithCyrillic)
{
    ASSERT_TRUE(platform::registerSystemFonts());
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Tahoma"));
    EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0x0416))); // Ж
}
