#pragma once

// The stand-in for COM's object creation and for the self-registration of
// in-process servers, over the registry (Registry.h) and the loader
// (Library.h). Component libraries speak the contract of ComponentAbi.h.

#include "platform/ErrorCodes.h"
#include "platform/Library.h"
#include "platform/components/ComponentAbi.h"

#include <QString>

namespace platform {

// Windows' codes for a library that cannot be loaded and for a missing entry
// point, the two loader failures the component layer reports besides
// ERROR_FILE_NOT_FOUND.

// The registry calls handed to every component library the layer loads; they
// work below HKEY_CLASSES_ROOT of the current platform root.
const ComponentHost& componentHost();

// A loaded component library, or why there is none.
struct ComponentLibrary {
    HMODULE module = nullptr;
    long code = ERROR_SUCCESS; // ERROR_FILE_NOT_FOUND or ERROR_MOD_NOT_FOUND on failure
    QString error;             // a description for a log, empty on success
};

// Loads a component library through LoadLibrary (so a name without a folder
// is searched for as LoadLibrary does) and, when it exports
// ComponentHostAttach, hands it componentHost() before anything else runs.
// A path with a folder that names no file gives "File not found: <path>".
// The caller frees the module with FreeLibrary.
ComponentLibrary loadComponentLibrary(const QString& path);

// The system XML parser's library on a desktop; a system without it is shown
// by naming another one.
inline constexpr char XmlParserLibrary[] = "libxml2.so.2";

// An object made by a component library, owned: destroying the handle
// releases the object and then frees the library that made it. Move-only.
class ComponentObject {
public:
    ComponentObject() = default;
    // Takes over both: object is released, then module freed; either may be
    // null.
    ComponentObject(IComponent* object, HMODULE module);
    ~ComponentObject();
    ComponentObject(ComponentObject&& other) noexcept;
    ComponentObject& operator=(ComponentObject&& other) noexcept;
    ComponentObject(const ComponentObject&) = delete;
    ComponentObject& operator=(const ComponentObject&) = delete;

    IComponent* get() const { return m_object; }
    // The object as its class's interface, which the caller knows from the
    // class it asked for.
    template <typename T>
    T* as() const
    {
        return static_cast<T*>(m_object);
    }
    explicit operator bool() const { return m_object != nullptr; }

private:
    void reset();

    IComponent* m_object = nullptr;
    HMODULE m_module = nullptr;
};

// An object, or an empty handle and the reason in the words of Visual
// Basic's run-time errors.
struct CreatedObject {
    ComponentObject object;
    QString error;
};

// Visual Basic's CreateObject: the program id's class id is the default value
// of HKEY_CLASSES_ROOT\<progId>\CLSID, the class's library the default value
// of HKEY_CLASSES_ROOT\CLSID\<classId>\InprocServer32; that library, loaded
// with the host attached, makes the object through DllGetClassObject.
// Program ids compare without regard to case. The system XML parser
// (XmlParserProgId, SystemXmlParser.h) is built in and needs no registration:
// it is there when xmlParserLibrary loads and has the parser's entry points.
CreatedObject CreateObject(const QString& progId,
                           const QString& xmlParserLibrary = QString::fromLatin1(XmlParserLibrary));

// Which step of RegisterServer failed.
enum class RegisterFailure {
    None,
    Load,       // the library is missing or does not load
    EntryPoint, // it lacks DllRegisterServer or DllUnregisterServer
    Server,     // the entry point ran and returned an error
};

struct RegisterResult {
    RegisterFailure failure = RegisterFailure::None;
    long code = ERROR_SUCCESS; // the loader's code, or the entry point's own
    QString error;             // a description for a log, empty on success

    bool succeeded() const { return failure == RegisterFailure::None; }
};

// What regsvr32 does: loads the library with the host attached and runs its
// DllRegisterServer, or DllUnregisterServer when unregister is set.
RegisterResult RegisterServer(const QString& libraryPath, bool unregister);

// What the programs create their component objects through and register
// component libraries with: the platform root's registry and the system's
// XML parser in the programs, a test's own platform root in tests.
class ComponentService {
public:
    virtual ~ComponentService() = default;
    virtual CreatedObject createObject(const QString& progId) = 0;
    virtual RegisterResult registerServer(const QString& libraryPath, bool unregister) = 0;
};

} // namespace platform
