/*
 * Drives the frameless ZirkMessageBox under a shown owner window, with FakeServices receiving
 * window-drag requests and answers written into the fixture's MessageBoxResult. Most tests call
 * open, which builds the box, runs Form_Load and shows it non-modally so events can be sent
 * straight to its labels. The helpers mouse, moveOver and sendKey build those events,
 * processEvents lets a held-back press take effect, and deleteClosed flushes the deferred deletion
 * that follows a close. Button states are read from each label's text colour and compared with the
 * box's own rest, hover and pressed constants. The ShowZirkMessage test instead runs the box
 * modally and inspects it from a zero-delay timer inside its event loop.
 */
#include "platform/WindowDrag.h"
#include "platform/components/ComponentObjects.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "player/dialogs/frmZirk.h"
#include "tests/support/FakeServices.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace vantor;

namespace {

using Colours = std::array<QRgb, 3>;
// The expected colours are taken from the box's own constants, so these tests follow any change
// made there.
constexpr QRgb Rest = ZirkMessageBox::RestColour;
constexpr QRgb Lit = ZirkMessageBox::HoverColour;
constexpr QRgb Pressed = ZirkMessageBox::PressedColour;

QRgb foreColour(const QWidget* control)
{
    // Masking with 0xFFFFFF drops the alpha byte, so only red, green and blue are compared.
    return control->palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu;
}

Colours buttonColours(const ZirkMessageBox& box)
{
    // Indices start at 1, matching the numbers the box answers with.
    return { foreColour(box.lblBut(1)), foreColour(box.lblBut(2)), foreColour(box.lblBut(3)) };
}

void sendKey(QWidget* target, Qt::Key key, const QString& text = QString())
{
    // The optional text lets a test send, alongside the key code, the character that key would
    // produce.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Sends widget a mouse event at `at` the way the window system would.
void mouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at, Qt::MouseButtons held)
{
    // Both the local and the global position are given, the global one mapped from the widget, as
    // a real event carries both.
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void moveOver(QWidget* widget, Qt::MouseButtons held = Qt::NoButton)
{
    // The point (2, 2) lies inside even the small labels, so the move lands over the widget.
    mouse(widget, QEvent::MouseMove, Qt::NoButton, QPoint(2, 2), held);
}

// The labels hold a press back until the event loop runs.
void processEvents()
{
    QApplication::processEvents();
}

// The box deletes itself once closed, on the next turn of the event loop.
void deleteClosed()
{
    // Deletes only the objects already posted for deferred deletion, so a closed box's QPointer
    // turns null without running the whole event loop.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A shown owner window and boxes over it, answering into the fixture's
// MessageBoxResult and dragged through fake services.
class MessageBoxTest : public ::testing::Test {
protected:
    // Boxes are created as children of m_owner, so showing it first gives them a shown parent.
    void SetUp() override { m_owner.show(); }

    void TearDown() override
    {
        // Pending deletions are flushed first, so qDeleteAll only meets boxes that are still
        // alive, such as ones a test left open.
        deleteClosed();
        qDeleteAll(m_owner.findChildren<ZirkMessageBox*>());
    }

    // A loaded box, shown but not modal, so that the test can drive it.
    QPointer<ZirkMessageBox> open()
    {
        // The box gets a reference to MessageBoxResult, and the tests read its answers back from
        // that field.
        auto* box = new ZirkMessageBox(m_services.services, MessageBoxResult, &m_owner);
        box->Form_Load();
        box->show();
        return box;
    }

    platform::test::FakeServices m_services;
    int32_t MessageBoxResult = 0;
    // Members are destroyed in reverse order, so m_owner and the boxes it owns go before the
    // result and services they refer to.
    QWidget m_owner;
};

} // namespace

TEST_F(MessageBoxTest, LoadsWithTheDesignLook)
{
    // Built without Form_Load, the box keeps its design height of 306. Loading then shrinks it to
    // 273 by 95.
    auto* box = new ZirkMessageBox(m_services.services, MessageBoxResult, &m_owner);
    EXPECT_EQ(box->objectName().toStdString(), "frmZirk");
    EXPECT_TRUE(box->windowFlags().testFlag(Qt::FramelessWindowHint));
    // Delete-on-close is why closed boxes must be flushed with deleteClosed.
    EXPECT_TRUE(box->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(box->height(), 306);
    box->Form_Load();
    EXPECT_EQ(box->size(), QSize(273, 95));

    EXPECT_EQ(box->lblTitle()->caption().toStdString(), "- caption -");
    EXPECT_EQ(box->lblInfo()->caption().toStdString(), "- text -");
    EXPECT_EQ(foreColour(box->lblTitle()), 0x000000u);
    EXPECT_TRUE(box->lblTitle()->font().bold());
    EXPECT_TRUE(box->lblTitle()->alignment().testFlag(Qt::AlignHCenter));
    const char* toolTips[] = { "Enter", "Escape", "Space" };
    for (int index = 1; index <= 3; ++index) {
        SCOPED_TRACE(index);
        const platform::Label* button = box->lblBut(index);
        EXPECT_EQ(button->caption().toStdString(), "- " + std::to_string(index) + " -");
        EXPECT_EQ(button->toolTip().toStdString(), toolTips[index - 1]);
        EXPECT_TRUE(button->font().bold());
        // Auto-sized: exactly as large as its caption.
        EXPECT_EQ(button->size(), button->sizeHint());
    }
    // No button is lit when the box first loads.
    EXPECT_EQ(buttonColours(*box), (Colours { Rest, Rest, Rest }));

    // The two frame shapes keep the design size of 274 by 306 even after the form shrinks.
    // shpShadow sits one pixel up and to the left of shpHilite.
    struct Case {
        const char* name;
        QRect place;
    } fixed[] = {
        { "imgCaption", QRect(0, 0, 273, 16) },
        { "lblTitle", QRect(4, 0, 264, 13) },
        { "imgButBG", QRect(144, 80, 128, 16) },
        { "shpHilite", QRect(0, 0, 274, 306) },
        { "shpShadow", QRect(-1, -1, 274, 306) },
    };
    for (const auto& c : fixed) {
        const QWidget* control = box->findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->geometry(), c.place) << c.name;
    }
    EXPECT_EQ(box->lblInfo()->pos(), QPoint(64, 24));
    EXPECT_EQ(box->lblInfo()->width(), 201);
    EXPECT_EQ(box->lblBut(1)->pos(), QPoint(152, 80));
    EXPECT_EQ(box->lblBut(2)->pos(), QPoint(192, 80));
    EXPECT_EQ(box->lblBut(3)->pos(), QPoint(232, 80));
    // This box was never shown or closed, so nothing deletes it but this line.
    delete box;
}

TEST_F(MessageBoxTest, DrawsItsOwnReliefEdgeAndStrips)
{
    QPointer<ZirkMessageBox> box = open();
    // grab paints the box into an image, so the edges and strips can be checked pixel by pixel.
    const QImage shown = box->grab().toImage();
    const QPalette& palette = box->palette();
    const QRgb highlight = palette.color(QPalette::Light).rgb();
    const QRgb shadow = palette.color(QPalette::Dark).rgb();
    // If the two colours were equal, the edge checks below could pass without telling them apart.
    ASSERT_NE(highlight, shadow);

    // The highlight along the top and the left, over the caption bar too;
    // the shadow along the right; no edge along the bottom.
    EXPECT_EQ(shown.pixel(100, 0), highlight);
    EXPECT_EQ(shown.pixel(0, 50), highlight);
    EXPECT_EQ(shown.pixel(0, 8), highlight);
    EXPECT_EQ(shown.pixel(272, 50), shadow);
    EXPECT_EQ(shown.pixel(272, 8), shadow);
    EXPECT_EQ(shown.pixel(100, 94), palette.color(QPalette::Window).rgb());

    // A light-blue caption bar and a grey button strip.
    const QColor caption = shown.pixelColor(30, 8);
    // The caption bar is checked loosely: blue exceeds red by more than 30 and the colour is
    // lighter than mid-grey, so the exact shade does not matter.
    EXPECT_GT(caption.blue(), caption.red() + 30);
    EXPECT_GT(caption.lightness(), 128);
    const QColor strip = shown.pixelColor(146, 94);
    // Equal channels mean a grey. It must still differ from the window colour to count as a strip
    // of its own.
    EXPECT_EQ(strip.red(), strip.green());
    EXPECT_EQ(strip.green(), strip.blue());
    EXPECT_NE(strip.rgb(), palette.color(QPalette::Window).rgb());
}

TEST_F(MessageBoxTest, EnterEscapeAndSpaceAnswerWhateverTheButtonsSay)
{
    const struct {
        Qt::Key key;
        const char* text;
        int32_t answer;
    } cases[] = {
        { Qt::Key_Return, "\r", 1 },
        { Qt::Key_Enter, "\r", 1 },
        { Qt::Key_Escape, "\x1b", 2 },
        { Qt::Key_Space, " ", 3 },
    };
    // Return and Enter answer 1, Escape 2 and Space 3. The captions are set to read in a different
    // order, to show that the keys ignore them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        MessageBoxResult = 0;
        QPointer<ZirkMessageBox> box = open();
        box->lblBut(1)->setCaption(QStringLiteral("Отмена"));
        box->lblBut(2)->setCaption(QStringLiteral("Да"));
        box->lblBut(3)->setCaption(QStringLiteral("Нет"));
        sendKey(box, c.key, QLatin1String(c.text));
        EXPECT_EQ(MessageBoxResult, c.answer);
        // The box still exists after the key, because its deletion waits for the event loop.
        // deleteClosed then deletes it, which turns the QPointer null.
        ASSERT_TRUE(box);
        EXPECT_FALSE(box->isVisible());
        // QDialog's result code carries the same number as the answer.
        EXPECT_EQ(box->result(), c.answer);
        deleteClosed();
        EXPECT_TRUE(box.isNull());
    }

    // Any other key is ignored.
    MessageBoxResult = 7;
    QPointer<ZirkMessageBox> box = open();
    // Letters, a digit, Tab and F1 must neither answer nor close the box. The old value 7 stays.
    for (const Qt::Key key : { Qt::Key_A, Qt::Key_Y, Qt::Key_1, Qt::Key_Tab, Qt::Key_F1 })
        sendKey(box, key);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(MessageBoxResult, 7);
}

TEST_F(MessageBoxTest, ALeftClickOnAButtonAnswersWithItsNumber)
{
    for (int index = 1; index <= 3; ++index) {
        SCOPED_TRACE(index);
        MessageBoxResult = 0;
        QPointer<ZirkMessageBox> box = open();
        platform::Label* button = box->lblBut(index);

        // A right-button click only shows the press.
        mouse(button, QEvent::MouseButtonPress, Qt::RightButton, QPoint(2, 2), Qt::RightButton);
        // A press only shows once the event loop has run, which is done here before the colour is
        // read.
        processEvents();
        EXPECT_EQ(foreColour(button), Pressed);
        mouse(button, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(2, 2), Qt::NoButton);
        // A right-button release restores the rest colour at once and gives no answer.
        EXPECT_EQ(foreColour(button), Rest);
        EXPECT_EQ(MessageBoxResult, 0);
        ASSERT_TRUE(box && box->isVisible());

        mouse(button, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(2, 2), Qt::LeftButton);
        processEvents();
        EXPECT_EQ(foreColour(button), Pressed);
        mouse(button, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(2, 2), Qt::NoButton);
        // A left click answers with the button's own number, from 1 to 3.
        EXPECT_EQ(MessageBoxResult, index);
        ASSERT_TRUE(box);
        EXPECT_FALSE(box->isVisible());
    }
}

TEST_F(MessageBoxTest, PressingOnAButtonAndReleasingOutsideDoesNotAnswer)
{
    MessageBoxResult = 5;
    QPointer<ZirkMessageBox> box = open();
    platform::Label* button = box->lblBut(2);
    mouse(button, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(2, 2), Qt::LeftButton);
    processEvents();
    EXPECT_EQ(foreColour(button), Pressed);
    // The label keeps the mouse while the button is down, so the release
    // still reaches it, from outside its bounds.
    mouse(button, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(-30, 2), Qt::NoButton);
    // Events are processed after the release too, so a delayed answer would still show up before
    // the check.
    processEvents();
    EXPECT_EQ(MessageBoxResult, 5);
    ASSERT_TRUE(box && box->isVisible());
    // The pressed colour must be cleared as well, not just the answer withheld.
    EXPECT_EQ(buttonColours(*box), (Colours { Rest, Rest, Rest }));
}

TEST_F(MessageBoxTest, HoverLightsOnlyTheButtonUnderTheMouse)
{
    QPointer<ZirkMessageBox> box = open();
    // Hover takes a button number. Both 0 and the call with no argument leave every button unlit.
    box->Hover(2);
    EXPECT_EQ(buttonColours(*box), (Colours { Rest, Lit, Rest }));
    box->Hover(0);
    EXPECT_EQ(buttonColours(*box), (Colours { Rest, Rest, Rest }));
    box->Hover();
    EXPECT_EQ(buttonColours(*box), (Colours { Rest, Rest, Rest }));

    // Real mouse moves go through the labels' own handlers and must light buttons just as direct
    // Hover calls do.
    moveOver(box->lblBut(3));
    EXPECT_EQ(buttonColours(*box), (Colours { Rest, Rest, Lit }));
    moveOver(box->lblBut(1));
    EXPECT_EQ(buttonColours(*box), (Colours { Lit, Rest, Rest }));

    // Leaving a button for any other surface turns it grey at once.
    QWidget* surfaces[] = { box->lblInfo(), box->lblTitle(), box->imgCaption(), box->imgButBG(), box.data() };
    // box.data() is the form's own surface. Button 1 is lit again before each surface is entered.
    for (QWidget* surface : surfaces) {
        SCOPED_TRACE(surface->objectName().toStdString());
        moveOver(box->lblBut(1));
        ASSERT_EQ(foreColour(box->lblBut(1)), Lit);
        moveOver(surface);
        EXPECT_EQ(buttonColours(*box), (Colours { Rest, Rest, Rest }));
    }
}

TEST_F(MessageBoxTest, DraggingAnySurfaceButTheButtonsMovesTheWindow)
{
    int moves = 0;
    QWindow* moved = nullptr;
    // The fake service counts move requests and keeps the last window it was given.
    m_services.windowMove.handler = [&](QWindow* window) {
        ++moves;
        moved = window;
    };
    QPointer<ZirkMessageBox> box = open();
    const struct {
        QWidget* surface;
        bool drags;
    } cases[] = {
        { box->imgCaption(), true },
        { box->lblTitle(), true },
        { box->lblInfo(), true },
        { box->imgButBG(), true },
        { box.data(), true },
        { box->lblBut(1), false },
        { box->lblBut(2), false },
        { box->lblBut(3), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.surface->objectName().toStdString());
        // Only the left button held alone drags. The right button, both buttons together, or no
        // button do not.
        for (const Qt::MouseButtons held : { Qt::MouseButtons(Qt::LeftButton), Qt::MouseButtons(Qt::RightButton),
                 Qt::MouseButtons(Qt::LeftButton | Qt::RightButton), Qt::MouseButtons(Qt::NoButton) }) {
            moves = 0;
            moved = nullptr;
            moveOver(c.surface, held);
            const bool drags = c.drags && held == Qt::LeftButton;
            EXPECT_EQ(moves, drags ? 1 : 0) << int(held);
            // The drag must ask to move the box's own native window.
            EXPECT_EQ(moved, drags ? box->windowHandle() : nullptr);
        }
    }
    // Dragging neither closes nor hides the box.
    EXPECT_TRUE(box->isVisible());
}

TEST_F(MessageBoxTest, ShowZirkMessageReturnsTheAnswer)
{
    // Runs inside the box's own event loop: records what it shows, lights a
    // button, then answers with a key (and closes the box anyway if that
    // failed, so the test ends).
    struct Seen {
        bool modal = false;
        std::string title, text, buttons;
        Colours colours {};
        QPoint centre;
    } seen;
    // Returns a callback bound to key, where Qt::Key_unknown stands for closing without any
    // answer. key is captured by value because this outer call returns long before the timer
    // fires.
    const auto inspectAndAnswer = [&](Qt::Key key) {
        return [&, key] {
            auto* box = m_owner.findChild<ZirkMessageBox*>();
            if (!box) {
                ADD_FAILURE() << "the box is not owned by the window";
                if (QWidget* other = QApplication::activeModalWidget())
                    other->close();
                return;
            }
            seen.modal = box->isModal() && box->isVisible();
            seen.title = box->lblTitle()->caption().toStdString();
            seen.text = box->lblInfo()->caption().toStdString();
            seen.buttons = (box->lblBut(1)->caption() + QLatin1Char('|') + box->lblBut(2)->caption()
                + QLatin1Char('|') + box->lblBut(3)->caption()).toStdString();
            seen.colours = buttonColours(*box);
            seen.centre = box->geometry().center();
            // Button 1 is lit here so the second showing can prove it starts grey again.
            box->Hover(1);
            if (key == Qt::Key_unknown) {
                // Closing without an answer key ends the modal loop with no button chosen.
                box->close();
                return;
            }
            sendKey(box, key);
            if (box->isVisible())
                box->reject();
        };
    };

    // Starting at 1 shows that the returned 3 comes from the Space key, not from a value left
    // over.
    MessageBoxResult = 1;
    QTimer::singleShot(0, &m_owner, inspectAndAnswer(Qt::Key_Space));
    // ShowZirkMessage takes the title, the message and the three captions in button order. It
    // returns the answer and also writes it into MessageBoxResult.
    EXPECT_EQ(ShowZirkMessage(m_services.services, MessageBoxResult, &m_owner, QStringLiteral("Vantor"), QStringLiteral("Сохранить изменения?"),
                  QStringLiteral("Да"), QStringLiteral("Нет"), QStringLiteral("Отмена")),
        3);
    EXPECT_EQ(MessageBoxResult, 3);
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.title, "Vantor");
    EXPECT_EQ(seen.text, "Сохранить изменения?");
    EXPECT_EQ(seen.buttons, "Да|Нет|Отмена");
    // The colours were read before Hover(1), so these are the load-time colours.
    EXPECT_EQ(seen.colours, (Colours { Rest, Rest, Rest }));
    const QPoint screenCentre = m_owner.screen()->availableGeometry().center();
    // The box is centred on the owner screen's available area, allowing two pixels for rounding.
    EXPECT_LE((seen.centre - screenCentre).manhattanLength(), 2);
    // The closed box has already been deleted once ShowZirkMessage returns.
    EXPECT_TRUE(m_owner.findChildren<ZirkMessageBox*>().isEmpty());

