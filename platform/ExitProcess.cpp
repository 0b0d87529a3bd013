#include "platform/ExitProcess.h"

#include <QCoreApplication>

namespace platform {

namespace {

ProcessExit& processExit()
{
    static ProcessExit current = [](int code) { QCoreApplication::exit(code); };
    return current;
}

} // namespace

void ExitProcess(int code)
{
    processExit()(code);
}

ScopedProcessExit::ScopedProcessExit(ProcessExit exit)
    : ScopedReplacement<ProcessExit>(processExit(), std::move(exit))
{
}

} // namespace platform
