#include "setup/modReg.h"

#include "platform/components/ComponentErrorTexts.h"
#include "platform/components/ComponentObjects.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace setup {

namespace {

// What the waiting thread and the registration thread share. Whichever of
// them is the last to know about the library frees it: the waiter when the
// entry point returned in time, the registration thread when the waiter has
// given up on it.
struct RegistrationThread {
    explicit RegistrationThread(platform::HMODULE library) : module(library) {}

    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;
    bool abandoned = false;
    const platform::HMODULE module;
};

void runEntryPoint(const std::shared_ptr<RegistrationThread>& state, platform::DllRegisterServerProc entry)
{
    entry();
    std::unique_lock lock(state->mutex);
    state->finished = true;
    if (state->abandoned) {
        lock.unlock();
        // This code is the program's own, so it may unload the library that
        // the thread has just left.
        platform::FreeLibrary(state->module);
        return;
    }
    state->ended.notify_one();
}

} // namespace

Registration RegisterLibrary(const QString& libraryPath, bool doRegister, std::chrono::milliseconds limit)
{
    const platform::ComponentLibrary library = platform::loadComponentLibrary(libraryPath);
    if (!library.module)
        return {RegistrationOutcome::NotLoaded, library.error};

    const char* entryName = doRegister ? platform::DllRegisterServerName : platform::DllUnregisterServerName;
    auto entry = reinterpret_cast<platform::DllRegisterServerProc>(platform::GetProcAddress(library.module, entryName));
    if (!entry) {
        platform::FreeLibrary(library.module);
        return {RegistrationOutcome::NoEntryPoint, platform::missingEntryPointText(entryName, libraryPath)};
    }

    auto state = std::make_shared<RegistrationThread>(library.module);
    try {
        std::thread(runEntryPoint, state, entry).detach();
    } catch (const std::system_error& error) {
        platform::FreeLibrary(library.module);
        return {RegistrationOutcome::NoThread,
                QStringLiteral("No thread could be started for %1: %2")
                    .arg(libraryPath, QString::fromLocal8Bit(error.what()))};
    }

    std::unique_lock lock(state->mutex);
    if (state->ended.wait_for(lock, limit, [&state] { return state->finished; })) {
        lock.unlock();
        platform::FreeLibrary(library.module);
        return {RegistrationOutcome::Finished, QString()};
    }
    state->abandoned = true;
    return {RegistrationOutcome::TimedOut, QString()};
}

} // namespace setup
