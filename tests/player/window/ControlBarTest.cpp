/*
 * Tests ControlBar alone on a bare QWidget with a recording control and two plain actions: how it
 * places its pieces from a skin's picture sizes, and how it reads and applies its share of a
 * PlayerLayout.
 */
#include "player/window/ControlBar.h"

#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "player/skin/PlayerLayout.h"
#include "player/skin/Skin.h"
#include "tests/player/support/RecordingFlashControl.h"

#include <QAction>
#include <QWidget>

#include <gtest/gtest.h>

using namespace vantor;

namespace {

// The bar alone on a bare client area, without the window around it.
class ControlBarTest : public ::testing::Test {
protected:
    QWidget client;
    test::RecordingFlashControl control;
    QAction ffwd { QStringLiteral("ffwd") };
    QAction rwd { QStringLiteral("rwd") };
    // Declared last, so the client, control and actions it is given exist before it is built and
    // outlive it.
    ControlBar bar { client, control, ffwd, rwd };

    platform::Image& piece(skin::SkinPiece which) { return *bar.piece(which); }
};

skin::PiecePicture sized(int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(Qt::gray);
    return { picture, QSize(width, height) };
}

} // namespace

TEST_F(ControlBarTest, PlacesItsPiecesFromTheSkinsPictures)
{
    skin::Skin skin;
    skin[skin::SkinPiece::Left] = sized(120, 70);
    skin[skin::SkinPiece::Middle] = sized(90, 40);
    skin[skin::SkinPiece::Right] = sized(30, 40);
    skin[skin::SkinPiece::Bar] = sized(5, 9);
    // A sidebar piece is not the bar's to show.
    skin[skin::SkinPiece::Top] = sized(64, 16);
    // The bar has no Top piece at all, so the lookup gives null even before a skin is shown.
    EXPECT_EQ(bar.piece(skin::SkinPiece::Top), nullptr);

    bar.showSkin(skin);
    bar.placePieces();
    const BarExtent extent = bar.extent();
    // The height follows Left's 70 rows, not the 40 of Middle and Right.
    EXPECT_EQ(extent.height, 70);
    EXPECT_EQ(extent.leftWidth, 120);
    EXPECT_EQ(extent.rightWidth, 30);
    EXPECT_EQ(bar.panel().height(), 70);
    // Middle starts where Left ends: x = 120.
    EXPECT_EQ(piece(skin::SkinPiece::Middle).x(), 120);
    EXPECT_EQ(bar.timeLabel().pos(), QPoint(118, 12));
    // Bar keeps its picture's 9-pixel height and starts at width 0.
    EXPECT_EQ(piece(skin::SkinPiece::Bar).geometry(), QRect(118, 13, 0, 9));
    // The status line sits 16 pixels above the bottom: 70 - 16 = 54.
    EXPECT_EQ(bar.statusLabel().y(), 70 - 16);
    EXPECT_EQ(piece(skin::SkinPiece::Play).pos(), QPoint(9, 14));
    EXPECT_EQ(piece(skin::SkinPiece::Stop).pos(), QPoint(51, 13));
    EXPECT_EQ(piece(skin::SkinPiece::Rewind).pos(), QPoint(100, 8));
    EXPECT_EQ(piece(skin::SkinPiece::FastForward).y(), 8);
}

TEST_F(ControlBarTest, TakesItsShareOfALayoutAndAlignsTheStatusOnlyWhenShown)
{
    bar.SetStatus(QStringLiteral("Готово"));
    PlayerLayout layout;
    bar.readLayout(layout);
    layout.controls = QRect(0, 300, 500, 64);
    layout.middleWidth = 328;
    layout.rightLeft = 462;
    layout.fastForwardLeft = 475;
    layout.timeWidth = 332;

    const int statusLeft = bar.statusLabel().x();
    bar.applyLayout(layout, false);
    // Without showing, the status label keeps its place.
    EXPECT_EQ(bar.statusLabel().x(), statusLeft);
    PlayerLayout shown;
    bar.readLayout(shown);
    EXPECT_EQ(shown.controls, layout.controls);
    EXPECT_EQ(shown.middleWidth, 328);
    EXPECT_EQ(shown.rightLeft, 462);
    EXPECT_EQ(shown.fastForwardLeft, 475);
    EXPECT_EQ(shown.timeWidth, 332);

    bar.applyLayout(layout, true);
    // When shown, the status ends 8 pixels short of the 500-pixel controls width, at 492.
    EXPECT_EQ(bar.statusLabel().x() + bar.statusLabel().width(), 500 - 8);
}