    // A box closed without an answer gives 0, not the answer before it; the
    // second box starts with all buttons grey although the first was lit.
    seen = Seen {};
    QTimer::singleShot(0, &m_owner, inspectAndAnswer(Qt::Key_unknown));
    EXPECT_EQ(ShowZirkMessage(m_services.services, MessageBoxResult, &m_owner, QStringLiteral("t"), QStringLiteral("m"), QStringLiteral("1"),
                  QStringLiteral("2"), QStringLiteral("3")),
        0);
    EXPECT_EQ(MessageBoxResult, 0);
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.colours, (Colours { Rest, Rest, Rest }));
    EXPECT_TRUE(m_owner.findChildren<ZirkMessageBox*>().isEmpty());
}

TEST_F(MessageBoxTest, ALongMessageMovesTheButtonsBelowIt)
{
    QPointer<ZirkMessageBox> box = open();
    const auto expectButtonsBelowText = [&] {
        // After each caption change, the button row must lie below the message and all three
        // buttons on its top line. The form must end 15 pixels below the row's top, as 95 = 80 +
        // 15 in the design, and the message width must stay 201.
        const int rowTop = box->imgButBG()->y();
        EXPECT_GT(rowTop, box->lblInfo()->geometry().bottom());
        for (int index = 1; index <= 3; ++index)
            EXPECT_EQ(box->lblBut(index)->y(), rowTop) << index;
        EXPECT_EQ(box->height(), rowTop + 15);
        EXPECT_EQ(box->lblInfo()->width(), 201);
    };

    // Four lines still fit above the design's button row.
    box->lblInfo()->setCaption(QStringLiteral("один\nдва\nтри"));
    EXPECT_EQ(box->height(), 95);
    EXPECT_EQ(box->imgButBG()->y(), 80);
    expectButtonsBelowText();

    // Words wrap at the label's width and the form grows with them.
    QString words;
    // Two hundred words wrap well past the design row, and also past the 306-pixel design height
    // checked below.
    for (int i = 0; i < 200; ++i)
        words += QStringLiteral("слово ");
    box->lblInfo()->setCaption(words);
    EXPECT_GT(box->lblInfo()->height(), 80);
    EXPECT_GT(box->height(), 95);
    expectButtonsBelowText();

    // The right edge follows the form down past its design height.
    ASSERT_GT(box->height(), 306);
    const QImage shown = box->grab().toImage();
    // Two pixels above the bottom, the right-hand column must still show the shadow colour.
    EXPECT_EQ(shown.pixel(272, box->height() - 2), box->palette().color(QPalette::Dark).rgb());

    // A message taller than the screen is cut off above the buttons.
    box->lblInfo()->setCaption(QStringLiteral("строка\n").repeated(5000));
    // Five thousand lines exceed any screen, so the form is capped at the available screen height.
    EXPECT_LE(box->height(), box->screen()->availableGeometry().height());
    // The buttons stay at the bottom, 15 pixels above the form's lower edge.
    EXPECT_EQ(box->lblBut(1)->y() + 15, box->height());

    // A short message brings the form back to its own height.
    box->lblInfo()->setCaption(QStringLiteral("Готово"));
    // A short message brings back both the design height and the design row.
    EXPECT_EQ(box->height(), 95);
    EXPECT_EQ(box->lblBut(3)->y(), 80);
}

