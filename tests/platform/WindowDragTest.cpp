#include "platform/WindowDrag.h"

#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace platform {
namespace {

class WindowDragTest : public ::testing::Test {
protected:
    QList<QWindow*> m_moved;
    ScopedWindowMover m_mover{[this](QWindow* window) {
        m_moved.append(window);
        return true;
    }};
};

TEST_F(WindowDragTest, MovesTheTopLevelWindow)
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    ASSERT_NE(window.windowHandle(), nullptr);

    DragWindow(&window);
    EXPECT_EQ(m_moved, QList<QWindow*>{window.windowHandle()});
}

TEST_F(WindowDragTest, ChildWidgetMovesItsTopLevelWindow)
{
    QWidget window;
    auto* titleBar = new QWidget(&window);
    titleBar->resize(200, 14);
    window.resize(200, 100);
    window.show();

    DragWindow(titleBar);
    EXPECT_EQ(m_moved, QList<QWindow*>{window.windowHandle()});
}

TEST_F(WindowDragTest, NullOrHiddenWindowsStayAlone)
{
    DragWindow(nullptr);

    QWidget hidden;
    auto* child = new QWidget(&hidden);
    DragWindow(&hidden);
    DragWindow(child);
    EXPECT_TRUE(m_moved.isEmpty());
    // Asking must not have created a native window behind the widget's back.
    EXPECT_EQ(hidden.windowHandle(), nullptr);

    QWidget shownThenHidden;
    shownThenHidden.show();
    shownThenHidden.hide();
    DragWindow(&shownThenHidden);
    EXPECT_TRUE(m_moved.isEmpty());
}

} // namespace
} // namespace platform
