/*
 * Tests RegisterLibrary, which loads a library, calls its registration or unregistration entry
 * point on a thread of its own, and reports an outcome plus an error text. The helpers ask the
 * dynamic loader whether the slow fixture component is still resident, and read back the thread id
 * that component writes into the platform registry. SetUp requires the component to be unloaded
 * before every test, because the time-out test keeps it loaded until it releases the blocked entry
 * point.
 */
#include "platform/Registry.h"
#include "setup/modReg.h"
#include "tests/setup/SetupTestSupport.h"
#include "tests/setup/fixtures/slow_component.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <functional>

namespace setup {
namespace {

using namespace setup::test;
using namespace std::chrono_literals;

const QString slowComponent = QStringLiteral(VANTOR_SLOW_COMPONENT);

// The library as the dynamic loader holds it, without loading it: null
// when nobody has it loaded. The caller closes what it gets.
void* loadedLibrary(const QString& path)
{
    // RTLD_NOLOAD makes dlopen return a handle only for a library that is already resident. That
    // handle counts as one more reference, which is why the caller has to close it.
    return dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
}

bool isLoaded(const QString& path)
{
    void* handle = loadedLibrary(path);
    // Dropping the probe's reference at once keeps the check itself from holding the library in
    // memory.
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// Polls every 10 ms and returns true as soon as the condition holds. It returns false only after
// more than limit has elapsed with the condition still false, so a 10 s limit allows roughly 1000
// polls.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > limit.count())
            return false;
        QThread::msleep(10);
    }
    return true;
}

// The id of the thread the slow component's entry point ran on, as it wrote
// it into the registry; 0 when it wrote nothing.
long entryPointThread()
{
    platform::HKEY key = nullptr;
    if (platform::RegOpenKey(platform::HKEY_CLASSES_ROOT, QString::fromLatin1(slowcomponent::MarkKey), &key) !=
        platform::ERROR_SUCCESS)
        return 0;
    uint32_t type = platform::REG_NONE;
    uint32_t size = 0;
    QByteArray data;
    // The first query passes no buffer and only fetches the size, and the value is read only if
    // that succeeds. Any failure yields 0, and since the text is parsed as a decimal number, a
    // non-numeric value also gives 0.
    long status = platform::RegQueryValueEx(key, QString::fromLatin1(slowcomponent::ThreadValue), &type, nullptr, &size);
    if (status == platform::ERROR_SUCCESS)
        status = platform::RegQueryValueEx(key, QString::fromLatin1(slowcomponent::ThreadValue), &type, &data, &size);
    platform::RegCloseKey(key);
    return status == platform::ERROR_SUCCESS ? QString::fromUtf8(data.constData()).toLong() : 0;
}

long thisThread()
{
    return static_cast<long>(syscall(SYS_gettid));
}

class RegisterLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(isLoaded(slowComponent)) << "an earlier test left the library loaded"; }

    ScopedPlatformRoot m_root;
};

TEST_F(RegisterLibraryTest, EntryPointRunsOnItsOwnThreadWithTheRegistryAttached)
{
    const Registration registration = RegisterLibrary(slowComponent, false);
    EXPECT_EQ(registration.outcome, RegistrationOutcome::Finished);
    EXPECT_TRUE(registration.error.isEmpty());
    const long thread = entryPointThread();
    EXPECT_NE(thread, 0) << "the entry point wrote its mark through the registry calls it was handed";
    // A thread id different from the test's own shows that the entry point did not run on the
    // calling thread.
    EXPECT_NE(thread, thisThread());
    EXPECT_FALSE(isLoaded(slowComponent)) << "the library is released once its entry point returned";
}

TEST_F(RegisterLibraryTest, EntryPointPastTheLimitKeepsItsLibraryUntilItReturns)
{
    QElapsedTimer timer;
    timer.start();
    const Registration registration = RegisterLibrary(slowComponent, true, 200ms);
    // The entry point blocks for a minute unless released, so returning
    // at all shows that the wait ended at its limit.
    EXPECT_LT(timer.elapsed(), 10000);
    // The lower bound leaves 10 ms of slack under the 200 ms limit for timer granularity.
    EXPECT_GE(timer.elapsed(), 190);
    EXPECT_EQ(registration.outcome, RegistrationOutcome::TimedOut);
    EXPECT_TRUE(registration.error.isEmpty()) << "a time-out is not logged";

    // The registration thread still holds its reference, so the probe finds the library. The
    // probe's own reference then keeps it loaded for the dlsym calls below.
    void* library = loadedLibrary(slowComponent);
    ASSERT_NE(library, nullptr) << "the library was released while its entry point still ran";
    EXPECT_NE(entryPointThread(), thisThread());
    auto finished = reinterpret_cast<slowcomponent::FinishedProc>(dlsym(library, slowcomponent::FinishedName));
    auto release = reinterpret_cast<slowcomponent::ReleaseProc>(dlsym(library, slowcomponent::ReleaseName));
    ASSERT_TRUE(finished && release);
    EXPECT_EQ(finished(), 0);

    release();
    // After release, finished turns nonzero once the entry point returns. Closing the probe's
    // reference afterwards leaves the registration thread's reference as the last one.
    EXPECT_TRUE(waitFor([&] { return finished() != 0; }, 10s));
    dlclose(library);
    EXPECT_TRUE(waitFor([] { return !isLoaded(slowComponent); }, 10s))
        << "the registration thread releases the library when its entry point returns";
}

TEST_F(RegisterLibraryTest, MissingEntryPointStartsNothing)
{
    // zlib exports neither entry point, so both directions fail. The error names DllRegisterServer
    // for true and DllUnregisterServer for false.
    const QString zlib = systemZlibPath();
    ASSERT_FALSE(zlib.isEmpty());
    struct Case {
        bool doRegister;
        const char* entryPoint;
    };
    for (const Case& c : {Case{true, "DllRegisterServer"}, Case{false, "DllUnregisterServer"}}) {
        SCOPED_TRACE(c.entryPoint);
        const Registration registration = RegisterLibrary(zlib, c.doRegister);
        EXPECT_EQ(registration.outcome, RegistrationOutcome::NoEntryPoint);
        EXPECT_EQ(registration.error,
                  QStringLiteral("Can't find DLL entry point %1 in %2").arg(QLatin1String(c.entryPoint), zlib));
    }
}

TEST_F(RegisterLibraryTest, MissingLibraryIsReported)
{
    const QString missing = m_root.path() + QStringLiteral("/system/nothing.dll");
    const Registration registration = RegisterLibrary(missing, true);
    EXPECT_EQ(registration.outcome, RegistrationOutcome::NotLoaded);
    EXPECT_EQ(registration.error, QStringLiteral("File not found: ") + missing);
}

} // namespace
} // namespace setup
