/*
 * Lets the programs create component objects and register component libraries through the registry
 * below HKEY_CLASSES_ROOT and the library loader. CreateObject resolves a program id to a class id
 * and then to a library path, loads that library with componentHost() attached, and asks its
 * DllGetClassObject for the object. ComponentObject then owns both the object and the module.
 * RegisterServer loads a library the same way, runs one registration entry point and frees the
 * library again. Every failure comes back as a description for a log rather than an exception.
 */
#include "platform/components/ComponentObjects.h"

#include "platform/Registry.h"
#include "platform/components/ComponentErrorTexts.h"
#include "platform/components/SystemXmlParser.h"

#include <QByteArray>
#include <QFileInfo>

#include <utility>

namespace platform {

namespace {

long setClassesValue(const char* key, const char* valueName, const char* value)
{
    // A null argument is refused before any registry call, so a library cannot make the host
    // dereference null.
    if (!key || !valueName || !value)
        return ERROR_INVALID_PARAMETER;
    HKEY handle = nullptr;
    if (const long status = RegCreateKey(HKEY_CLASSES_ROOT, QString::fromUtf8(key), &handle); status != ERROR_SUCCESS)
        return status;
    const long status = RegSetValueEx(handle, QString::fromUtf8(valueName), REG_SZ, QByteArray(value));
    RegCloseKey(handle);
    return status;
}

long deleteClassesKey(const char* key)
{
    if (!key)
        return ERROR_INVALID_PARAMETER;
    const long status = RegDeleteKey(HKEY_CLASSES_ROOT, QString::fromUtf8(key));
    // Meets the contract that deleting a missing key is not an error: ERROR_FILE_NOT_FOUND is
    // reported to the library as success.
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

// The string default value of a key below HKEY_CLASSES_ROOT; empty when the
// key is missing or its default value is not a string.
QString classesDefaultValue(const QString& subKey)
{
    HKEY key = nullptr;
    if (RegOpenKey(HKEY_CLASSES_ROOT, subKey, &key) != ERROR_SUCCESS)
        return QString();
    uint32_t type = REG_NONE;
    uint32_t size = 0;
    QByteArray data;
    // The first query passes no data buffer; the data are fetched only when that query succeeds
    // and reports a string, so other value types are never read.
    long status = RegQueryValueEx(key, QString(), &type, nullptr, &size);
    if (status == ERROR_SUCCESS && type == REG_SZ)
        status = RegQueryValueEx(key, QString(), &type, &data, &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_SZ)
        return QString();
    // The data end with their terminating NUL.
    return QString::fromUtf8(data.constData());
}

// A name that would climb into other keys is no program or class id.
bool isKeyName(const QString& name)
{
    // For example "a\\b" is refused, since once joined into "a\\b\\CLSID" it would read a key
    // below a instead of a program id's own key.
    return !name.isEmpty() && !name.contains(QLatin1Char('\\'));
}

} // namespace

const ComponentHost& componentHost()
{
    // A function-local static is built once, so every loaded library gets the same address, and
    // its size field comes first so a library can check which fields exist.
    static const ComponentHost host{sizeof(ComponentHost), &setClassesValue, &deleteClassesKey};
    return host;
}

ComponentLibrary loadComponentLibrary(const QString& path)
{
    // Without a folder the name is searched for, so only LoadLibrary knows
    // whether it exists.
    if (path.contains(QLatin1Char('/')) && !QFileInfo::exists(path))
        return {nullptr, ERROR_FILE_NOT_FOUND, fileNotFoundText(path)};
    HMODULE module = LoadLibrary(path);
    if (!module)
        return {nullptr, ERROR_MOD_NOT_FOUND, moduleNotLoadedText(path, lastLibraryError())};
    // Attaching here, before the module is returned, means the host is in place before the caller
    // can look up any other entry point; a library without ComponentHostAttach loads just the
    // same.
    if (auto attach = reinterpret_cast<ComponentHostAttachProc>(GetProcAddress(module, ComponentHostAttachName)))
        attach(&componentHost());
    return {module, ERROR_SUCCESS, QString()};
}

ComponentObject::ComponentObject(IComponent* object, HMODULE module) : m_object(object), m_module(module) {}

ComponentObject::~ComponentObject()
{
    reset();
}

// The source is left empty, so its destructor releases and frees nothing.
ComponentObject::ComponentObject(ComponentObject&& other) noexcept
    : m_object(std::exchange(other.m_object, nullptr)), m_module(std::exchange(other.m_module, nullptr))
{
}

ComponentObject& ComponentObject::operator=(ComponentObject&& other) noexcept
{
    // Without this guard a self-move would release the object in reset and then take back the null
    // it left behind.
    if (this != &other) {
        reset();
        m_object = std::exchange(other.m_object, nullptr);
        m_module = std::exchange(other.m_module, nullptr);
    }
    return *this;
}

void ComponentObject::reset()
{
    // The object's code lives in the module, so it goes first.
    if (m_object)
        std::exchange(m_object, nullptr)->Release();
    // std::exchange nulls each member before the call, so a second reset, such as the destructor
    // after a move, does nothing.
    if (m_module)
        FreeLibrary(std::exchange(m_module, nullptr));
}

CreatedObject CreateObject(const QString& progId, const QString& xmlParserLibrary)
{
    // Checked before the registry so that the built-in parser needs no registration; any
    // capitalisation of XmlParserProgId reaches it.
    if (progId.compare(QLatin1String(XmlParserProgId), Qt::CaseInsensitive) == 0)
        return createXmlParserObject(xmlParserLibrary);
    // An empty id or one containing a backslash is refused before it is spliced into a key path.
    if (!isKeyName(progId))
        return {{}, cannotCreateObjectText(progId, QStringLiteral("not a program id"))};

    // For program id "A.B" this reads the default value of HKEY_CLASSES_ROOT\A.B\CLSID.
    const QString classId = classesDefaultValue(progId + QStringLiteral("\\CLSID"));
    // The class id is spliced into the next key path too, so it must also be a single key name.
    if (!isKeyName(classId))
        return {{}, cannotCreateObjectText(progId, QStringLiteral("the program id is not registered"))};
    const QString path = classesDefaultValue(QStringLiteral("CLSID\\%1\\InprocServer32").arg(classId));
    if (path.isEmpty())
        return {{}, cannotCreateObjectText(progId, QStringLiteral("class %1 names no library").arg(classId))};

    // Loading goes through loadComponentLibrary, so a missing file or unloadable module returns
    // its error text unchanged.
    const ComponentLibrary library = loadComponentLibrary(path);
    if (!library.module)
        return {{}, library.error};
    auto getClassObject =
        reinterpret_cast<DllGetClassObjectProc>(GetProcAddress(library.module, DllGetClassObjectName));
    // Until a ComponentObject takes the module, each failure path frees it itself.
    if (!getClassObject) {
        FreeLibrary(library.module);
        return {{}, missingEntryPointText(DllGetClassObjectName, path)};
    }
    // The class id is handed over in UTF-8, the same form the library wrote when registering.
    IComponent* object = getClassObject(classId.toUtf8().constData());
    if (!object) {
        FreeLibrary(library.module);
        return {{}, cannotCreateObjectText(progId, QStringLiteral("%1 does not serve class %2").arg(path, classId))};
    }
    // Ownership of both moves into the handle, which releases the object before freeing the
    // library.
    return {ComponentObject(object, library.module), QString()};
}

RegisterResult RegisterServer(const QString& libraryPath, bool unregister)
{
    const ComponentLibrary library = loadComponentLibrary(libraryPath);
    // A load failure carries the loader's own code, ERROR_FILE_NOT_FOUND or ERROR_MOD_NOT_FOUND.
    if (!library.module)
        return {RegisterFailure::Load, library.code, library.error};

    const char* entryName = unregister ? DllUnregisterServerName : DllRegisterServerName;
    // Default-constructed as success, and stays that way when the entry point returns
    // ERROR_SUCCESS.
    RegisterResult result;
    // Both registration entry points share one signature, so one pointer type serves either.
    if (auto entry = reinterpret_cast<DllRegisterServerProc>(GetProcAddress(library.module, entryName)); !entry)
        result = {RegisterFailure::EntryPoint, ERROR_PROC_NOT_FOUND, missingEntryPointText(entryName, libraryPath)};
    else if (const long code = entry(); code != ERROR_SUCCESS)
        result = {RegisterFailure::Server, code, serverFailedText(entryName, libraryPath, code)};
    // Every path that loaded the library frees it here, whatever the entry point did.
    FreeLibrary(library.module);
    return result;
}

} // namespace platform
