/*
 * Tests form controls by feeding them synthetic Qt events. It covers the MouseEvents
 * notifications: when a click follows a press and release, how a press is held back until events
 * are processed or another event arrives, and how a double-click replaces its second press. It
 * also covers Label auto-size, PictureBox's lasting drawing surface and raw device context, and
 * Timer enabling. Recorder logs each notification of a control as a short string so tests can
 * compare whole sequences. send delivers one mouse event synchronously at height 2.
 */
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Records a control's notifications as "down 1 @5", "up 1", "click", "dbl", "move 1 @7".
class Recorder {
public:
    // Buttons are logged as their Qt values (left 1, right 2, middle 4); only x is logged and y is
    // ignored.
    explicit Recorder(MouseEvents* events)
    {
        QObject::connect(events, &MouseEvents::mouseDown, events, [this](Qt::MouseButtons b, Qt::KeyboardModifiers, int x, int) {
            log << QStringLiteral("down %1 @%2").arg(int(b)).arg(x);
        });
        QObject::connect(events, &MouseEvents::mouseMove, events, [this](Qt::MouseButtons b, Qt::KeyboardModifiers, int x, int) {
            log << QStringLiteral("move %1 @%2").arg(int(b)).arg(x);
        });
        QObject::connect(events, &MouseEvents::mouseUp, events,
            [this](Qt::MouseButtons b, Qt::KeyboardModifiers, int, int) { log << QStringLiteral("up %1").arg(int(b)); });
        QObject::connect(events, &MouseEvents::click, events, [this] { log << QStringLiteral("click"); });
        QObject::connect(events, &MouseEvents::dblClick, events, [this] { log << QStringLiteral("dbl"); });
    }
    QStringList log;
};

