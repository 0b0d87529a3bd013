#pragma once

#include <QElapsedTimer>

#include <cstdio>

namespace swf {

// "tick 120 of 480" on one line of standard error, redrawn in place, for
// renders long enough to wonder about. Only on a terminal: a script or a
// log reading standard error gets the program's messages and nothing else.
class ProgressLine {
public:
    // total: the last tick that will be reached, or -1 when that is not
    // known beforehand (a recording to the movie's end). Quiet when the
    // stream is not a terminal.
    ProgressLine(FILE* stream, int total);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void update(int tick);
    // Leaves the line and the cursor as they were before the first update.
    void clear();

private:
    FILE* m_stream;
    int m_total;
    bool m_enabled;
    bool m_shown = false;
    QElapsedTimer m_started;
    qint64 m_lastDrawn = 0;
};

} // namespace swf
