// The measure the renderer comparisons rely on: what it lets pass as an
// anti-aliased edge drawn a pixel over, and what it must catch.
#include "tests/support/ImageComparison.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace {

// A grey square on white, its left edge at `left`, anti-aliased.
QImage square(double left, QColor colour = QColor(90, 90, 90))
{
    QImage image(120, 90, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(left, 8, 20, 14), colour);
    return image;
}

TEST(ImageComparison, AllowsEdgesWithinAPixelAndCatchesWhatIsNotAnEdge)
{
    const QImage reference = square(10.3);
    QImage strayPixel = reference;
    strayPixel.setPixelColor(70, 3, QColor(250, 250, 250));
    QImage wrongColour = square(10.3, QColor(90, 96, 90));
    // Column 10 holds the left edge, between white and full grey (90): a
    // step of 165 levels, so a pixel there may stray 20 levels past them.
    QImage besideStep = reference, pastStep = reference;
    besideStep.setPixelColor(10, 15, QColor(70, 70, 70));
    pastStep.setPixelColor(10, 15, QColor(60, 60, 60));
    QImage lighter = reference;
    for (int y = 0; y < lighter.height(); ++y) {
        for (int x = 0; x < lighter.width(); ++x) {
            const QColor c = lighter.pixelColor(x, y);
            lighter.setPixelColor(x, y, QColor(c.red(), c.green(), std::max(0, c.blue() - 2)));
        }
    }

    struct Case {
        const char* what;
        QImage drawn;
        bool alike;
        int outside;
    };
    const Case cases[] = {
        { "the same picture", reference, true, 0 },
        { "the edge half a pixel over", square(10.8), true, 0 },
        { "a stray pixel in a uniform area", strayPixel, false, 5 },
        { "a square of another colour", wrongColour, false, 6 },
        { "a pixel straying beside a step", besideStep, true, 0 },
        { "a pixel straying too far beside a step", pastStep, false, 10 },
        // Within every neighbourhood, but the whole picture drifts.
        { "every pixel two levels less blue", lighter, false, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const vantortest::ImageDifference difference = vantortest::measureDifference(reference, c.drawn);
        EXPECT_EQ(difference.outsideNeighbourhood, c.outside);
        EXPECT_EQ(vantortest::within(difference, {}), c.alike);
    }
}

TEST(ImageComparison, PicturesOfDifferentSizesNeverMatch)
{
    const QImage reference = square(10);
    EXPECT_FALSE(vantortest::within(vantortest::measureDifference(reference, reference.copy(0, 0, 119, 90)), {}));
}

TEST(ImageComparison, FailureNamesTheCaseAndKeepsBothPictures)
{
    const QImage reference = square(10);
    const ::testing::AssertionResult result
        = vantortest::drawnAlike(reference, square(10, Qt::red), QStringLiteral("movie 3/frame 2"));
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("movie 3/frame 2: mean difference"), std::string::npos) << message;
    const std::string::size_type in = message.find("both pictures are in ");
    ASSERT_NE(in, std::string::npos) << message;
    QDir folder(QString::fromStdString(message.substr(in + std::string("both pictures are in ").size())));
    const QImage kept = QImage(folder.filePath(QStringLiteral("movie_3_frame_2-drawn.png")));
    EXPECT_EQ(kept.pixelColor(20, 15), QColor(Qt::red));
    EXPECT_EQ(QImage(folder.filePath(QStringLiteral("movie_3_frame_2-reference.png"))).size(), reference.size());
    folder.removeRecursively();
}

TEST(ImageComparison, MeanIsThatOfTheChannelWhichDiffersMost)
{
    QImage reference(10, 10, QImage::Format_ARGB32_Premultiplied);
    reference.fill(QColor(100, 100, 100));
    QImage drawn = reference;
    for (int x = 0; x < 10; ++x)
        drawn.setPixelColor(x, 0, QColor(100, 100, 110)); // ten pixels of a hundred, ten levels each
    EXPECT_DOUBLE_EQ(vantortest::measureDifference(reference, drawn).mean, 1.0);
    EXPECT_EQ(vantortest::measureDifference(reference, drawn).largest, 10);
}

} // namespace
