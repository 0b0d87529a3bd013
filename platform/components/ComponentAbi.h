#pragma once

// What a component library and the component layer (ComponentObjects.h) agree
// on: the stand-in for COM's in-process servers. Nothing here needs Qt, so a
// component library can be built without it.

#include <cstdint>

namespace platform {

// The registry calls a component library needs for its self-registration,
// handed to it by the loader just as Windows hands a library advapi32.
// Strings are UTF-8 and NUL-terminated; keys are paths with "\" separators
// below HKEY_CLASSES_ROOT. Results are Windows error codes (0 is success).
struct ComponentHost {
    uint32_t size; // sizeof(ComponentHost), so that fields can be added later
    // Sets the string value valueName ("" for the key's default value) of key,
    // creating the key and those above it.
    long (*setClassesValue)(const char* key, const char* valueName, const char* value);
    // Deletes key with everything below it; a missing key is not an error.
    long (*deleteClassesKey)(const char* key);
};

// Every component object. Its creator releases it once and never deletes it:
// the library that made it frees it.
class IComponent {
public:
    virtual void Release() = 0;

protected:
    ~IComponent() = default;
};

// The entry points a component library exports with C linkage:
//   void ComponentHostAttach(const ComponentHost* host);
//       Called by the loader right after loading the library, before any
//       other entry point. Optional.
//   long DllRegisterServer();
//   long DllUnregisterServer();
//       Write or remove the library's registration (its program ids under
//       HKEY_CLASSES_ROOT\<progid>\CLSID and its class ids under
//       HKEY_CLASSES_ROOT\CLSID\<clsid>\InprocServer32, whose default value
//       is the library's own full path, found at run time). 0 on success, a
//       Windows error code otherwise.
//   IComponent* DllGetClassObject(const char* classId);
//       A new object of the class (classId as registered, "{...}"), or null
//       for a class the library does not serve. The caller knows the class's
//       interface from its id and static_casts to it.
using ComponentHostAttachProc = void (*)(const ComponentHost* host);
using DllRegisterServerProc = long (*)();
using DllUnregisterServerProc = long (*)();
using DllGetClassObjectProc = IComponent* (*)(const char* classId);

inline constexpr char ComponentHostAttachName[] = "ComponentHostAttach";
inline constexpr char DllRegisterServerName[] = "DllRegisterServer";
inline constexpr char DllUnregisterServerName[] = "DllUnregisterServer";
inline constexpr char DllGetClassObjectName[] = "DllGetClassObject";

} // namespace platform
