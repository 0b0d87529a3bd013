/*
 * Exercises the transport: play, stop, fast-forward, rewind and loop, reached both through menu
 * items and through the skin's button pictures. Transport keeps WasPlaying, the playing state to
 * restore. It also keeps FastDir: 1 forward, -1 back, 0 off. The fast menu items act as mutually
 * exclusive switches, while the fast buttons hold their mode only while pressed. Each button shows
 * its pressed picture on press and its released picture on release. The tests use
 * distinctButtonPics so the shown picture can be read back as a number.
 */
#include "platform/forms/Image.h"
#include "tests/player/support/PlayerWindowFixture.h"

#include <QAction>

using namespace vantor;

namespace {

class TransportTest : public test::PlayerWindowFixture {
protected:
    QAction* ffwd() { return window().menu().mnuFFwd; }
    QAction* rwd() { return window().menu().mnuRwd; }
    Transport& transport() { return window().controlBar().transport(); }

    // Gives the eight button pictures distinct colours 0 to 7.
    // A skin whose button pictures tell their index by their colour.
    void distinctButtonPics()
    {
        // Picture i is filled with colour value i, so the low 24 bits of a button's pixel name the
        // picture it shows.
        skin::Skin numbered;
        for (int i = 0; i < 8; ++i) {
            numbered.buttonPictures[i] = QImage(1, 1, QImage::Format_RGB32);
            numbered.buttonPictures[i].fill(i);
        }
        window().controlBar().showSkin(numbered);
    }
    // Masks off the alpha byte that RGB32 pixels carry, leaving only the fill value.
    static unsigned showing(platform::Image* button) { return button->picture().pixel(0, 0) & 0xFFFFFF; }
};

} // namespace

TEST_F(TransportTest, StopWritesThePlayingStateThenRewinds)
{
    control().playing = true;
    window().menu().mnuStop->trigger();
    // The playing state is written first, then the rewind. WasPlaying ends false, so a later
    // resume stays paused.
    EXPECT_EQ(takeCalls(), (QStringList { QStringLiteral("Playing=0"), QStringLiteral("Rewind()") }));
    EXPECT_FALSE(transport().WasPlaying);
}

TEST_F(TransportTest, MenuPlayRestoresTheRememberedStateBeforeFlippingIt)
{
    control().playing = true;
    transport().WasPlaying = false;
    window().menu().mnuPlay->trigger();
    // Resum writes the remembered "paused", Play then flips it to playing.
    EXPECT_EQ(takeCalls(), (QStringList { QStringLiteral("Playing=0"), QStringLiteral("Playing=1") }));
    EXPECT_TRUE(transport().WasPlaying);
}

TEST_F(TransportTest, FastMenuItemsAreSwitchesDecidedByTheTickAsItWas)
{
    control().playing = true;
    ffwd()->trigger();
    EXPECT_EQ(transport().FastDir, 1);
    EXPECT_TRUE(ffwd()->isChecked());
    EXPECT_EQ(status(), QStringLiteral("Перемотка вперед"));

    control().playing = false; // the fast mode leaves it alone; this checks WasPlaying is not retaken
    rwd()->trigger();
    EXPECT_EQ(transport().FastDir, -1);
    EXPECT_FALSE(ffwd()->isChecked());
    EXPECT_TRUE(rwd()->isChecked());
    EXPECT_EQ(status(), QStringLiteral("Перемотка назад"));

    takeCalls();
    rwd()->trigger();
    // A second trigger of the checked item clears FastDir and both check marks, and writes one
    // playing state.
    EXPECT_EQ(transport().FastDir, 0);
    EXPECT_FALSE(rwd()->isChecked());
    EXPECT_FALSE(ffwd()->isChecked());
    EXPECT_EQ(takeCalls(), QStringList { QStringLiteral("Playing=0") });
}

TEST_F(TransportTest, ChoosingFastForwardTwiceRestoresThePlayingStateFromBefore)
{
    control().playing = true;
    ffwd()->trigger();
    ffwd()->trigger();
    EXPECT_EQ(transport().FastDir, 0);
    EXPECT_FALSE(ffwd()->isChecked());
    // The control was playing when the mode started, so turning the mode off writes Playing=1.
    EXPECT_EQ(takeCalls(), QStringList { QStringLiteral("Playing=1") });
}

TEST_F(TransportTest, LoopSwitchShowsWhatTheControlReports)
{
    window().menu().mnuRep->trigger();
    // The loop item starts checked, as the menu tree test shows, so the first trigger turns
    // looping off. The check mark follows the control's value.
    EXPECT_FALSE(control().loop);
    EXPECT_FALSE(window().menu().mnuRep->isChecked());
    window().menu().mnuRep->trigger();
    EXPECT_TRUE(control().loop);
    EXPECT_TRUE(window().menu().mnuRep->isChecked());
}

