#pragma once

#include "platform/ErrorCodes.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace platform {

// A small file-backed registry with the Win32 calls the programs use, their
// argument conventions and their return codes.
//
// Key paths use "\" as separator and, like value names, compare without
// regard to letter case; the default value of a key is the one with the empty
// name. Each root lives in its own file under platformRoot() + "/registry/".
// Writes from several threads or programs are serialised, and every write
// replaces the file atomically, so concurrent writers keep all their values.
// A file that cannot be read back reads as an empty registry; the next write
// moves it aside (".corrupt") instead of overwriting it.

struct RegistryKeyHandle;
using HKEY = RegistryKeyHandle*;

extern const HKEY HKEY_CLASSES_ROOT;
extern const HKEY HKEY_CURRENT_USER;
extern const HKEY HKEY_LOCAL_MACHINE;

inline constexpr uint32_t REG_NONE = 0;
inline constexpr uint32_t REG_SZ = 1;
inline constexpr uint32_t REG_EXPAND_SZ = 2;
inline constexpr uint32_t REG_BINARY = 3;
inline constexpr uint32_t REG_DWORD = 4;

// Opens an existing key below root (an open key or a predefined root); an
// empty subKey opens root itself again. ERROR_FILE_NOT_FOUND when it does not
// exist. The handle is released with RegCloseKey.
long RegOpenKey(HKEY root, const QString& subKey, HKEY* result);

// Opens the key, creating it and any missing keys above it first.
long RegCreateKey(HKEY root, const QString& subKey, HKEY* result);

// Releases a handle from RegOpenKey or RegCreateKey; closing a predefined root
// does nothing.
long RegCloseKey(HKEY key);

// Reads a value. With data == nullptr only *type and *size are filled in (either
// may be null). With a buffer, *size is its capacity: when the value needs
// more, the result is ERROR_MORE_DATA with the needed size in *size; otherwise
// *data receives the value's bytes and *size their count. REG_SZ and
// REG_EXPAND_SZ data are UTF-8 bytes whose size counts a terminating NUL;
// REG_DWORD data are 4 bytes, little-endian.
long RegQueryValueEx(HKEY key, const QString& valueName, uint32_t* type, QByteArray* data,
                     uint32_t* size);

// Stores a value, replacing one of the same name. String data get their
// terminating NUL added when it is missing; REG_DWORD data must be 4 bytes.
long RegSetValueEx(HKEY key, const QString& valueName, uint32_t type, const QByteArray& data);

long RegDeleteValue(HKEY key, const QString& valueName);

// Deletes the key below root together with everything under it, which is
// what component unregistration expects of it.
long RegDeleteKey(HKEY root, const QString& subKey);

// One value as read: its type and its bytes (for strings, as stored, with
// their terminating NUL).
struct RegistryValue {
    uint32_t type = REG_NONE;
    QByteArray data;
};

// The registry as the programs read it: the platform root's registry in the
// programs, a test's own values in tests.
class RegistryService {
public:
    virtual ~RegistryService() = default;
    // Nothing when the key or the value is missing or cannot be read.
    virtual std::optional<RegistryValue> readValue(HKEY root, const QString& subKey, const QString& valueName) = 0;
};

} // namespace platform