void send(QWidget* widget, QEvent::Type type, Qt::MouseButton button, int x, Qt::MouseButtons held)
{
    // held is the button state after the event, so a release passes NoButton.
    QMouseEvent event(type, QPointF(x, 2), widget->mapToGlobal(QPointF(x, 2)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

TEST(FormMouseEvents, ClicksFollowLeftOrRightPressAndReleaseInside)
{
    Image image;
    image.resize(20, 20);
    Recorder recorder(image.events());
    send(&image, QEvent::MouseButtonPress, Qt::LeftButton, 5, Qt::LeftButton);
    // The release arrives before events are processed; the held press is logged ahead of it.
    send(&image, QEvent::MouseButtonRelease, Qt::LeftButton, 5, Qt::NoButton);
    send(&image, QEvent::MouseButtonPress, Qt::MiddleButton, 5, Qt::MiddleButton);
    send(&image, QEvent::MouseButtonRelease, Qt::MiddleButton, 5, Qt::NoButton);
    send(&image, QEvent::MouseButtonPress, Qt::RightButton, 5, Qt::RightButton);
    send(&image, QEvent::MouseButtonRelease, Qt::RightButton, 50, Qt::NoButton); // released outside
    // The middle button and the release outside both give a down and an up but no click.
    EXPECT_EQ(recorder.log, (QStringList { "down 1 @5", "up 1", "click", "down 4 @5", "up 4", "down 2 @5", "up 2" }));
}

TEST(FormMouseEvents, TheSecondPressOfADoubleClickIsReplacedByIt)
{
    Label label(QStringLiteral("bar"));
    label.resize(40, 20);
    Recorder recorder(label.events());
    send(&label, QEvent::MouseButtonPress, Qt::LeftButton, 5, Qt::LeftButton);
    send(&label, QEvent::MouseButtonRelease, Qt::LeftButton, 5, Qt::NoButton);
    // Qt sends the second press and its double-click back to back.
    send(&label, QEvent::MouseButtonPress, Qt::LeftButton, 6, Qt::LeftButton);
    send(&label, QEvent::MouseButtonDblClick, Qt::LeftButton, 6, Qt::LeftButton);
    // Processing events here shows that the replaced second press never surfaces later as a down.
    QCoreApplication::processEvents();
    send(&label, QEvent::MouseButtonRelease, Qt::LeftButton, 6, Qt::NoButton);
    EXPECT_EQ(recorder.log, (QStringList { "down 1 @5", "up 1", "click", "dbl", "up 1" }));
}

TEST(FormMouseEvents, AHeldBackPressComesBeforeWhatFollowsIt)
{
    Label label(QStringLiteral("bar"));
    label.resize(40, 20);
    Recorder recorder(label.events());
    send(&label, QEvent::MouseButtonPress, Qt::LeftButton, 5, Qt::LeftButton);
    // The press is held back, so nothing is logged until events are processed.
    EXPECT_TRUE(recorder.log.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.log, QStringList { "down 1 @5" });

    send(&label, QEvent::MouseButtonPress, Qt::LeftButton, 7, Qt::LeftButton);
    send(&label, QEvent::MouseMove, Qt::NoButton, -3, Qt::LeftButton);
    // The second press is logged before the move that follows it. The move's buttons come from the
    // held state, so it logs 1 even though the event's own button is NoButton, and x outside the
    // label is still reported.
    EXPECT_EQ(recorder.log, (QStringList { "down 1 @5", "down 1 @7", "move 1 @-3" }));
}

TEST(FormLabel, AutoSizeFitsTheTextAndKeepsTheCorner)
{
    Label label(QStringLiteral("x"));
    label.move(30, 40);
    label.setAutoSize(true);
    const int narrow = label.width();
    QStringList captions;
    QObject::connect(&label, &Label::captionChanged, &label, [&](const QString& text) { captions << text; });
    label.setCaption(QStringLiteral("Воспроизведение"));
    // Auto-size widens the label for the longer text but keeps its top-left corner.
    EXPECT_GT(label.width(), narrow);
    EXPECT_EQ(label.pos(), QPoint(30, 40));
    label.setCaption(QStringLiteral("x"));
    EXPECT_EQ(label.width(), narrow);
    EXPECT_EQ(captions, (QStringList { QStringLiteral("Воспроизведение"), QStringLiteral("x") }));

    Label fixed(QStringLiteral("x"));
    fixed.resize(200, 15);
    fixed.setCaption(QStringLiteral("Воспроизведение"));
    // Without auto-size, the size set by resize is kept whatever the caption is.
    EXPECT_EQ(fixed.size(), QSize(200, 15));
}

TEST(FormPictureBox, DrawingPersistsAndCopiesAreIndependent)
{
    PictureBox box;
    box.resize(4, 4);
    // A fresh picture is filled with the palette's button colour.
    const QRgb face = box.palette().color(QPalette::Button).rgb();
    EXPECT_EQ(box.image().pixel(3, 3), face);

    QImage source(4, 4, QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::red);
    source.setPixel(1, 1, qRgb(0, 0, 255));
    // The call copies the 2×2 block at source (1,1) to (2,2): the blue source pixel lands at (2,2)
    // and red at (3,3), while (1,1) keeps the face colour.
    box.paintPicture(source, 2, 2, 2, 2, 1, 1);
    const QImage snapshot = box.image();
    EXPECT_EQ(snapshot.pixel(2, 2), qRgb(0, 0, 255));
    EXPECT_EQ(snapshot.pixel(3, 3), qRgb(255, 0, 0));
    EXPECT_EQ(snapshot.pixel(1, 1), face);

    // What is drawn survives a resize inside the new size; the copy does not change.
    box.resize(6, 3);
    EXPECT_EQ(box.image().pixel(2, 2), qRgb(0, 0, 255));
    EXPECT_EQ(box.image().pixel(5, 0), face);
    box.clearPicture();
    EXPECT_EQ(box.image().pixel(2, 2), face);
    // The earlier image() result is unaffected by the clear.
    EXPECT_EQ(snapshot.pixel(2, 2), qRgb(0, 0, 255));
}

TEST(FormPictureBox, TheDeviceContextIsTheSurface)
{
    PictureBox box;
    box.resize(3, 2);
    const DeviceContext dc = box.deviceContext();
    ASSERT_NE(dc.bits, nullptr);
    EXPECT_EQ(dc.width, 3);
    EXPECT_EQ(dc.height, 2);
    // Three pixels of four bytes each need at least 12 bytes per row.
    ASSERT_GE(dc.stride, 12);
    // Premultiplied B, G, R, A in memory: opaque green at (2, 1).
    uint8_t* pixel = dc.bits + dc.stride + 2 * 4;
    pixel[0] = 0;
    pixel[1] = 255;
    pixel[2] = 0;
    pixel[3] = 255;
    EXPECT_EQ(box.image().pixel(2, 1), qRgb(0, 255, 0));
}

TEST(FormTimer, EnablingARunningTimerKeepsItsCount)
{
    Timer timer(50);
    EXPECT_FALSE(timer.enabled());
    timer.setEnabled(true);
    // Enabling an already enabled timer is accepted; it stays enabled with the same interval.
    timer.setEnabled(true);
    EXPECT_TRUE(timer.enabled());
    EXPECT_EQ(timer.interval(), 50);
    timer.setEnabled(false);
    EXPECT_FALSE(timer.enabled());
}
