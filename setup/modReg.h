#pragma once

#include <QString>

#include <chrono>

namespace setup {

// How long the setup program waits for a library's self-registration.
inline constexpr std::chrono::milliseconds RegistrationTimeLimit{10000};

enum class RegistrationOutcome {
    Finished,     // the entry point ran to its end within the limit
    TimedOut,     // it was still running when the wait ended
    NotLoaded,    // the library is missing or does not load
    NoEntryPoint, // the library lacks the entry point; no thread was started
    NoThread,     // the system refused to start a thread
};

struct Registration {
    RegistrationOutcome outcome = RegistrationOutcome::Finished;
    QString error; // a description for the log; empty when nothing went wrong
};

// Runs the self-registration entry point of a component library,
// "DllRegisterServer" (or "DllUnregisterServer" when doRegister is false), on
// a thread of its own and waits for it at most limit, blocking the caller.
// The library is loaded through the component layer, which hands it the
// registry calls it registers with. The entry point's own result is not
// examined. After a time-out the library stays loaded while the thread runs
// and is freed by the thread when the entry point returns.
Registration RegisterLibrary(const QString& libraryPath, bool doRegister,
                             std::chrono::milliseconds limit = RegistrationTimeLimit);

} // namespace setup
