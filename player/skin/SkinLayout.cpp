// Where the movie area, the control bar and the sidebar go for the window's
// client size and display switches.
#include "player/window/frmPlayer.h"

#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"

#include <QAction>

namespace vantor {

namespace {

// A step whose size would be negative is skipped and the layout goes on.
void setHeight(QWidget* widget, int height)
{
    if (height >= 0)
        widget->resize(widget->width(), height);
}

void setWidth(QWidget* widget, int width)
{
    if (width >= 0)
        widget->resize(width, widget->height());
}

void place(QWidget* widget, int left, int top, int width, int height)
{
    if (width >= 0 && height >= 0)
        widget->setGeometry(left, top, width, height);
}

} // namespace

void PlayerWindow::alignStatus()
{
    lblStatus->move(picControls->width() - lblStatus->width() - 8, lblStatus->y());
}

void PlayerWindow::UpdateSkin()
{
    if (isMinimized())
        return;
    QWidget* movie = m_swf->widget();
    const int clientWidth = clientSize().width();
    const int clientHeight = clientSize().height();
    const int sidebar = picSidebar->width();
    const int bar = picControls->height();

    if (menu.mnuSideBar->isChecked()) {
        place(movie, sidebar, 0, clientWidth - sidebar, clientHeight - bar);
        place(picControls, sidebar, movie->height(), clientWidth - sidebar, bar);
        // The sidebar's height comes from the previous run: two runs settle it.
        setHeight(imgBase, picSidebar->height() - imgBase->y() - imgBotm->height());
        imgBotm->move(imgBotm->x(), picSidebar->height() - imgBotm->height());
    } else {
        place(movie, 0, 0, clientWidth, movie->height());
        place(picControls, 0, movie->height(), clientWidth, bar);
    }

    if (menu.mnuDisplay->isChecked()) {
        setHeight(movie, clientHeight - bar);
        setHeight(picSidebar, clientHeight);
        setWidth(imgMid, picControls->width() - imgLeft->width() - imgRite->width());
        imgRite->move(picControls->width() - imgRite->width(), imgRite->y());
        imgFFwd->move(imgRite->x() + 13, imgFFwd->y());
        alignStatus();
        setWidth(lblTime, imgMid->width() + 4);
    } else {
        setHeight(movie, clientHeight);
        setHeight(picSidebar, clientHeight + 64);
    }
    picControls->move(picControls->x(), movie->height());
}

} // namespace vantor
