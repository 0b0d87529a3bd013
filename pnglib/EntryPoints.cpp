// The four functions the component layer looks up in the library, and the
// library's self-registration through the registry calls the loader hands it.
#include "pnglib/CPng.h"
#include "pnglib/PngImage.h"
#include "platform/ErrorCodes.h"

#include <dlfcn.h>

#include <climits>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

namespace {

// The loader's registry calls, copied so that the library does not depend on
// how long the loader keeps its table. A host built against an older, shorter
// table leaves the fields it lacks null.
platform::ComponentHost attachedHost {};

// What Windows' ERROR_NOT_ENOUGH_MEMORY says.
constexpr long errorNotEnoughMemory = 8;

// Whether a host table of the given size reaches the end of the field at
// offset; fields past its end are never read.
bool hostHas(const platform::ComponentHost* host, size_t offset, size_t fieldSize)
{
    return host->size >= offset + fieldSize;
}

bool sameClassId(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(*a) != lower(*b))
            return false;
    }
    return *a == *b;
}

// The full path of the file this library was loaded from, found through the
// address of one of its own functions, as Windows' GetModuleFileName finds a
// DLL's path from its module handle.
std::string libraryPath()
{
    Dl_info info {};
    if (!dladdr(reinterpret_cast<void*>(&libraryPath), &info) || !info.dli_fname || !*info.dli_fname)
        return std::string();
    char resolved[PATH_MAX];
    if (realpath(info.dli_fname, resolved))
        return resolved;
    return info.dli_fname[0] == '/' ? std::string(info.dli_fname) : std::string();
}

std::string classKey()
{
    return std::string("CLSID\\") + pnglib::ClassId;
}

long registerServer()
{
    const auto setValue = attachedHost.setClassesValue;
    if (!setValue)
        return platform::ERROR_INVALID_HANDLE;
    const std::string path = libraryPath();
    if (path.empty())
        return platform::ERROR_FILE_NOT_FOUND;

    struct Value {
        std::string key;
        const char* value;
    };
    const Value values[] = {
        { std::string(pnglib::ProgId) + "\\CLSID", pnglib::ClassId },
        { classKey(), pnglib::ProgId },
        { classKey() + "\\InprocServer32", path.c_str() },
        { classKey() + "\\ProgID", pnglib::ProgId },
    };
    for (const Value& value : values) {
        if (const long result = setValue(value.key.c_str(), "", value.value))
            return result;
    }
    return platform::ERROR_SUCCESS;
}

long unregisterServer()
{
    const auto deleteKey = attachedHost.deleteClassesKey;
    if (!deleteKey)
        return platform::ERROR_INVALID_HANDLE;
    // Both keys go even when the first fails, so that as little as possible
    // is left behind; the first failure is reported.
    const long progIdResult = deleteKey(pnglib::ProgId);
    const long classResult = deleteKey(classKey().c_str());
    return progIdResult ? progIdResult : classResult;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void ComponentHostAttach(const platform::ComponentHost* host)
{
    attachedHost = {};
    if (!host)
        return;
    attachedHost.size = sizeof(attachedHost);
    if (hostHas(host, offsetof(platform::ComponentHost, setClassesValue), sizeof(host->setClassesValue)))
        attachedHost.setClassesValue = host->setClassesValue;
    if (hostHas(host, offsetof(platform::ComponentHost, deleteClassesKey), sizeof(host->deleteClassesKey)))
        attachedHost.deleteClassesKey = host->deleteClassesKey;
}

__attribute__((visibility("default"))) long DllRegisterServer()
{
    try {
        return registerServer();
    } catch (const std::bad_alloc&) {
        return errorNotEnoughMemory;
    }
}

__attribute__((visibility("default"))) long DllUnregisterServer()
{
    try {
        return unregisterServer();
    } catch (const std::bad_alloc&) {
        return errorNotEnoughMemory;
    }
}

__attribute__((visibility("default"))) platform::IComponent* DllGetClassObject(const char* classId)
{
    if (!classId || !sameClassId(classId, pnglib::ClassId))
        return nullptr;
    pnglib::IPngImage* image = new (std::nothrow) pnglib::CPng;
    return image;
}

} // extern "C"
