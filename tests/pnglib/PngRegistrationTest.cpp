// Self-registration through the loader's registry calls, and the class
// object entry point.
#include "PngComponent.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace pngtest;

namespace {

// HKEY_CLASSES_ROOT as the library sees it through the host table. The host
// calls are plain function pointers, so they reach the registry of the
// running test through a pointer.
struct FakeClassesRoot {
    // Keyed by (key path, value name); the empty name is a key's default value.
    std::map<std::pair<std::string, std::string>, std::string> values;
    // Every delete call in order, refused ones included.
    std::vector<std::string> deletedKeys;
    // A non-zero value makes the matching call fail with that code and change nothing.
    long setResult = 0;
    long deleteResult = 0;
};
FakeClassesRoot* classesRoot = nullptr;

long fakeSetValue(const char* key, const char* valueName, const char* value)
{
    if (classesRoot->setResult)
        return classesRoot->setResult;
    classesRoot->values[{ key, valueName }] = value;
    return 0;
}

long fakeDeleteKey(const char* key)
{
    classesRoot->deletedKeys.push_back(key);
    if (classesRoot->deleteResult)
        return classesRoot->deleteResult;
    // Only the key and the keys below it go: deleting pnglib.cpng removes pnglib.cpng\CLSID but
    // not a sibling such as pnglib.cpngx.
    const std::string below = std::string(key) + "\\";
    std::erase_if(classesRoot->values, [&](const auto& entry) {
        const std::string& name = entry.first.first;
        return name == key || name.starts_with(below);
    });
    return 0;
}

const std::string classKey = std::string("CLSID\\") + pnglib::ClassId;

class PngRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pngLibrary().complete());
        // Points the host calls at this test's registry before the library can use them.
        classesRoot = &m_root;
        // The size tells the library how much of the table is present.
        m_host.size = sizeof(m_host);
        m_host.setClassesValue = fakeSetValue;
        m_host.deleteClassesKey = fakeDeleteKey;
        pngLibrary().attach(&m_host);
    }
    void TearDown() override
    {
        // attach may be unresolved if the SetUp assertion failed; otherwise the library is
        // detached from this test's host.
        if (pngLibrary().attach)
            pngLibrary().attach(nullptr);
        classesRoot = nullptr;
    }

    std::string value(const std::string& key) const
    {
        // Reads a key's default value, or the marker <missing> when it is absent.
        const auto found = m_root.values.find({ key, "" });
        return found == m_root.values.end() ? std::string("<missing>") : found->second;
    }

    FakeClassesRoot m_root;
    // Zero-initialised, so any host call not set in SetUp is null.
    platform::ComponentHost m_host {};
};

TEST_F(PngRegistrationTest, RegisteringWritesTheProgramIdAndTheClass)
{
    // An unrelated value written beforehand, which must survive both registering and
    // unregistering.
    m_root.values[{ "txtfile\\shell", "" }] = "open";
    ASSERT_EQ(pngLibrary().registerServer(), 0);

    EXPECT_EQ(value("pnglib.cpng\\CLSID"), pnglib::ClassId);
    EXPECT_EQ(value(classKey), "pnglib.cpng");
    EXPECT_EQ(value(classKey + "\\ProgID"), "pnglib.cpng");
    const std::string server = value(classKey + "\\InprocServer32");
    EXPECT_EQ(server, QFileInfo(QStringLiteral(PNGLIB_PATH)).canonicalFilePath().toStdString());
    EXPECT_TRUE(server.starts_with("/"));
    // Five values: the unrelated one, plus four written by the library.
    EXPECT_EQ(m_root.values.size(), 5u);

    ASSERT_EQ(pngLibrary().unregisterServer(), 0);
    // The ProgID key is deleted before the class key, and nothing else is deleted.
    EXPECT_EQ(m_root.deletedKeys, (std::vector<std::string> { "pnglib.cpng", classKey }));
    // Only what the library wrote is gone.
    ASSERT_EQ(m_root.values.size(), 1u);
    EXPECT_EQ(value("txtfile\\shell"), "open");
}

TEST_F(PngRegistrationTest, RegistryFailuresAreReported)
{
    struct Case {
        const char* name;
        bool attachHost;
        size_t hostSize;
        long setResult;
        long deleteResult;
        bool registerFails;
        bool unregisterFails;
    };
    const size_t fullSize = sizeof(platform::ComponentHost);
    // A size that ends at deleteClassesKey's offset tells the library the delete call is absent.
    const size_t withoutDelete = offsetof(platform::ComponentHost, deleteClassesKey);
    const Case cases[] = {
        { "no host", false, fullSize, 0, 0, true, true },
        { "writing refused", true, fullSize, 5, 0, true, false },
        { "deleting refused", true, fullSize, 0, 5, false, true },
        { "a host table without the delete call", true, withoutDelete, 0, 0, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, so values and failure codes do not carry over.
        m_root = FakeClassesRoot();
        m_root.setResult = c.setResult;
        m_root.deleteResult = c.deleteResult;
        m_host.size = uint32_t(c.hostSize);
        // A null host stands for no host at all.
        pngLibrary().attach(c.attachHost ? &m_host : nullptr);

        const long registered = pngLibrary().registerServer();
        EXPECT_EQ(registered != 0, c.registerFails) << registered;
        // A refused call's own code must come back unchanged.
        if (c.setResult) {
            EXPECT_EQ(registered, c.setResult);
        }
        const long unregistered = pngLibrary().unregisterServer();
        EXPECT_EQ(unregistered != 0, c.unregisterFails) << unregistered;
        if (c.deleteResult) {
            EXPECT_EQ(unregistered, c.deleteResult);
        }
    }
}

TEST_F(PngRegistrationTest, OnlyTheClassIdGivesAnObject)
{
    struct Case {
        const char* classId;
        bool served;
    };
    const Case cases[] = {
        { pnglib::ClassId, true },
        { "{6f1c2a40-8b3e-4d5a-9c71-2e0b5d8a4f13}", true },
        { "{00000000-0000-0000-0000-000000000000}", false },
        { "6F1C2A40-8B3E-4D5A-9C71-2E0B5D8A4F13", false },
        { "{6F1C2A40-8B3E-4D5A-9C71-2E0B5D8A4F13}x", false },
        { "{6F1C2A40-8B3E-4D5A-9C71-2E0B5D8A4F1", false },
        { pnglib::ProgId, false },
        { "", false },
        { nullptr, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classId ? c.classId : "null");
        const ComponentPtr object(pngLibrary().getClassObject(c.classId));
        EXPECT_EQ(object != nullptr, c.served);
        if (object) {
            // A new object holds no picture, so its width is 0.
            EXPECT_EQ(static_cast<pnglib::IPngImage*>(object.get())->PngWidth(), 0);
        }
    }
}

} // namespace
