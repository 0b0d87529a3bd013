// The "Вид" menu's zoom, scale, quality, opacity and full-screen commands,
// and where the display switches and the colour key are connected.
#include "player/window/ViewSettings.h"

#include "player/components/FlashControl.h"
#include "player/window/PlayerMenu.h"

#include <QAction>
#include <QWidget>

#include <vector>

namespace vantor {

namespace {

using Group = std::vector<QAction*>;

// Ticks chosen and clears the rest of its group.
void checkOnly(QAction* chosen, const Group& group)
{
    for (QAction* item : group)
        item->setChecked(item == chosen);
}

struct Choice {
    QAction* item;
    int value;
};

} // namespace

ViewSettings::ViewSettings(QWidget& window, ClientArea& client, FlashControl& swf, PlayerMenu& menu, ControlBar& bar,
    SkinView& skin, const MovieInfo& currentMovie, platform::LayeredWindowService& layeredWindows)
    : m_window(window)
    , m_client(client)
    , m_swf(swf)
    , m_menu(menu)
    , m_bar(bar)
    , m_skin(skin)
    , m_currentMovie(currentMovie)
    , m_layeredWindows(layeredWindows)
{
    connectMenu();
}

void ViewSettings::connectMenu()
{
    const PlayerMenu& menu = m_menu;
    const auto on = [this](QAction* item, auto handler) { connect(item, &QAction::triggered, this, handler); };

    const Group zooms { menu.mnuZoom50, menu.mnuZoom100, menu.mnuZoom200 };
    for (const Choice c : { Choice { menu.mnuZoom50, 50 }, Choice { menu.mnuZoom100, 100 }, Choice { menu.mnuZoom200, 200 } }) {
        on(c.item, [this, c, zooms] {
            checkOnly(c.item, zooms);
            // Twice, as the design runs it: the second sizing measures the
            // frame as the first left it (a menu bar that wrapped or unwrapped).
            Zoom(c.value);
            Zoom(c.value);
        });
    }

    // The control's show-all (0), no-border (1) and exact-fit (2) modes.
    const Group scales { menu.mnuFit, menu.mnuNoBorder, menu.mnuShowAll };
    for (const Choice c : { Choice { menu.mnuFit, 2 }, Choice { menu.mnuNoBorder, 1 }, Choice { menu.mnuShowAll, 0 } }) {
        on(c.item, [this, c, scales] {
            checkOnly(c.item, scales);
            m_swf.setScaleMode(c.value);
        });
    }

    const Group qualities { menu.mnuQHigh, menu.mnuQMed, menu.mnuQLow };
    for (const Choice c : { Choice { menu.mnuQHigh, 2 }, Choice { menu.mnuQMed, 1 }, Choice { menu.mnuQLow, 0 } }) {
        on(c.item, [this, c, qualities] {
            m_swf.setQuality(c.value);
            checkOnly(c.item, qualities);
        });
    }

    // The movie's own "_alpha" in per cent, sent once to the movie loaded now.
    const Group opacities { menu.mnuOpFull, menu.mnuOpSign, menu.mnuOpMed, menu.mnuOpSlite };
    for (const Choice c : { Choice { menu.mnuOpFull, 100 }, Choice { menu.mnuOpSign, 75 }, Choice { menu.mnuOpMed, 50 },
             Choice { menu.mnuOpSlite, 25 } }) {
        on(c.item, [this, c, opacities] {
            m_swf.SetVariable(QStringLiteral("_alpha"), QString::number(c.value));
            checkOnly(c.item, opacities);
        });
    }

    on(menu.mnuFS, [this] { mnuFS_Click(); });
    on(menu.mnuDisplay, [this] { mnuDisplay_Click(); });
    on(menu.mnuSideBar, [this] { mnuSideBar_Click(); });
    on(menu.mnuAlphaTweak, [this] { mnuAlphaTweak_Click(); });
}

void ViewSettings::mnuFS_Click()
{
    // The caption comes back with the next movie opened or closed; any zoom
    // leaves the maximised state.
    m_window.setWindowTitle(QString());
    m_window.setWindowState(Qt::WindowMaximized);
}

} // namespace vantor
