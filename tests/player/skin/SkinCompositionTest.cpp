/*
 * Tests how the player window builds its control bar and sidebar from folders under AppDir/skins.
 * Before the window exists, the fixture registers the PNG component and writes two skins of
 * generated pictures that differ only in button colour. The tests then compare pieces and button
 * pictures with the source patterns pixel by pixel, switch skins and reload them through their
 * menu actions, and cover folders that hold odd names or no skins at all.
 */
#include "platform/components/ComponentObjects.h"
#include "platform/forms/Image.h"
#include "platform/forms/PictureBox.h"
#include "tests/player/support/PlayerWindowFixture.h"
#include "tests/player/support/SkinPictures.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>

using namespace vantor;
using vantor::test::filled;
using vantor::test::pattern;
using vantor::test::withClearCorner;

namespace {

// Forces the alpha byte to full, so a piece's pixel compares equal to the pattern's pixel whatever
// alpha the piece carries.
QRgb opaque(QRgb pixel)
{
    return pixel | 0xFF000000u;
}

class SkinCompositionTest : public test::PlayerWindowFixture {
protected:
    // This runs before the window is built, so both skins exist when the window lists its skins at
    // load.
    void prepareInstallation() override
    {
        registerPngComponent();
        writeSkin(QStringLiteral("blue"), Qt::blue);
        writeSkin(QStringLiteral("green"), Qt::green);
    }

    // The PNG component this tree built, registered in the test's platform root.
    static void registerPngComponent()
    {
        // A failed ASSERT in this helper only returns from the helper, but the failure is still
        // recorded.
        ASSERT_EQ(platform::RegisterServer(QStringLiteral(VANTOR_PNGLIB_PATH), false).code, 0);
    }

    // A whole skin: the control bar and sidebar as patterns, play_down with
    // a see-through top-left corner, every other button a plain colour.
    void writeSkin(const QString& name, QColor colour)
    {
        // The names are appended directly, so AppDir must end with a separator.
        const QString folder = AppDir + QStringLiteral("skins/") + name + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(folder));
        // The 272-pixel bar is cut into a left piece 134 wide, a middle piece from x 134, and a
        // right piece 38 wide starting at x 234. The 264-high sidebar gives a base piece 184 high.
        pattern(272, 64).save(folder + QStringLiteral("controlbar.png"));
        pattern(64, 264).save(folder + QStringLiteral("sidebar.png"));
        // Alpha 128 makes the progress picture half see-through, which the blending test relies
        // on.
        filled(6, 14, QColor(0, 0, 255, 128)).save(folder + QStringLiteral("progress.png"));
        const QImage playDown = withClearCorner(filled(20, 20, colour), 3);
        playDown.save(folder + QStringLiteral("play_down.png"));
        // Released pictures are 18 x 22 and darker, so they differ from the 20 x 20 pressed
        // picture in both size and colour.
        for (const char* file : { "play_up.png", "stop_down.png", "stop_up.png", "rwd_down.png", "rwd_up.png",
                 "ffwd_down.png", "ffwd_up.png" })
            filled(18, 22, colour.darker()).save(folder + QLatin1String(file));
    }

    // The skin folders as the file system lists them.
    QStringList listed() const
    {
        // Not sorted: the window is expected to list skins in the iterator's order.
        QStringList names;
        // Files are included so that a plain file in the folder counts as a skin name, as
        // SkinListTest checks.
        QDirIterator it(AppDir + QStringLiteral("skins"), QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
        while (it.hasNext())
            names << it.nextFileInfo().fileName();
        return names;
    }
};

} // namespace

