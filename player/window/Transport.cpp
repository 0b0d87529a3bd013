/*
 * Keeps the fast-mode direction and the remembered playing state, which PositionBar reads on every
 * tick and seek. FFwd and Rwd store whether the movie played, set the direction, write the status
 * and tick one of the two menu items. Resum writes the stored state back and clears both. Play and
 * Stp invert the current state before Resum, so each toggles playing.
 */
#include "player/window/Transport.h"

#include "player/components/FlashControl.h"

#include <QAction>

namespace vantor {

Transport::Transport(FlashControl& swf, QAction& mnuFFwd, QAction& mnuRwd, StatusLine status)
    : m_swf(swf)
    , m_mnuFFwd(mnuFFwd)
    , m_mnuRwd(mnuRwd)
    , m_status(std::move(status))
{
}

void Transport::FFwd()
{
    WasPlaying = m_swf.Playing();
    FastDir = 1;
    m_status(QStringLiteral("Перемотка вперед"));
    m_mnuRwd.setChecked(false);
    m_mnuFFwd.setChecked(true);
}

void Transport::Rwd()
{
    WasPlaying = m_swf.Playing();
    FastDir = -1;
    m_status(QStringLiteral("Перемотка назад"));
    m_mnuRwd.setChecked(true);
    m_mnuFFwd.setChecked(false);
}

void Transport::Resum()
{
    m_swf.setPlaying(WasPlaying);
    FastDir = 0;
    m_mnuRwd.setChecked(false);
    m_mnuFFwd.setChecked(false);
}

void Transport::Play()
{
    // Playing movie: WasPlaying becomes false and Resum pauses it. Paused movie: Resum starts it.
    // Either way any fast mode ends.
    WasPlaying = !m_swf.Playing();
    Resum();
}

void Transport::Stp()
{
    // The same flip as Play; the stop itself is the rewind to the first frame.
    WasPlaying = !m_swf.Playing();
    Resum();
    // Runs after Resum, so the rewind follows the toggled playing state.
    m_swf.Rewind();
}

} // namespace vantor
