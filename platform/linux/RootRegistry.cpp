/*
 * Reads one registry value through the platform root's registry calls and returns nothing if any
 * step fails.
 */
#include "platform/linux/LinuxServices.h"

#include <memory>

namespace platform {

std::optional<RegistryValue> RootRegistry::readValue(HKEY root, const QString& subKey, const QString& valueName)
{
    HKEY opened {};
    if (RegOpenKey(root, subKey, &opened) != ERROR_SUCCESS)
        return std::nullopt;
    // Closed on every way out.
    const std::unique_ptr<RegistryKeyHandle, decltype(&RegCloseKey)> key(opened, &RegCloseKey);

    RegistryValue value;
    uint32_t size = 0;
    // The first query, with no buffer, only asks for the size. The second query fills the sized
    // buffer and may report fewer bytes, so the data is then cut to that count.
    if (RegQueryValueEx(key.get(), valueName, &value.type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    value.data.resize(static_cast<qsizetype>(size));
    if (RegQueryValueEx(key.get(), valueName, &value.type, &value.data, &size) != ERROR_SUCCESS)
        return std::nullopt;
    value.data.truncate(static_cast<qsizetype>(size));
    return value;
}

} // namespace platform