// The window must list both skins in file-system order and check only the first one; its path is
// the folder name followed by a slash.
TEST_F(SkinCompositionTest, FirstListedSkinIsComposedAtLoad)
{
    const QStringList names = listed();
    ASSERT_EQ(names.size(), 2);
    ASSERT_EQ(window().skinView().skinEntries().size(), 2u);
    EXPECT_EQ(window().skinView().skinEntries()[0]->text(), names[0]);
    EXPECT_EQ(window().skinView().skinEntries()[1]->text(), names[1]);
    EXPECT_TRUE(window().skinView().skinEntries()[0]->isChecked());
    EXPECT_FALSE(window().skinView().skinEntries()[1]->isChecked());
    EXPECT_EQ(window().skinView().skinPath(), AppDir + QStringLiteral("skins/") + names[0] + QLatin1Char('/'));

    // The pieces are the rectangles of the control bar picture.
    const QImage bar = pattern(272, 64);
    EXPECT_EQ(piece(skin::SkinPiece::Left)->picture().size(), QSize(134, 64));
    EXPECT_EQ(opaque(piece(skin::SkinPiece::Left)->picture().pixel(100, 50)), bar.pixel(100, 50));
    EXPECT_EQ(opaque(piece(skin::SkinPiece::Middle)->picture().pixel(0, 0)), bar.pixel(134, 0));
    // Right piece x 37 is bar x 234 + 37 = 271.
    EXPECT_EQ(opaque(piece(skin::SkinPiece::Right)->picture().pixel(37, 39)), bar.pixel(271, 39));
    EXPECT_EQ(piece(skin::SkinPiece::Base)->picture().size(), QSize(64, 184));
}

TEST_F(SkinCompositionTest, APressedButtonShowsTheBarThroughItsTransparentCorner)
{
    // Index 0 holds Play's pressed picture and index 1 its released one, as the comparison with
    // the Play piece below shows.
    const QImage pressed = window().controlBar().buttonPictures()[0];
    ASSERT_EQ(pressed.size(), QSize(20, 20));
    const QImage bar = pattern(272, 64);
    // Play lies over the left piece at (9, 14).
    EXPECT_EQ(opaque(pressed.pixel(1, 2)), bar.pixel(9 + 1, 14 + 2));
    // The centre keeps the colour of whichever skin was listed first, blue or green.
    EXPECT_EQ(opaque(pressed.pixel(10, 10)), QColor(window().skinView().skinEntries()[0]->text() == QStringLiteral("blue") ? Qt::blue : Qt::green).rgb());
    // Each button ends showing its released picture, at that picture's size.
    EXPECT_EQ(piece(skin::SkinPiece::Play)->picture(), window().controlBar().buttonPictures()[1]);
    EXPECT_EQ(piece(skin::SkinPiece::Play)->size(), QSize(18, 22));
    EXPECT_EQ(piece(skin::SkinPiece::Play)->pos(), QPoint(9, 14));
}

// At alpha 128, each channel comes out near half the face colour plus half the blue picture's
// value (0, 0 or 255); a tolerance of 2 allows for rounding. The bar piece's width of 0 means no
// progress is shown yet.
TEST_F(SkinCompositionTest, ProgressPictureBlendsOverTheButtonFace)
{
    const QColor face = window().palette().color(QPalette::Button);
    const QColor shown(piece(skin::SkinPiece::Bar)->picture().pixel(2, 2));
    // Half-transparent blue over the face colour.
    EXPECT_NEAR(shown.red(), face.red() / 2, 2);
    EXPECT_NEAR(shown.green(), face.green() / 2, 2);
    EXPECT_NEAR(shown.blue(), (face.blue() + 255) / 2, 2);
    EXPECT_EQ(piece(skin::SkinPiece::Bar)->width(), 0);
}

// The two skins differ only in colour, so a change in the pressed picture's centre pixel shows the
// pictures were rebuilt.
TEST_F(SkinCompositionTest, ChoosingAnotherSkinRebuildsTheButtonPictures)
{
    const QRgb before = window().controlBar().buttonPictures()[0].pixel(10, 10);
    window().skinView().skinEntries()[1]->trigger();
    EXPECT_FALSE(window().skinView().skinEntries()[0]->isChecked());
    EXPECT_TRUE(window().skinView().skinEntries()[1]->isChecked());
    EXPECT_EQ(window().skinView().skinPath(), AppDir + QStringLiteral("skins/") + listed()[1] + QLatin1Char('/'));
    EXPECT_NE(window().controlBar().buttonPictures()[0].pixel(10, 10), before);

    // A press shows the new skin's pressed picture.
    mouse(piece(skin::SkinPiece::Play), QEvent::MouseButtonPress, Qt::LeftButton, 5, Qt::LeftButton);
    // The press must be processed before the piece shows its pressed picture; the release then
    // lets the button go back up.
    processEvents();
    EXPECT_EQ(piece(skin::SkinPiece::Play)->picture(), window().controlBar().buttonPictures()[0]);
    mouse(piece(skin::SkinPiece::Play), QEvent::MouseButtonRelease, Qt::LeftButton, 5);
}

