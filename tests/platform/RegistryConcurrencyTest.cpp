#include "platform/Registry.h"
#include "platform/RegistryData.h"
#include "tests/platform/PlatformTestSupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

namespace platform {
namespace {

constexpr int valuesPerWriter = 60;
const QString sharedKey = QStringLiteral("Software\\Concurrency");
const char* const workerVariable = "VANTOR_REGISTRY_TEST_WORKER";
const char* const workerRootVariable = "VANTOR_REGISTRY_TEST_WORKER_ROOT";

// Writes valuesPerWriter values named "<prefix><n>" into the shared key,
// each holding n, one call at a time as a program would.
bool writeValues(const QString& prefix)
{
    HKEY key = nullptr;
    if (RegCreateKey(HKEY_LOCAL_MACHINE, sharedKey, &key) != ERROR_SUCCESS)
        return false;
    bool written = true;
    for (int n = 0; n < valuesPerWriter && written; ++n) {
        written = RegSetValueEx(key, prefix + QString::number(n), REG_DWORD, registryDword(uint32_t(n)))
            == ERROR_SUCCESS;
    }
    return RegCloseKey(key) == ERROR_SUCCESS && written;
}

// Started by the test below with the worker variables set, this program acts
// as a second writer: once the test program has set itself up, it writes its
// values into the given platform root and exits before any test runs.
class RegistryWorker : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QString prefix = qEnvironmentVariable(workerVariable);
        if (prefix.isEmpty())
            return;
        setenv("VANTOR_PLATFORM_ROOT", qgetenv(workerRootVariable).constData(), 1);
        std::_Exit(writeValues(prefix) ? 0 : 1);
    }
};

[[maybe_unused]] ::testing::Environment* const registryWorker =
    ::testing::AddGlobalTestEnvironment(new RegistryWorker);

void expectAllValues(const QStringList& prefixes)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKey(HKEY_LOCAL_MACHINE, sharedKey, &key), ERROR_SUCCESS);
    int missing = 0;
    for (const QString& prefix : prefixes) {
        for (int n = 0; n < valuesPerWriter; ++n) {
            QByteArray data;
            uint32_t size = 4;
            if (RegQueryValueEx(key, prefix + QString::number(n), nullptr, &data, &size) != ERROR_SUCCESS
                || dwordFromRegistry(data) != uint32_t(n))
                ++missing;
        }
    }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST(RegistryConcurrency, ThreadsWritingAtOnceKeepAllValues)
{
    const test::ScopedPlatformRoot root;
    const QStringList prefixes{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    std::vector<int> results(prefixes.size(), 0);
    std::vector<std::thread> writers;
    for (qsizetype i = 0; i < prefixes.size(); ++i)
        writers.emplace_back([&, i] { results[i] = writeValues(prefixes[i]) ? 1 : 0; });
    for (std::thread& writer : writers)
        writer.join();

    EXPECT_EQ(results, std::vector<int>(prefixes.size(), 1));
    expectAllValues(prefixes);
}

TEST(RegistryConcurrency, ProgramsWritingAtOnceKeepAllValues)
{
    const test::ScopedPlatformRoot root;
    const QStringList workerPrefixes{QStringLiteral("first"), QStringLiteral("second")};

    std::vector<std::unique_ptr<QProcess>> workers;
    for (const QString& prefix : workerPrefixes) {
        auto worker = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(workerVariable), prefix);
        // The test program's start gives every run a fresh platform root;
        // the worker moves to this test's one itself.
        environment.insert(QString::fromLatin1(workerRootVariable), root.path());
        worker->setProcessEnvironment(environment);
        // The worker's test banner is noise; its complaints are not.
        worker->setStandardOutputFile(QProcess::nullDevice());
        worker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        worker->start(QCoreApplication::applicationFilePath(), {});
        workers.push_back(std::move(worker));
    }
    // This program writes too while the others run.
    EXPECT_TRUE(writeValues(QStringLiteral("main")));

    for (const auto& worker : workers) {
        ASSERT_TRUE(worker->waitForFinished(120000));
        EXPECT_EQ(worker->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(worker->exitCode(), 0);
    }
    expectAllValues(workerPrefixes + QStringList{QStringLiteral("main")});
}

} // namespace
} // namespace platform
