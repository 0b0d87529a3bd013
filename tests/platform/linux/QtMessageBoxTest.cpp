/*
 * Tests QtMessageBox::showExclamation, which blocks in a modal message box. Before each call
 * inspectAndAccept schedules a timer callback that runs inside the box's own event loop; it polls
 * every 10 ms for the active modal widget, copies what it shows into a shared SeenBox and clicks
 * OK so the call returns. The parameterized cases check that carriage returns turn into line feeds
 * and that markup is shown as plain text, and a last test shows the box with no owner.
 */
#include "platform/linux/LinuxServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace platform {
namespace {

// What the message box looked like while it was open.
struct SeenBox {
    // Set only when the box was seen; tests assert it first, since the other fields otherwise keep
    // these defaults.
    bool found = false;
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    qsizetype buttonCount = 0;
    Qt::TextFormat textFormat = Qt::AutoText;
    QWidget* parent = nullptr;
};

// Waits for the modal message box, notes what it shows and presses OK. If no
// box appears, any message box still open is closed so that the test fails
// instead of hanging.
void inspectAndAccept(QObject* context, std::shared_ptr<SeenBox> seen, QDeadlineTimer deadline)
{
    // Tying the timer to context drops the callback if context is destroyed first; the lambda
    // holds its own copy of the shared_ptr, so seen stays valid.
    QTimer::singleShot(10, context, [context, seen, deadline] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // Not open yet: check again 10 ms later until the deadline passes.
            if (!deadline.hasExpired())
                return inspectAndAccept(context, seen, deadline);
            // Past the deadline, rejecting any message box still open lets the blocking call
            // return, so the test fails on seen->found instead of hanging.
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* stray = qobject_cast<QMessageBox*>(widget))
                    stray->reject();
            }
            return;
        }
        seen->found = true;
        seen->text = box->text();
        seen->title = box->windowTitle();
        seen->icon = box->icon();
        seen->buttons = box->standardButtons();
        seen->buttonCount = box->buttons().size();
        seen->textFormat = box->textFormat();
        seen->parent = box->parentWidget();
        // Clicking OK yields the IDOK the tests expect; a box without an OK button is rejected so
        // the call still returns.
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    });
}

// text is passed to showExclamation and shown is what the box must display.
struct MessageCase {
    const char* name;
    QString text;
    QString shown;
};

class QtMessageBoxTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(QtMessageBoxTest, ShowsAWarningWithOneOkButton)
{
    QWidget owner;
    owner.show();
    QObject context;
    auto seen = std::make_shared<SeenBox>();
    // Scheduled before the blocking call, since nothing after it runs until the box closes.
    inspectAndAccept(&context, seen, QDeadlineTimer(5000));

    EXPECT_EQ(QtMessageBox().showExclamation(&owner, GetParam().text, QStringLiteral("Vantor")), IDOK);

    ASSERT_TRUE(seen->found);
    EXPECT_EQ(seen->text, GetParam().shown);
    EXPECT_EQ(seen->title, QStringLiteral("Vantor"));
    EXPECT_EQ(seen->icon, QMessageBox::Warning);
    EXPECT_EQ(seen->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(seen->buttonCount, 1);
    // Plain text is why "<b>movie.swf</b>" is displayed with its tags.
    EXPECT_EQ(seen->textFormat, Qt::PlainText);
    EXPECT_EQ(seen->parent, &owner);
}

// CR and CRLF each become one LF, so "First\r\r" gives a blank line; LF followed by CR counts as
// two breaks, so "First\n\rSecond" also shows a blank line.
INSTANTIATE_TEST_SUITE_P(
    Texts, QtMessageBoxTest,
    ::testing::Values(
        MessageCase{"OneLine", QStringLiteral("Cannot open the movie."), QStringLiteral("Cannot open the movie.")},
        MessageCase{"CarriageReturn", QStringLiteral("First\rSecond"), QStringLiteral("First\nSecond")},
        MessageCase{"CarriageReturnLineFeedIsOneBreak", QStringLiteral("First\r\nSecond"),
                    QStringLiteral("First\nSecond")},
        MessageCase{"BlankLine", QStringLiteral("First\r\rSecond\r\n\r\nThird"),
                    QStringLiteral("First\n\nSecond\n\nThird")},
        MessageCase{"LineFeedThenCarriageReturnAreTwo", QStringLiteral("First\n\rSecond"),
                    QStringLiteral("First\n\nSecond")},
        MessageCase{"MarkupShownAsWritten", QStringLiteral("<b>movie.swf</b>"), QStringLiteral("<b>movie.swf</b>")}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

TEST(QtMessageBox, WorksWithoutAnOwner)
{
    QObject context;
    auto seen = std::make_shared<SeenBox>();
    inspectAndAccept(&context, seen, QDeadlineTimer(5000));

    EXPECT_EQ(QtMessageBox().showExclamation(nullptr, QStringLiteral("Text"), QStringLiteral("Title")), IDOK);
    ASSERT_TRUE(seen->found);
    EXPECT_EQ(seen->text, QStringLiteral("Text"));
    EXPECT_EQ(seen->title, QStringLiteral("Title"));
    // With a null owner the box has no parent widget.
    EXPECT_EQ(seen->parent, nullptr);
}

} // namespace
} // namespace platform
