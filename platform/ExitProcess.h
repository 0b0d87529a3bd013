#pragma once

namespace platform {

// How a program ends: the application's event loop in the programs, a
// recording fake in tests (a test program must outlive the exits it checks).
class ProcessService {
public:
    virtual ~ProcessService() = default;
    virtual void exit(int code) = 0;
};

// Ends the program with code: its event loop stops at once and no further
// window handler runs.
void ExitProcess(ProcessService& process, int code);

} // namespace platform