TEST_F(TransportTest, ButtonsSwapPicturesAndActAsTheirTableSays)
{
    distinctButtonPics();

    control().playing = true;
    mouse(piece(skin::SkinPiece::Play), QEvent::MouseButtonPress, Qt::LeftButton, 1, Qt::LeftButton);
    processEvents();
    // Play shows picture 0 while pressed and 1 after release. Stop shows 2 and 3, rewind shows 4
    // while pressed, and fast-forward shows 6 and 7.
    EXPECT_EQ(showing(piece(skin::SkinPiece::Play)), 0u);
    EXPECT_TRUE(takeCalls().isEmpty()); // play acts on the click, not the press
    mouse(piece(skin::SkinPiece::Play), QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(showing(piece(skin::SkinPiece::Play)), 1u);
    EXPECT_EQ(takeCalls(), QStringList { QStringLiteral("Playing=0") });

    // Fast-forward lasts while the button is held; the right button works too.
    control().playing = true;
    mouse(piece(skin::SkinPiece::FastForward), QEvent::MouseButtonPress, Qt::RightButton, 1, Qt::RightButton);
    processEvents();
    EXPECT_EQ(showing(piece(skin::SkinPiece::FastForward)), 6u);
    // Fast-forward starts on the press itself and lasts only while the button is held.
    EXPECT_EQ(transport().FastDir, 1);
    mouse(piece(skin::SkinPiece::FastForward), QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_EQ(showing(piece(skin::SkinPiece::FastForward)), 7u);
    EXPECT_EQ(transport().FastDir, 0);
    // The release ends the mode and writes back the playing state from before it.
    EXPECT_EQ(takeCalls(), QStringList { QStringLiteral("Playing=1") });

    // A rewind press while fast-forward is checked switches at once.
    ffwd()->trigger();
    mouse(piece(skin::SkinPiece::Rewind), QEvent::MouseButtonPress, Qt::LeftButton, 1, Qt::LeftButton);
    processEvents();
    EXPECT_EQ(showing(piece(skin::SkinPiece::Rewind)), 4u);
    // The press clears the checked fast-forward and checks rewind at once, without waiting for a
    // release.
    EXPECT_FALSE(ffwd()->isChecked());
    EXPECT_TRUE(rwd()->isChecked());
    EXPECT_EQ(status(), QStringLiteral("Перемотка назад"));
}

TEST_F(TransportTest, ADoubleClickRunsPlayAndStopOnce)
{
    distinctButtonPics();
    struct Case {
        const char* what;
        platform::Image* button;
        unsigned pressed;
        QStringList calls;
    } cases[] = {
        { "play", piece(skin::SkinPiece::Play), 0, { QStringLiteral("Playing=0") } },
        { "stop", piece(skin::SkinPiece::Stop), 2, { QStringLiteral("Playing=0"), QStringLiteral("Rewind()") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        control().playing = true;
        takeCalls();
        // What Qt delivers for a double-click: the second press comes as a
        // press and, at once, its double-click.
        mouse(c.button, QEvent::MouseButtonPress, Qt::LeftButton, 1, Qt::LeftButton);
        mouse(c.button, QEvent::MouseButtonRelease, Qt::LeftButton);
        mouse(c.button, QEvent::MouseButtonPress, Qt::LeftButton, 1, Qt::LeftButton);
        mouse(c.button, QEvent::MouseButtonDblClick, Qt::LeftButton, 1, Qt::LeftButton);
        processEvents();
        EXPECT_EQ(showing(c.button), c.pressed);
        mouse(c.button, QEvent::MouseButtonRelease, Qt::LeftButton);
        processEvents();
        // After the release the button shows its released picture, and the calls match a single
        // click. Play toggles once; Stop writes the state and rewinds once.
        EXPECT_EQ(showing(c.button), c.pressed + 1);
        EXPECT_EQ(takeCalls(), c.calls);
    }
}

TEST_F(TransportTest, ADoubleClickOnAFastButtonStartsTheModeOnceMore)
{
    control().playing = true;
    int starts = 0;
    // Counts the double-click signals that the rewind button's events emit.
    QObject::connect(piece(skin::SkinPiece::Rewind)->events(), &platform::MouseEvents::dblClick, piece(skin::SkinPiece::Rewind), [&] { ++starts; });
    mouse(piece(skin::SkinPiece::Rewind), QEvent::MouseButtonPress, Qt::LeftButton, 1, Qt::LeftButton);
    mouse(piece(skin::SkinPiece::Rewind), QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(transport().FastDir, 0);
    mouse(piece(skin::SkinPiece::Rewind), QEvent::MouseButtonPress, Qt::LeftButton, 1, Qt::LeftButton);
    mouse(piece(skin::SkinPiece::Rewind), QEvent::MouseButtonDblClick, Qt::LeftButton, 1, Qt::LeftButton);
    processEvents();
    // The double-click fires once and starts rewind again, which lasts until the release below.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(transport().FastDir, -1);
    mouse(piece(skin::SkinPiece::Rewind), QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(transport().FastDir, 0);
}
