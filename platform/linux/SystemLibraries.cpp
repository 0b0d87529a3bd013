/*
 * Finds files by case-insensitive name and loads libraries through openLibrary. Each module is
 * wrapped in a DynamicLibrary, which frees it on destruction and resolves symbols with
 * GetProcAddress.
 */
#include "platform/FileNameCase.h"
#include "platform/linux/LinuxServices.h"

namespace platform {

namespace {

class DynamicLibrary final : public LoadedLibrary {
public:
    explicit DynamicLibrary(HMODULE module) : m_module(module) { }
    ~DynamicLibrary() override { FreeLibrary(m_module); }
    // Copying is forbidden so that each module is freed only once.
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    void* symbol(const char* name) const override { return GetProcAddress(m_module, name); }

private:
    HMODULE m_module;
};

} // namespace

QString SystemLibraries::findFile(const QString& folder, const QString& name)
{
    return findFileIgnoringCase(folder, name);
}

Result<std::unique_ptr<LoadedLibrary>> SystemLibraries::load(const QString& name)
{
    Result<HMODULE> module = openLibrary(name);
    // A failed open returns its error, and no wrapper is made.
    if (!module.ok())
        return module.error();
    return std::unique_ptr<LoadedLibrary>(std::make_unique<DynamicLibrary>(*module));
}

} // namespace platform
