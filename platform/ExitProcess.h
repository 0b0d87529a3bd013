#pragma once

#include "platform/ScopedReplacement.h"

#include <functional>

namespace platform {

// Ends the program with code: its event loop stops at once and no further
// window handler runs.
void ExitProcess(int code);

// What ExitProcess does; QCoreApplication::exit unless a ScopedProcessExit
// replaces it (a test program must outlive the exits it checks).
using ProcessExit = std::function<void(int code)>;

class ScopedProcessExit : public ScopedReplacement<ProcessExit> {
public:
    explicit ScopedProcessExit(ProcessExit exit);
};

} // namespace platform
