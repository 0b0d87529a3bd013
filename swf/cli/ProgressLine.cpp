#include "swf/cli/ProgressLine.h"

#include <unistd.h>

namespace swf {

namespace {

// Short renders finish before a progress line could be read.
constexpr qint64 firstDrawAfterMs = 300;
constexpr qint64 redrawEveryMs = 100;

} // namespace

ProgressLine::ProgressLine(FILE* stream, int total)
    : m_stream(stream)
    , m_total(total)
    , m_enabled(total != 0 && isatty(fileno(stream)) != 0)
{
    m_started.start();
}

ProgressLine::~ProgressLine()
{
    clear();
}

void ProgressLine::update(int tick)
{
    if (!m_enabled)
        return;
    qint64 elapsed = m_started.elapsed();
    if (elapsed < firstDrawAfterMs || (m_shown && elapsed - m_lastDrawn < redrawEveryMs))
        return;
    m_lastDrawn = elapsed;
    m_shown = true;
    // \r returns to the start; \033[K erases what a longer earlier line left.
    if (m_total > 0)
        std::fprintf(m_stream, "\rvantor-render: tick %d of %d (%d%%)\033[K", tick, m_total,
            static_cast<int>(100LL * tick / m_total));
    else
        std::fprintf(m_stream, "\rvantor-render: tick %d\033[K", tick);
    std::fflush(m_stream);
}

void ProgressLine::clear()
{
    if (!m_shown)
        return;
    m_shown = false;
    std::fputs("\r\033[K", m_stream);
    std::fflush(m_stream);
}

} // namespace swf
