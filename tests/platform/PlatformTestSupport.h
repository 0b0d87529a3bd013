#pragma once

// Small helpers shared by the platform tests: environment variables and a
// platform root that last for one test, and a real library to load.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace platform::test {

// Sets (or, with nullopt, removes) an environment variable and restores the
// previous state on destruction.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::optional<QString>& value)
        : m_name(name)
    {
        if (const char* previous = std::getenv(name))
            m_previous = std::string(previous);
        apply(value ? std::optional<std::string>(value->toStdString()) : std::nullopt);
    }
    ~ScopedEnvironment() { apply(m_previous); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void apply(const std::optional<std::string>& value)
    {
        if (value)
            setenv(m_name.c_str(), value->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

    std::string m_name;
    std::optional<std::string> m_previous;
};

// A fresh, empty platform root (system folder and registry) for one test.
class ScopedPlatformRoot {
public:
    ScopedPlatformRoot()
        : m_environment("VANTOR_PLATFORM_ROOT", m_folder.path())
    {
    }
    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    ScopedEnvironment m_environment;
};

// The full path of the system's zlib, a real shared library that exports
// none of the entry points the platform looks for; empty if it is missing.
inline QString systemZlibPath()
{
    void* zlib = dlopen("libz.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!zlib)
        return QString();
    Dl_info info {};
    void* symbol = dlsym(zlib, "zlibVersion");
    const QString path = symbol && dladdr(symbol, &info) ? QFile::decodeName(info.dli_fname) : QString();
    dlclose(zlib);
    return path;
}

} // namespace platform::test
