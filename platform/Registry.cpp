#include "platform/Registry.h"

#include "platform/RegistryFile.h"

#include <mutex>
#include <optional>
#include <set>

namespace platform {

// What a handle names: a key of one root. The key itself is looked up in the
// root's file on every call, so handles see other programs' changes.
struct RegistryKeyHandle {
    RegistryRoot root;
    QString path;
};

namespace {

RegistryKeyHandle classesRoot{RegistryRoot::ClassesRoot, QString()};
RegistryKeyHandle currentUser{RegistryRoot::CurrentUser, QString()};
RegistryKeyHandle localMachine{RegistryRoot::LocalMachine, QString()};

// The handles given out and not yet closed, so that a closed or made-up
// handle is refused with ERROR_INVALID_HANDLE instead of being followed.
struct OpenHandles {
    std::mutex mutex;
    std::set<const RegistryKeyHandle*> handles;
};

OpenHandles& openHandles()
{
    static OpenHandles open;
    return open;
}

bool isPredefined(HKEY key)
{
    return key == &classesRoot || key == &currentUser || key == &localMachine;
}

// A copy of what the handle names, taken under the lock so that a handle
// closed by another thread is never read.
std::optional<RegistryKeyHandle> resolve(HKEY key)
{
    if (isPredefined(key))
        return *key;
    OpenHandles& open = openHandles();
    const std::lock_guard<std::mutex> lock(open.mutex);
    if (open.handles.count(key) == 0)
        return std::nullopt;
    return *key;
}

HKEY newHandle(RegistryRoot root, const QString& path)
{
    HKEY key = new RegistryKeyHandle{root, path};
    OpenHandles& open = openHandles();
    const std::lock_guard<std::mutex> lock(open.mutex);
    open.handles.insert(key);
    return key;
}

bool isString(uint32_t type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

} // namespace

const HKEY HKEY_CLASSES_ROOT = &classesRoot;
const HKEY HKEY_CURRENT_USER = &currentUser;
const HKEY HKEY_LOCAL_MACHINE = &localMachine;

namespace {

// The start shared by opening and creating a key: checks the arguments and
// finds the parent handle and the full path of the key asked for.
long beginKeyCall(HKEY root, const QString& subKey, HKEY* result, std::optional<RegistryKeyHandle>& parent, QString& path)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    parent = resolve(root);
    if (!parent)
        return ERROR_INVALID_HANDLE;
    path = RegistryHive::joinPath(parent->path, subKey);
    return ERROR_SUCCESS;
}

} // namespace

long RegOpenKey(HKEY root, const QString& subKey, HKEY* result)
{
    std::optional<RegistryKeyHandle> parent;
    QString path;
    if (const long status = beginKeyCall(root, subKey, result, parent, path); status != ERROR_SUCCESS)
        return status;
    if (!readRegistry(parent->root).hasKey(path))
        return ERROR_FILE_NOT_FOUND;
    *result = newHandle(parent->root, path);
    return ERROR_SUCCESS;
}

long RegCreateKey(HKEY root, const QString& subKey, HKEY* result)
{
    std::optional<RegistryKeyHandle> parent;
    QString path;
    if (const long status = beginKeyCall(root, subKey, result, parent, path); status != ERROR_SUCCESS)
        return status;
    const long status = updateRegistry(parent->root, [&](RegistryHive& hive) {
        // A key deleted under an open handle stays deleted; Windows refuses
        // to create below it too.
        if (!hive.hasKey(parent->path))
            return ERROR_KEY_DELETED;
        hive.createKey(path);
        return ERROR_SUCCESS;
    });
    if (status != ERROR_SUCCESS)
        return status;
    *result = newHandle(parent->root, path);
    return ERROR_SUCCESS;
}

long RegCloseKey(HKEY key)
{
    if (isPredefined(key))
        return ERROR_SUCCESS;
    {
        OpenHandles& open = openHandles();
        const std::lock_guard<std::mutex> lock(open.mutex);
        if (open.handles.erase(key) == 0)
            return ERROR_INVALID_HANDLE;
    }
    delete key;
    return ERROR_SUCCESS;
}

long RegQueryValueEx(HKEY key, const QString& valueName, uint32_t* type, QByteArray* data,
                     uint32_t* size)
{
    const std::optional<RegistryKeyHandle> location = resolve(key);
    if (!location)
        return ERROR_INVALID_HANDLE;
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    const RegistryHive hive = readRegistry(location->root);
    if (!hive.hasKey(location->path))
        return ERROR_KEY_DELETED;
    const RegistryHive::Value* value = hive.value(location->path, valueName);
    if (!value)
        return ERROR_FILE_NOT_FOUND;

    if (type)
        *type = value->type;
    const auto needed = uint32_t(value->data.size());
    if (data) {
        if (*size < needed) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        *data = value->data;
    }
    if (size)
        *size = needed;
    return ERROR_SUCCESS;
}

long RegSetValueEx(HKEY key, const QString& valueName, uint32_t type, const QByteArray& data)
{
    const std::optional<RegistryKeyHandle> location = resolve(key);
    if (!location)
        return ERROR_INVALID_HANDLE;
    if (type == REG_DWORD && data.size() != 4)
        return ERROR_INVALID_PARAMETER;
    RegistryHive::Value value{valueName, type, data};
    if (isString(type) && !value.data.endsWith('\0'))
        value.data.append('\0');
    return updateRegistry(location->root, [&](RegistryHive& hive) {
        return hive.setValue(location->path, value) ? ERROR_SUCCESS : ERROR_KEY_DELETED;
    });
}

long RegDeleteValue(HKEY key, const QString& valueName)
{
    const std::optional<RegistryKeyHandle> location = resolve(key);
    if (!location)
        return ERROR_INVALID_HANDLE;
    return updateRegistry(location->root, [&](RegistryHive& hive) {
        if (!hive.hasKey(location->path))
            return ERROR_KEY_DELETED;
        return hive.deleteValue(location->path, valueName) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

long RegDeleteKey(HKEY root, const QString& subKey)
{
    const std::optional<RegistryKeyHandle> parent = resolve(root);
    if (!parent)
        return ERROR_INVALID_HANDLE;
    // An empty name would delete the parent itself (or a whole root).
    if (RegistryHive::joinPath(QString(), subKey).isEmpty())
        return ERROR_INVALID_PARAMETER;
    const QString path = RegistryHive::joinPath(parent->path, subKey);
    return updateRegistry(parent->root, [&](RegistryHive& hive) {
        return hive.deleteKey(path) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

} // namespace platform