TEST_F(MessageBoxTest, LongButtonCaptionsStayInsideTheForm)
{
    QPointer<ZirkMessageBox> box = open();
    const auto setCaptions = [&](const QString& first, const QString& second, const QString& third) {
        box->lblBut(1)->setCaption(first);
        box->lblBut(2)->setCaption(second);
        box->lblBut(3)->setCaption(third);
    };
    const struct {
        const char* first;
        const char* second;
        const char* third;
    } cases[] = {
        { "Да", "Нет", "Отмена" },
        { "Сохранить", "Не сохранять", "Отмена" },
        { "Повторить", "Пропустить", "Прервать" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        setCaptions(QString::fromUtf8(c.first), QString::fromUtf8(c.second), QString::fromUtf8(c.third));
        // For each set of captions, the strip keeps its right edge at 271 and grows leftwards. It
        // must start at least 8 pixels before button 1, and never left of 0.
        const QRect strip = box->imgButBG()->geometry();
        EXPECT_EQ(strip.right(), 271);
        EXPECT_LE(strip.left() + 8, box->lblBut(1)->x());
        EXPECT_GE(strip.left(), 0);
        for (int index = 1; index <= 3; ++index) {
            const QRect button = box->lblBut(index)->geometry();
            EXPECT_EQ(button.size(), box->lblBut(index)->sizeHint()) << index;
            // Each button must end at least 8 pixels before the next one starts. The third must
            // end by 264.
            const int limit = index == 3 ? 264 : box->lblBut(index + 1)->x() - 8;
            EXPECT_LE(button.right() + 1, limit) << index;
        }
    }

    // Captions that fit bring the buttons back to their design places.
    setCaptions(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"));
    // The design places are 40 pixels apart, with the strip starting 8 pixels before the first
    // button.
    EXPECT_EQ(box->lblBut(1)->pos(), QPoint(152, 80));
    EXPECT_EQ(box->lblBut(2)->pos(), QPoint(192, 80));
    EXPECT_EQ(box->lblBut(3)->pos(), QPoint(232, 80));
    EXPECT_EQ(box->imgButBG()->geometry(), QRect(144, 80, 128, 16));
}

TEST_F(MessageBoxTest, HoldsAPngObjectWhenTheComponentIsThere)
{
    // Registration must succeed for the box to find the component. The later call with true takes
    // it away again.
    ASSERT_TRUE(platform::RegisterServer(QStringLiteral(VANTOR_PNGLIB_PATH), false).succeeded());
    {
        // This QPointer goes out of scope here, but the box stays open until TearDown deletes it.
        QPointer<ZirkMessageBox> box = open();
        EXPECT_NE(box->PNG(), nullptr);
    }
    ASSERT_TRUE(platform::RegisterServer(QStringLiteral(VANTOR_PNGLIB_PATH), true).succeeded());
    // Without the component the box opens all the same.
    QPointer<ZirkMessageBox> box = open();
    EXPECT_EQ(box->PNG(), nullptr);
    EXPECT_TRUE(box->isVisible());
    // A missing component changes neither the visibility nor the loaded height of 95.
    EXPECT_EQ(box->height(), 95);
}