// Overwriting play_down.png with solid red, then triggering mnuUpdSkin, turns pixel (0,0), which
// was see-through, red. That change proves the file was read again, and the same entry stays
// checked.
TEST_F(SkinCompositionTest, ReloadReadsTheSkinInUseAgain)
{
    const QString folder = window().skinView().skinPath();
    filled(20, 20, Qt::red).save(folder + QStringLiteral("play_down.png"));
    window().menu().mnuUpdSkin->trigger();
    EXPECT_EQ(opaque(window().controlBar().buttonPictures()[0].pixel(0, 0)), QColor(Qt::red).rgb());
    EXPECT_TRUE(window().skinView().skinEntries()[0]->isChecked());
}

namespace {

class SkinListTest : public test::PlayerWindowFixture {
protected:
    // The folder name contains an ampersand, and the plain text file is listed as a skin; neither
    // holds any pictures.
    void prepareInstallation() override
    {
        QDir().mkpath(AppDir + QStringLiteral("skins/Tom & Jerry"));
        writeFile(QStringLiteral("app/skins/notes.txt"), QByteArray("not a skin"));
    }
};

class NoSkinsTest : public test::PlayerWindowFixture { };

} // namespace

TEST_F(SkinListTest, PlainFilesAndAmpersandsBecomeEntriesWithTheirExactNames)
{
    QStringList tags;
    // data() holds the exact name that is used for the path, so it is compared rather than the
    // menu text.
    for (QAction* entry : window().skinView().skinEntries())
        tags << entry->data().toString();
    tags.sort();
    EXPECT_EQ(tags, (QStringList { QStringLiteral("Tom & Jerry"), QStringLiteral("notes.txt") }));

    // Whatever the entry, a skin without pictures leaves the bar usable.
    for (int i = 0; i < 2; ++i) {
        // Even a skin with no pictures leaves Play with a nonzero width, and clicking it still
        // sends Playing=1.
        window().skinView().skinEntries()[i]->trigger();
        EXPECT_EQ(window().skinView().skinPath(), AppDir + QStringLiteral("skins/") + window().skinView().skinEntries()[i]->data().toString() + QLatin1Char('/'));
        EXPECT_GT(piece(skin::SkinPiece::Play)->width(), 0);
        control().playing = false;
        // Clears earlier calls, so only the click's call is compared.
        takeCalls();
        click(piece(skin::SkinPiece::Play));
        EXPECT_EQ(takeCalls(), QStringList { QStringLiteral("Playing=1") });
    }
}

// With no skins folder, a single placeholder entry is checked and the path holds an empty name
// between two slashes. The bar's left piece stays 134 x 64 and the panel stays 64 high.
TEST_F(NoSkinsTest, WithoutASkinsFolderThePlaceholderIsCheckedAndTheBarStillWorks)
{
    ASSERT_EQ(window().skinView().skinEntries().size(), 1u);
    EXPECT_EQ(window().skinView().skinEntries()[0]->text(), QStringLiteral("[ список шкурок ]"));
    EXPECT_TRUE(window().skinView().skinEntries()[0]->isChecked());
    EXPECT_EQ(window().skinView().skinPath(), AppDir + QStringLiteral("skins//"));
    EXPECT_EQ(piece(skin::SkinPiece::Left)->size(), QSize(134, 64));
    EXPECT_EQ(window().controlBar().panel().height(), 64);
}
