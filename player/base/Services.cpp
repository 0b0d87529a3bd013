#include "player/base/Services.h"

#include "platform/LayeredWindow.h"
#include "platform/VersionInfo.h"

#include <algorithm>
#include <memory>

namespace vantor {

QString VersionString()
{
    const auto& version = platform::programVersion();
    return QStringLiteral("Version %1.%2 Build #%3").arg(version.major).arg(version.minor).arg(version.revision);
}

int ShellOpen(platform::ShellService& shell, const QString& appDir, const QString& target)
{
    return platform::ShellExecute(shell, QStringLiteral("Open"), target, QString(), appDir, platform::SW_SHOWNORMAL);
}

QString RegReadString(platform::HKEY root, const QString& subKey, const QString& valueName)
{
    platform::HKEY opened {};
    if (platform::RegOpenKey(root, subKey, &opened) != platform::ERROR_SUCCESS)
        return {};
    // Closed on every way out.
    const std::unique_ptr<platform::RegistryKeyHandle, decltype(&platform::RegCloseKey)> key(opened, &platform::RegCloseKey);

    uint32_t type = 0;
    uint32_t size = 0;
    if (platform::RegQueryValueEx(key.get(), valueName, &type, nullptr, &size) != platform::ERROR_SUCCESS
        || type != platform::REG_SZ)
        return {};
    // The buffer starts as spaces: a value without a NUL comes back whole.
    QByteArray buffer(static_cast<qsizetype>(size), ' ');
    if (platform::RegQueryValueEx(key.get(), valueName, &type, &buffer, &size) != platform::ERROR_SUCCESS)
        return {};
    const qsizetype nul = buffer.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? buffer : buffer.left(nul));
}

QString ShortenPath(const QString& text, int maximum)
{
    if (text.size() <= maximum)
        return text;
    // No caller asks for fewer than 3 characters; such a maximum gives just "...".
    const qsizetype keep = std::max(0, maximum - 3);
    return QStringLiteral("...") + text.right(keep);
}

bool MakeLayered(QWidget* window, uint8_t alpha, uint32_t colourKey)
{
    const int32_t style = platform::GetWindowLong(window, platform::GWL_EXSTYLE);
    platform::SetWindowLong(window, platform::GWL_EXSTYLE, style | platform::WS_EX_LAYERED);
    return platform::SetLayeredWindowAttributes(window, colourKey, alpha, platform::LWA_COLORKEY);
}

} // namespace vantor
