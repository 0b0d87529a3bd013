// The committed skins against the rectangles and offsets the player cuts and
// places them by: a picture of the wrong size, a button that spills out of
// its piece or a stretched piece that is not uniform shows up as a broken
// control bar.
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

// Sizes in failure messages as "272x64".
static void PrintTo(const QSize& size, std::ostream* out)
{
    *out << size.width() << 'x' << size.height();
}

namespace {

QString assetsFolder()
{
    const char* data = std::getenv("VANTOR_TEST_DATA");
    return QString::fromLocal8Bit(data ? data : ".") + QStringLiteral("/../assets");
}

QStringList skinFolders()
{
    QDir skins(assetsFolder() + QStringLiteral("/skins"));
    return skins.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QImage load(const QString& skin, const char* file)
{
    return QImage(assetsFolder() + QStringLiteral("/skins/") + skin + QLatin1Char('/') + QLatin1String(file));
}

// Whether every row of `area` holds one colour from left to right.
bool rowsUniform(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left() + 1; x <= area.right(); ++x)
            if (image.pixel(x, y) != image.pixel(area.left(), y))
                return false;
    return true;
}

bool columnsUniform(const QImage& image, const QRect& area)
{
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top() + 1; y <= area.bottom(); ++y)
            if (image.pixel(x, y) != image.pixel(x, area.top()))
                return false;
    return true;
}

const QSize LeftPiece(134, 64);
const QSize RightPiece(38, 40);
const QRect MiddlePiece(134, 0, 100, 40);
const QRect SidebarBase(0, 16, 64, 184);

struct ButtonCase {
    const char* stem;
    QSize piece;
    QPoint offset;
};

const ButtonCase ButtonCases[] = {
    { "play", LeftPiece, QPoint(9, 14) },
    { "stop", LeftPiece, QPoint(51, 13) },
    { "rwd", LeftPiece, QPoint(100, 8) },
    { "ffwd", RightPiece, QPoint(13, 8) },
};

TEST(SkinPictures, ThereAreTwoSkinsWithPlainFolderNames)
{
    const QStringList folders = skinFolders();
    ASSERT_GE(folders.size(), 2);
    for (const QString& folder : folders) {
        // The folder name is the menu caption and part of a saved setting.
        for (QChar c : folder)
            EXPECT_TRUE(c.unicode() > ' ' && c.unicode() < 0x7f) << qPrintable(folder);
    }
}

TEST(SkinPictures, BarAndSidebarHaveTheSizesThePiecesAreCutFrom)
{
    for (const QString& skin : skinFolders()) {
        SCOPED_TRACE(qPrintable(skin));
        const QImage bar = load(skin, "controlbar.png");
        EXPECT_EQ(bar.size(), QSize(272, 64));
        const QImage sidebar = load(skin, "sidebar.png");
        EXPECT_EQ(sidebar.size(), QSize(64, 264));
        const QImage progress = load(skin, "progress.png");
        EXPECT_FALSE(progress.isNull());
    }
}

TEST(SkinPictures, SidebarHidesWhatTheWorkSurfaceHeldBefore)
{
    // The player draws the sidebar on the surface it has just cut the
    // control bar from, without clearing it: a translucent pixel would show
    // a piece of the bar.
    for (const QString& skin : skinFolders()) {
        SCOPED_TRACE(qPrintable(skin));
        const QImage sidebar = load(skin, "sidebar.png");
        ASSERT_FALSE(sidebar.isNull());
        int translucent = 0;
        for (int y = 0; y < sidebar.height(); ++y)
            for (int x = 0; x < sidebar.width(); ++x)
                translucent += qAlpha(sidebar.pixel(x, y)) != 255;
        EXPECT_EQ(translucent, 0);
    }
}

TEST(SkinPictures, StretchedPiecesLookTheSameAtAnySize)
{
    for (const QString& skin : skinFolders()) {
        SCOPED_TRACE(qPrintable(skin));
        const QImage bar = load(skin, "controlbar.png");
        ASSERT_EQ(bar.size(), QSize(272, 64));
        EXPECT_TRUE(rowsUniform(bar, MiddlePiece));
        // The stretched piece meets its neighbours without a seam.
        EXPECT_TRUE(rowsUniform(bar, MiddlePiece.adjusted(-1, 0, 1, 0)));

        const QImage sidebar = load(skin, "sidebar.png");
        ASSERT_EQ(sidebar.size(), QSize(64, 264));
        EXPECT_TRUE(columnsUniform(sidebar, SidebarBase));

        const QImage progress = load(skin, "progress.png");
        ASSERT_FALSE(progress.isNull());
        EXPECT_TRUE(rowsUniform(progress, progress.rect()));
    }
}

TEST(SkinPictures, ButtonsFitTheirPiecesAndShowWhenPressed)
{
    for (const QString& skin : skinFolders()) {
        for (const ButtonCase& button : ButtonCases) {
            SCOPED_TRACE(qPrintable(skin + QLatin1Char('/') + QLatin1String(button.stem)));
            const QString stem = QLatin1String(button.stem);
            const QImage up = load(skin, qPrintable(stem + QStringLiteral("_up.png")));
            const QImage down = load(skin, qPrintable(stem + QStringLiteral("_down.png")));
            ASSERT_FALSE(up.isNull());
            ASSERT_FALSE(down.isNull());
            EXPECT_EQ(up.size(), down.size());
            EXPECT_TRUE(QRect(QPoint(0, 0), button.piece).contains(QRect(button.offset, up.size())));
            EXPECT_LT(qAlpha(up.pixel(0, 0)), 255) << "the button's corners must show the bar beneath";
            EXPECT_NE(up.convertToFormat(QImage::Format_ARGB32), down.convertToFormat(QImage::Format_ARGB32));
        }
    }
}

TEST(SkinPictures, LogoIsASmallSquareOnATransparentGround)
{
    const QImage logo(assetsFolder() + QStringLiteral("/media/logo.png"));
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.width(), logo.height());
    EXPECT_GE(logo.width(), 64);
    EXPECT_LE(logo.width(), 96);
    const int last = logo.width() - 1;
    for (QPoint corner : { QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last) })
        EXPECT_EQ(qAlpha(logo.pixel(corner)), 0);
    int opaque = 0;
    for (int y = 0; y <= last; ++y)
        for (int x = 0; x <= last; ++x)
            opaque += qAlpha(logo.pixel(x, y)) == 255;
    EXPECT_GT(opaque, logo.width() * logo.height() / 6) << "the letter should fill a fair part of the square";
}

} // namespace
