// Composing a skin as a value, with no window.
#include "platform/components/ComponentObjects.h"
#include "player/skin/Skin.h"
#include "pnglib/PngImage.h"
#include "tests/platform/PlatformTestSupport.h"
#include "tests/player/support/SkinPictures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vantor::skin;
using vantor::test::filled;
using vantor::test::pattern;
using vantor::test::withClearCorner;

namespace {

const QColor Face(212, 208, 200);

QImage solid(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

class SkinLoadingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folders.isValid());
        ASSERT_EQ(platform::RegisterServer(QStringLiteral(VANTOR_PNGLIB_PATH), false).code, 0);
        m_component = platform::CreateObject(QLatin1String(pnglib::ProgId)).object;
        ASSERT_TRUE(m_component);
    }

    pnglib::IPngImage* png() const { return m_component.as<pnglib::IPngImage>(); }

    // A skin folder holding the named pictures.
    QString skinFolder(const QString& name, const std::vector<std::pair<const char*, QImage>>& pictures)
    {
        const QString folder = m_folders.filePath(name) + QLatin1Char('/');
        EXPECT_TRUE(QDir().mkpath(folder));
        for (const auto& [file, picture] : pictures)
            EXPECT_TRUE(picture.save(folder + QLatin1String(file)));
        return folder;
    }

    platform::test::ScopedPlatformRoot m_root;
    QTemporaryDir m_folders;
    platform::ComponentObject m_component;
};

} // namespace

TEST_F(SkinLoadingTest, CutsThePiecesAndLaysTheButtonsOverThem)
{
    const QImage playDown = withClearCorner(filled(20, 20, Qt::blue), 3);
    const QString folder = skinFolder(QStringLiteral("whole"),
        { { "controlbar.png", pattern(272, 64) }, { "sidebar.png", pattern(64, 264) },
          { "progress.png", filled(6, 14, Qt::green) }, { "play_down.png", playDown },
          { "play_up.png", filled(20, 20, Qt::red) }, { "stop_down.png", filled(18, 22, Qt::yellow) },
          { "stop_up.png", filled(18, 22, Qt::cyan) }, { "rwd_down.png", filled(16, 16, Qt::black) },
          { "rwd_up.png", filled(16, 16, Qt::white) }, { "ffwd_down.png", filled(17, 12, Qt::gray) },
          { "ffwd_up.png", filled(17, 12, Qt::magenta) } });
    const Skin skin = LoadSkin(png(), folder, Face);

    struct Cut {
        SkinPiece piece;
        QRect from;
        const char* source;
    } cuts[] = {
        { SkinPiece::Left, QRect(0, 0, 134, 64), "bar" },      { SkinPiece::Middle, QRect(134, 0, 100, 40), "bar" },
        { SkinPiece::Right, QRect(234, 0, 38, 40), "bar" },    { SkinPiece::Top, QRect(0, 0, 64, 16), "side" },
        { SkinPiece::Base, QRect(0, 16, 64, 184), "side" },    { SkinPiece::Bottom, QRect(0, 200, 64, 64), "side" },
    };
    for (const Cut& cut : cuts) {
        const QImage source = qstrcmp(cut.source, "bar") == 0 ? pattern(272, 64) : pattern(64, 264);
        EXPECT_EQ(skin[cut.piece].size, cut.from.size()) << cut.from.x() << "," << cut.from.y();
        EXPECT_EQ(skin[cut.piece].picture.convertToFormat(QImage::Format_RGB32),
                  source.copy(cut.from).convertToFormat(QImage::Format_RGB32))
            << cut.from.x() << "," << cut.from.y();
    }
    EXPECT_EQ(skin[SkinPiece::Bar], (PiecePicture { solid(QSize(6, 14), Qt::green), QSize(6, 14) }));

    // Each button ends with its released picture and size; the pressed one
    // shows the piece beneath through its see-through corner.
    EXPECT_EQ(skin[SkinPiece::Play], (PiecePicture { solid(QSize(20, 20), Qt::red), QSize(20, 20) }));
    EXPECT_EQ(skin[SkinPiece::FastForward], (PiecePicture { solid(QSize(17, 12), Qt::magenta), QSize(17, 12) }));
    const QImage& pressedPlay = skin.buttonPictures[0];
    EXPECT_EQ(pressedPlay.pixel(1, 1), skin[SkinPiece::Left].picture.pixel(9 + 1, 14 + 1));
    EXPECT_EQ(pressedPlay.pixel(10, 10), QColor(Qt::blue).rgb());
    const QColor order[] = { Qt::blue, Qt::red, Qt::yellow, Qt::cyan, Qt::black, Qt::white, Qt::gray, Qt::magenta };
    for (std::size_t index = 0; index < 8; ++index)
        EXPECT_EQ(skin.buttonPictures[index].pixel(5, 5), order[index].rgb()) << index;
}

TEST_F(SkinLoadingTest, MissingPicturesLeaveTheirPiecesEmptyAtTheSizeTheyHave)
{
    const QString onlyBar = skinFolder(QStringLiteral("bar only"), { { "controlbar.png", pattern(272, 64) } });
    struct Case {
        const char* name;
        bool component;
    } cases[] = { { "no pictures", true }, { "no component", false } };
    for (const Case& c : cases) {
            const Skin skin = LoadSkin(c.component ? png() : nullptr, onlyBar, Face);
        for (SkinPiece piece : { SkinPiece::Bar, SkinPiece::Play, SkinPiece::Stop, SkinPiece::Rewind,
                 SkinPiece::FastForward })
            EXPECT_EQ(skin[piece], PiecePicture {}) << c.name;
        for (const QImage& button : skin.buttonPictures)
            EXPECT_TRUE(button.isNull()) << c.name;
        // The sidebar's pieces are cut from nothing: the face colour alone.
        EXPECT_EQ(skin[SkinPiece::Base], (PiecePicture { solid(QSize(64, 184), Face), QSize(64, 184) })) << c.name;
        const QColor left(skin[SkinPiece::Left].picture.pixel(5, 5));
        EXPECT_EQ(left, c.component ? QColor(pattern(272, 64).pixel(5, 5)) : Face) << c.name;
    }
}

TEST_F(SkinLoadingTest, TheSidebarPictureIsDrawnOverTheControlBarPicture)
{
    const QImage sidebar = withClearCorner(filled(64, 264, Qt::green), 10);
    const QString folder = skinFolder(QStringLiteral("see-through"),
        { { "controlbar.png", filled(272, 64, Qt::red) }, { "sidebar.png", sidebar } });
    const Skin skin = LoadSkin(png(), folder, Face);
    const QImage& top = skin[SkinPiece::Top].picture;
    EXPECT_EQ(QColor(top.pixel(5, 5)), QColor(Qt::red));
    EXPECT_EQ(QColor(top.pixel(15, 5)), QColor(Qt::green));

    // Below the control bar picture's height there is only the background.
    const QString tall = skinFolder(QStringLiteral("tall"),
        { { "controlbar.png", filled(272, 64, Qt::red) }, { "sidebar.png", filled(64, 264, Qt::transparent) } });
    const Skin clear = LoadSkin(png(), tall, Face);
    EXPECT_EQ(QColor(clear[SkinPiece::Top].picture.pixel(5, 5)), QColor(Qt::red));
    EXPECT_EQ(QColor(clear[SkinPiece::Bottom].picture.pixel(5, 5)), Face);
}
