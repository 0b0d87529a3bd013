/*
 * Tests the component-object layer against a registry kept under a fresh platform root for each
 * test. It covers registering a library through its entry points, creating objects by program id,
 * moving object handles, and the host callbacks that write below the classes root. It also covers
 * failure reports, the system XML parser library, and the regsvr tool run as a child process. The
 * ComponentObjectsTest fixture loads the test component itself and uses the component's exported
 * live-object counter to check that every created object is released. Its helpers read the
 * registry directly, so results do not depend on the code under test. The parameterised suites
 * reuse that fixture, and each row's "%1"/"%2" markers are replaced by real paths at run time.
 */
#include "platform/components/ComponentObjects.h"
#include "platform/Registry.h"
#include "platform/components/SystemXmlParser.h"
#include "tests/platform/PlatformTestSupport.h"
#include "tests/platform/fixtures/test_component.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <optional>
#include <vector>

namespace platform {
namespace {

using platform::test::systemZlibPath;

// The component's path comes from the build. The keys below match what registration writes: the
// program id's CLSID key holds the class id, and CLSID\{id}\InprocServer32 holds the server's
// path.
const QString componentPath = QStringLiteral(VANTOR_TEST_COMPONENT);
const QString progId = QString::fromLatin1(testcomponent::ProgId);
const QString classId = QString::fromLatin1(testcomponent::ClassId);
const QString progIdClassKey = progId + QStringLiteral("\\CLSID");
const QString classKey = QStringLiteral("CLSID\\") + classId;
const QString serverKey = classKey + QStringLiteral("\\InprocServer32");

// Checks presence only; the key is closed again at once, so nothing stays open across assertions.
bool keyExists(const QString& subKey)
{
    HKEY key = nullptr;
    if (RegOpenKey(HKEY_CLASSES_ROOT, subKey, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// The string default value of a key below HKEY_CLASSES_ROOT, if there is one.
std::optional<QString> classesDefault(const QString& subKey)
{
    HKEY key = nullptr;
    if (RegOpenKey(HKEY_CLASSES_ROOT, subKey, &key) != ERROR_SUCCESS)
        return std::nullopt;
    uint32_t type = REG_NONE;
    uint32_t size = 0;
    QByteArray data;
    // The first query passes no buffer and only learns the size; the second fills data. A failure
    // in either query, or a value that is not REG_SZ, counts as no default.
    long status = RegQueryValueEx(key, QString(), &type, nullptr, &size);
    if (status == ERROR_SUCCESS)
        status = RegQueryValueEx(key, QString(), &type, &data, &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_SZ)
        return std::nullopt;
    // fromUtf8 on a bare pointer stops at the first NUL, so a stored terminator does not end up in
    // the string.
    return QString::fromUtf8(data.constData());
}

// Creates the key if needed and sets its default string. ASSERT_EQ leaves only this helper, not
// the calling test, which is why gtest allows it in a void function.
void setClassesDefault(const QString& subKey, const QString& value)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, subKey, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(key, QString(), REG_SZ, value.toUtf8()), ERROR_SUCCESS);
    RegCloseKey(key);
}

// Resolves relative parts and links so two spellings of one file compare equal; it yields an empty
// string for a file that does not exist.
QString canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

// Every test starts from an empty registry and holds the test component
// loaded itself, so that its counters live as long as the test.
class ComponentObjectsTest : public ::testing::Test {
protected:
    // If an ASSERT here fails, gtest skips the test body but still runs TearDown, which is why
    // TearDown checks m_component.
    void SetUp() override
    {
        m_component = LoadLibrary(componentPath);
        ASSERT_NE(m_component, nullptr) << lastLibraryError().toStdString();
        m_liveObjects = reinterpret_cast<testcomponent::LiveObjectsProc>(
            GetProcAddress(m_component, testcomponent::LiveObjectsName));
        m_failNextRegistration = reinterpret_cast<testcomponent::FailNextRegistrationProc>(
            GetProcAddress(m_component, testcomponent::FailNextRegistrationName));
        ASSERT_TRUE(m_liveObjects && m_failNextRegistration);
    }

    // The live count is read before FreeLibrary, because m_liveObjects points into the library and
    // is no longer valid after it is freed.
    void TearDown() override
    {
        if (m_component) {
            EXPECT_EQ(m_liveObjects(), 0) << "an object was never released";
            FreeLibrary(m_component);
        }
    }

    // Checks both halves of a registration. The program id must map to the class id, and the
    // server path must be absolute and resolve to the test component.
    void expectRegistered()
    {
        EXPECT_EQ(classesDefault(progIdClassKey), classId);
        const std::optional<QString> server = classesDefault(serverKey);
        ASSERT_TRUE(server.has_value());
        EXPECT_TRUE(QFileInfo(*server).isAbsolute()) << server->toStdString();
        EXPECT_EQ(canonical(*server), canonical(componentPath));
    }

    // Checks that the whole keys are gone, not just their values.
    void expectUnregistered()
    {
        EXPECT_FALSE(keyExists(progId));
        EXPECT_FALSE(keyExists(classKey));
    }

    // Gives each test its own root. Its path() also holds scratch files and is passed to regsvr as
    // the platform root.
    test::ScopedPlatformRoot m_root;
    HMODULE m_component = nullptr;
    testcomponent::LiveObjectsProc m_liveObjects = nullptr;
    testcomponent::FailNextRegistrationProc m_failNextRegistration = nullptr;
};

TEST_F(ComponentObjectsTest, RegisterCreateCallReleaseUnregister)
{
    // The second argument selects unregistering; false registers.
    const RegisterResult registered = RegisterServer(componentPath, false);
    ASSERT_TRUE(registered.succeeded()) << registered.error.toStdString();
    EXPECT_EQ(registered.code, ERROR_SUCCESS);
    EXPECT_TRUE(registered.error.isEmpty());
    expectRegistered();

    {
        // Program ids, like registry keys, ignore letter case.
        CreatedObject first = CreateObject(QStringLiteral("VantorTest.Thing"));
        ASSERT_TRUE(first.object) << first.error.toStdString();
        EXPECT_TRUE(first.error.isEmpty());
        // as<> views the object through the component's interface; answer() proves a real call
        // reached the component.
        EXPECT_EQ(first.object.as<testcomponent::ITestThing>()->answer(), testcomponent::Answer);
        EXPECT_EQ(m_liveObjects(), 1);

        CreatedObject second = CreateObject(progId);
        ASSERT_TRUE(second.object) << second.error.toStdString();
        EXPECT_EQ(m_liveObjects(), 2);

        // Taking over another handle's object releases the one held before.
        first.object = std::move(second.object);
        EXPECT_FALSE(second.object);
        EXPECT_EQ(second.object.get(), nullptr);
        // The move assignment released the object first held, so only one object is still alive.
        EXPECT_EQ(m_liveObjects(), 1);
        // Move construction leaves the source empty and does not change the live count.
        const ComponentObject moved(std::move(first.object));
        EXPECT_FALSE(first.object);
        EXPECT_EQ(moved.as<testcomponent::ITestThing>()->answer(), testcomponent::Answer);
        EXPECT_EQ(m_liveObjects(), 1);
    }
    // Leaving the scope released the last handle.
    EXPECT_EQ(m_liveObjects(), 0);

    const RegisterResult unregistered = RegisterServer(componentPath, true);
    ASSERT_TRUE(unregistered.succeeded()) << unregistered.error.toStdString();
    expectUnregistered();
    // With the keys gone, the program id no longer resolves.
    const CreatedObject gone = CreateObject(progId);
    EXPECT_FALSE(gone.object);
    EXPECT_TRUE(gone.error.startsWith(QStringLiteral("ActiveX component can't create object")))
        << gone.error.toStdString();

    // Keys that are already gone make unregistering no failure.
    EXPECT_TRUE(RegisterServer(componentPath, true).succeeded());
}

// loadComponentLibrary hands the host to the library but does not register; the caller finds and
// runs DllRegisterServer itself.
TEST_F(ComponentObjectsTest, CallerRunsTheEntryPointOfALibraryLoadedWithTheHost)
{
    const ComponentLibrary library = loadComponentLibrary(componentPath);
    ASSERT_NE(library.module, nullptr) << library.error.toStdString();
    EXPECT_EQ(library.code, ERROR_SUCCESS);
    auto registerServer =
        reinterpret_cast<DllRegisterServerProc>(GetProcAddress(library.module, DllRegisterServerName));
    ASSERT_NE(registerServer, nullptr);
    // Without the host the component could not write its keys.
    EXPECT_EQ(registerServer(), ERROR_SUCCESS);
    // The library is freed before the check, which shows the keys outlive it.
    EXPECT_TRUE(FreeLibrary(library.module));
    expectRegistered();
}

TEST_F(ComponentObjectsTest, HostWritesBelowClassesRootAndNeverDeletesTheRoot)
{
    const ComponentHost& host = componentHost();
    // The host states its own size, so both sides can agree on which callbacks exist.
    EXPECT_EQ(host.size, sizeof(ComponentHost));
    // Intermediate keys are created as needed, and the value is passed as UTF-8 bytes.
    EXPECT_EQ(host.setClassesValue("VantorTest.Other\\Deep\\Key", "Name", "caf\xc3\xa9"), ERROR_SUCCESS);
    HKEY key = nullptr;
    // The path is opened in lower case to show that key lookup ignores letter case.
    ASSERT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, QStringLiteral("vantortest.other\\deep\\key"), &key), ERROR_SUCCESS);
    QByteArray data;
    uint32_t type = REG_NONE;
    // 16 is the buffer size offered; the five UTF-8 bytes of the value plus a terminator fit
    // within it.
    uint32_t size = 16;
    EXPECT_EQ(RegQueryValueEx(key, QStringLiteral("name"), &type, &data, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(QString::fromUtf8(data.constData()), QStringLiteral("caf\u00e9"));
    RegCloseKey(key);

    // An empty name would be the classes root itself. The host refuses it, and the tree below it
    // survives.
    EXPECT_NE(host.deleteClassesKey(""), ERROR_SUCCESS);
    EXPECT_TRUE(keyExists(QStringLiteral("VantorTest.Other\\Deep\\Key")));
    // Deletes the whole subtree, matching the name regardless of letter case.
    EXPECT_EQ(host.deleteClassesKey("VANTORTEST.OTHER"), ERROR_SUCCESS);
    EXPECT_FALSE(keyExists(QStringLiteral("VantorTest.Other")));
    // A key that is already gone is not an error.
    EXPECT_EQ(host.deleteClassesKey("VantorTest.Other"), ERROR_SUCCESS);

    // Null names are rejected with ERROR_INVALID_PARAMETER rather than treated as empty.
    EXPECT_EQ(host.setClassesValue(nullptr, "", "value"), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(host.deleteClassesKey(nullptr), ERROR_INVALID_PARAMETER);
}

// Chooses what, if anything, the case writes as the InprocServer32 path.
enum class Server { None, MissingFile, NoFactory, TestComponent };

struct CreateFailureCase {
    const char* name;
    const char* registeredClassId; // null: the program id is not registered
    Server server;
    const char* mentions; // "%1" stands for the server's path
};

class CreateObjectFailureTest : public ComponentObjectsTest,
                                public ::testing::WithParamInterface<CreateFailureCase> {};

TEST_P(CreateObjectFailureTest, GivesNoObjectAndTheReason)
{
    const CreateFailureCase& c = GetParam();
    QString serverPath;
    switch (c.server) {
    case Server::None:
        break;
    case Server::MissingFile:
        serverPath = m_root.path() + QStringLiteral("/gone/Missing.dll");
        break;
    case Server::NoFactory:
        // The system zlib is a real library that has no DllGetClassObject.
        serverPath = systemZlibPath();
        ASSERT_FALSE(serverPath.isEmpty()) << "the system's libz.so.1 is needed";
        break;
    case Server::TestComponent:
        serverPath = componentPath;
        break;
    }
    // A null class id leaves the registry empty. Server::None with a class id writes the program
    // id's key but no server key.
    if (c.registeredClassId) {
        const QString registered = QString::fromLatin1(c.registeredClassId);
        setClassesDefault(progIdClassKey, registered);
        if (!serverPath.isEmpty())
            setClassesDefault(QStringLiteral("CLSID\\%1\\InprocServer32").arg(registered), serverPath);
    }

    const CreatedObject created = CreateObject(progId);
    EXPECT_FALSE(created.object);
    EXPECT_EQ(created.object.get(), nullptr);
    // Cases with no server leave serverPath empty, and their texts contain no "%1".
    const QString expected = QString::fromLatin1(c.mentions).replace(QStringLiteral("%1"), serverPath);
    EXPECT_TRUE(created.error.contains(expected))
        << created.error.toStdString() << "\ndoes not contain\n" << expected.toStdString();
}

// Each row's name becomes the test's name. In ClassTheLibraryDoesNotServe, the test component
// loads but its factory refuses a class id it does not know.
INSTANTIATE_TEST_SUITE_P(
    Failures, CreateObjectFailureTest,
    ::testing::Values(
        CreateFailureCase{"UnregisteredProgId", nullptr, Server::None,
                          "ActiveX component can't create object (vantortest.thing"},
        CreateFailureCase{"ClassWithoutServerKey", testcomponent::ClassId, Server::None,
                          "ActiveX component can't create object"},
        CreateFailureCase{"MissingLibrary", testcomponent::ClassId, Server::MissingFile, "File not found: %1"},
        CreateFailureCase{"LibraryWithoutFactory", testcomponent::ClassId, Server::NoFactory,
                          "Can't find DLL entry point DllGetClassObject in %1"},
        CreateFailureCase{"ClassTheLibraryDoesNotServe", "{11111111-2222-3333-4444-555555555555}",
                          Server::TestComponent, "does not serve class {11111111-2222-3333-4444-555555555555}"}),
    [](const ::testing::TestParamInfo<CreateFailureCase>& info) { return std::string(info.param.name); });

TEST_F(ComponentObjectsTest, NamesThatAreNoProgIdsAreRefused)
{
    // Each of these keys leads to a class the library serves, but a program
    // id is one key name: an empty one or one with "\\" must reach none.
    setClassesDefault(QStringLiteral("CLSID"), classId);
    setClassesDefault(QStringLiteral("VantorTest\\Nested\\CLSID"), classId);
    setClassesDefault(progIdClassKey, classId);
    setClassesDefault(serverKey, componentPath);
    // First proves the proper program id works, so the refusals below come from the names
    // themselves and not from a broken setup.
    ASSERT_TRUE(CreateObject(progId).object) << "the class is served";
    // Joined into key paths, these names would reach the CLSID and VantorTest\Nested\CLSID keys
    // written above.
    for (const QString& id : {QString(), QStringLiteral("VantorTest\\Nested")}) {
        const CreatedObject created = CreateObject(id);
        EXPECT_FALSE(created.object) << id.toStdString();
        EXPECT_TRUE(created.error.startsWith(QStringLiteral("ActiveX component can't create object")))
            << created.error.toStdString();
    }
}

// Chooses which file RegisterServer is pointed at.
enum class Library { Missing, NotALibrary, Zlib, TestComponent };

struct RegisterFailureCase {
    const char* name;
    Library library;
    bool unregister;
    long componentFails; // what the test component's entry point returns
    RegisterFailure failure;
    long code; // 0: the entry point's own, componentFails
    const char* mentions; // "%1" stands for the library's path
};

class RegisterServerFailureTest : public ComponentObjectsTest,
                                  public ::testing::WithParamInterface<RegisterFailureCase> {};

TEST_P(RegisterServerFailureTest, ReportsTheFailedStepAndLeavesNoRegistration)
{
    const RegisterFailureCase& c = GetParam();
    QString path;
    switch (c.library) {
    case Library::Missing:
        path = m_root.path() + QStringLiteral("/NoSuch.dll");
        break;
    case Library::NotALibrary: {
        path = m_root.path() + QStringLiteral("/Broken.dll");
        QFile file(path);
        // The file exists and starts with "MZ" but cannot be loaded, so the failure is
        // ERROR_MOD_NOT_FOUND rather than file-not-found.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("MZ not a library") > 0);
        break;
    }
    case Library::Zlib:
        path = systemZlibPath();
        ASSERT_FALSE(path.isEmpty()) << "the system's libz.so.1 is needed";
        break;
    case Library::TestComponent:
        path = componentPath;
        // Makes the component's next register or unregister entry point return componentFails
        // instead of writing keys.
        m_failNextRegistration(c.componentFails);
        break;
    }

    const RegisterResult result = RegisterServer(path, c.unregister);
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(result.failure, c.failure);
    // For example, RegisterReturnsAnError has code 0, so ERROR_ACCESS_DENIED is expected; its
    // message shows that code in decimal as 5.
    EXPECT_EQ(result.code, c.code ? c.code : c.componentFails);
    const QString expected = QString::fromLatin1(c.mentions).replace(QStringLiteral("%1"), path);
    EXPECT_TRUE(result.error.contains(expected))
        << result.error.toStdString() << "\ndoes not contain\n" << expected.toStdString();
    // No failure, at any step, leaves keys behind.
    expectUnregistered();
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RegisterServerFailureTest,
    ::testing::Values(
        RegisterFailureCase{"MissingFile", Library::Missing, false, 0, RegisterFailure::Load, ERROR_FILE_NOT_FOUND,
                            "File not found: %1"},
        RegisterFailureCase{"NotALibrary", Library::NotALibrary, false, 0, RegisterFailure::Load,
                            ERROR_MOD_NOT_FOUND, "The module \"%1\" failed to load"},
        RegisterFailureCase{"NoRegisterEntryPoint", Library::Zlib, false, 0, RegisterFailure::EntryPoint,
                            ERROR_PROC_NOT_FOUND, "Can't find DLL entry point DllRegisterServer in %1"},
        RegisterFailureCase{"NoUnregisterEntryPoint", Library::Zlib, true, 0, RegisterFailure::EntryPoint,
                            ERROR_PROC_NOT_FOUND, "Can't find DLL entry point DllUnregisterServer in %1"},
        RegisterFailureCase{"RegisterReturnsAnError", Library::TestComponent, false, ERROR_ACCESS_DENIED,
                            RegisterFailure::Server, 0, "DllRegisterServer in %1 failed. Return code was: 5"},
        RegisterFailureCase{"UnregisterReturnsAnError", Library::TestComponent, true, ERROR_REGISTRY_IO_FAILED,
                            RegisterFailure::Server, 0, "DllUnregisterServer in %1 failed. Return code was: 1016"}),
    [](const ::testing::TestParamInfo<RegisterFailureCase>& info) { return std::string(info.param.name); });

struct XmlParserCase {
    const char* name;
    const char* library; // null: the system's parser library
    const char* progId;
    const char* mentions; // null: the object is made
};

class SystemXmlParserTest : public ::testing::TestWithParam<XmlParserCase> {};

TEST_P(SystemXmlParserTest, ExistsExactlyWhenTheParserLibraryWorks)
{
    const XmlParserCase& c = GetParam();
    // A null library falls back to XmlParserLibrary; the second argument of CreateObject names the
    // library to use.
    const QString library = c.library ? QString::fromUtf8(c.library) : QString::fromLatin1(XmlParserLibrary);
    const CreatedObject created = CreateObject(QString::fromLatin1(c.progId), library);
    if (!c.mentions) {
        EXPECT_TRUE(created.object) << created.error.toStdString();
        EXPECT_TRUE(created.error.isEmpty());
        return;
    }
    EXPECT_FALSE(created.object);
    EXPECT_TRUE(created.error.contains(QString::fromLatin1(c.mentions))) << created.error.toStdString();
}

// LibraryWithoutParser points at zlib, which loads but lacks xmlNewDoc. The two passing rows show
// that the program id's letter case does not matter.
INSTANTIATE_TEST_SUITE_P(
    Libraries, SystemXmlParserTest,
    ::testing::Values(
        XmlParserCase{"Present", nullptr, "msxml.domdocument", nullptr},
        XmlParserCase{"AnyLetterCase", nullptr, "MSXML.DOMDocument", nullptr},
        XmlParserCase{"LibraryMissing", "libvantor-no-such-parser.so.0", "msxml.domdocument",
                      "ActiveX component can't create object (msxml.domdocument: "},
        XmlParserCase{"LibraryWithoutParser", "libz.so.1", "MSXML.DOMDocument",
                      "Can't find DLL entry point xmlNewDoc in libz.so.1"}),
    [](const ::testing::TestParamInfo<XmlParserCase>& info) { return std::string(info.param.name); });

// exitCode stays -1 when the tool did not finish normally.
struct ToolRun {
    int exitCode = -1;
    QString output;
    QString errors;
};

// The child process inherits the environment with the platform root replaced, so the tool works on
// this test's registry.
ToolRun runRegsvr(const QStringList& arguments, const QString& root, const QString& workingDirectory = QString())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VANTOR_PLATFORM_ROOT"), root);
    process.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(VANTOR_REGSVR_PATH), arguments);
    // A timeout after 60 seconds or a crash yields -1, with the reason given in errors instead of
    // the tool's output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, QString(), QStringLiteral("regsvr did not run to its end: %1").arg(process.errorString())};
    // Both streams are decoded with the local 8-bit encoding.
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST_F(ComponentObjectsTest, RegsvrRegistersByFullPathAndUnregisters)
{
    // A name relative to the current folder, with a space in it.
    const QString copy = m_root.path() + QStringLiteral("/Thing Component.dll");
    ASSERT_TRUE(QFile::copy(componentPath, copy));

    // The tool runs inside the root, so the bare relative name resolves there. Its report, like
    // the server key, gives the full path.
    const ToolRun registered = runRegsvr({QStringLiteral("Thing Component.dll")}, m_root.path(), m_root.path());
    EXPECT_EQ(registered.exitCode, 0) << registered.errors.toStdString();
    EXPECT_EQ(registered.output, QStringLiteral("DllRegisterServer in %1 succeeded.\n").arg(copy));
    EXPECT_TRUE(registered.errors.isEmpty()) << registered.errors.toStdString();
    EXPECT_EQ(classesDefault(progIdClassKey), classId);
    EXPECT_EQ(classesDefault(serverKey), copy);

    // Upper-case options in either dash or slash form are accepted. /S silences the success line,
    // so the output is empty.
    const ToolRun unregistered = runRegsvr({QStringLiteral("-U"), QStringLiteral("/S"), copy}, m_root.path());
    EXPECT_EQ(unregistered.exitCode, 0) << unregistered.errors.toStdString();
    EXPECT_TRUE(unregistered.output.isEmpty()) << unregistered.output.toStdString();
    EXPECT_TRUE(unregistered.errors.isEmpty()) << unregistered.errors.toStdString();
    expectUnregistered();
}

struct ToolFailureCase {
    const char* name;
    std::vector<const char*> arguments; // "%1" stands for the platform root, "%2" for zlib's path
    int exitCode;
    const char* errorMentions; // null: silent
};

class RegsvrFailureTest : public ComponentObjectsTest, public ::testing::WithParamInterface<ToolFailureCase> {};

TEST_P(RegsvrFailureTest, ExitsWithRegsvr32sCodeAndSaysWhy)
{
    const ToolFailureCase& c = GetParam();
    const QString zlib = systemZlibPath();
    ASSERT_FALSE(zlib.isEmpty()) << "the system's libz.so.1 is needed";
    // Replaces "%1" with the root and "%2" with zlib's path, in both arguments and expected texts.
    const auto expand = [&](const char* text) {
        return QString::fromUtf8(text).replace(QStringLiteral("%1"), m_root.path()).replace(QStringLiteral("%2"), zlib);
    };
    QStringList arguments;
    for (const char* argument : c.arguments)
        arguments.append(expand(argument));

    const ToolRun run = runRegsvr(arguments, m_root.path());
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.toStdString();
    if (c.errorMentions)
        EXPECT_TRUE(run.errors.contains(expand(c.errorMentions))) << run.errors.toStdString();
    else
        EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
}

// Exit code 1 means bad usage, 3 a library that would not load, and 4 a missing entry point. /s
// suppresses the error text but not the exit code.
INSTANTIATE_TEST_SUITE_P(
    Failures, RegsvrFailureTest,
    ::testing::Values(
        ToolFailureCase{"MissingFile", {"%1/NoSuch.dll"}, 3, "File not found: %1/NoSuch.dll"},
        ToolFailureCase{"MissingFileSilently", {"/s", "%1/NoSuch.dll"}, 3, nullptr},
        ToolFailureCase{"NoEntryPoint", {"/u", "%2"}, 4, "Can't find DLL entry point DllUnregisterServer in %2"},
        ToolFailureCase{"NoLibraryGiven", {"/u"}, 1, "Usage: regsvr [/u] [/s] library"},
        ToolFailureCase{"UnknownOption", {"/x", "%1/NoSuch.dll"}, 1, "Usage: regsvr"},
        ToolFailureCase{"TwoLibraries", {"%1/a.dll", "%1/b.dll"}, 1, "Usage: regsvr"}),
    [](const ::testing::TestParamInfo<ToolFailureCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace platform
