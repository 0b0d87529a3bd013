/*
 * Checks DragWindow, which hands a widget's top-level native window to a window mover.
 * FakeWindowMove records every window it is asked to move in moved, and m_moved refers to that
 * list. A shown widget, or any child of one, yields its top-level window handle. A null widget, a
 * never-shown widget, its child and a shown-then-hidden widget yield no move.
 */
#include "platform/WindowDrag.h"
#include "tests/support/FakeServices.h"

#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace platform {
namespace {

class WindowDragTest : public ::testing::Test {
protected:
    test::FakeWindowMove m_mover;
    // Bound to the mover's list at construction, so it reflects every move made later in the test.
    const std::vector<QWindow*>& m_moved = m_mover.moved;
};

TEST_F(WindowDragTest, MovesTheTopLevelWindow)
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    ASSERT_NE(window.windowHandle(), nullptr);

    DragWindow(m_mover, &window);
    EXPECT_EQ(m_moved, std::vector<QWindow*>{window.windowHandle()});
}

TEST_F(WindowDragTest, ChildWidgetMovesItsTopLevelWindow)
{
    QWidget window;
    auto* titleBar = new QWidget(&window);
    titleBar->resize(200, 14);
    window.resize(200, 100);
    window.show();

    // The child is passed, yet the moved window is the parent's handle.
    DragWindow(m_mover, titleBar);
    EXPECT_EQ(m_moved, std::vector<QWindow*>{window.windowHandle()});
}

TEST_F(WindowDragTest, NullOrHiddenWindowsStayAlone)
{
    DragWindow(m_mover, nullptr);

    QWidget hidden;
    auto* child = new QWidget(&hidden);
    DragWindow(m_mover, &hidden);
    DragWindow(m_mover, child);
    EXPECT_TRUE(m_moved.empty());
    // Asking must not have created a native window behind the widget's back.
    EXPECT_EQ(hidden.windowHandle(), nullptr);

    QWidget shownThenHidden;
    shownThenHidden.show();
    shownThenHidden.hide();
    // Having been shown once is not enough: a widget hidden again is also left where it is.
    DragWindow(m_mover, &shownThenHidden);
    EXPECT_TRUE(m_moved.empty());
}

} // namespace
} // namespace platform
