/*
 * Helpers the player builds on the platform services: a version text, shell opening from the
 * program folder, string registry reads, path shortening and making a window colour-keyed.
 */
#include "player/base/Services.h"

#include "platform/VersionInfo.h"

#include <algorithm>
#include <optional>

namespace vantor {

QString VersionString()
{
    const auto& version = platform::programVersion();
    return QStringLiteral("Version %1.%2 Build #%3").arg(version.major).arg(version.minor).arg(version.revision);
}

int ShellOpen(platform::ShellService& shell, const QString& appDir, const QString& target)
{
    // appDir is passed as the working folder, with no parameters, and the window is shown
    // normally.
    return platform::ShellExecute(shell, QStringLiteral("Open"), target, QString(), appDir, platform::SW_SHOWNORMAL);
}

QString RegReadString(platform::RegistryService& registry, platform::HKEY root, const QString& subKey,
                      const QString& valueName)
{
    const std::optional<platform::RegistryValue> value = registry.readValue(root, subKey, valueName);
    if (!value || value->type != platform::REG_SZ)
        return {};
    // A value without a NUL comes back whole.
    const qsizetype nul = value->data.indexOf('\0');
    // The bytes are read as UTF-8 up to the first NUL, so "abc" followed by a NUL byte gives
    // "abc".
    return QString::fromUtf8(nul < 0 ? value->data : value->data.left(nul));
}

QString ShortenPath(const QString& text, int maximum)
{
    if (text.size() <= maximum)
        return text;
    // No caller asks for fewer than 3 characters; such a maximum gives just "...".
    const qsizetype keep = std::max(0, maximum - 3);
    // Example: a 40-character path with a maximum of 20 keeps its last 17 characters, giving 20 in
    // all.
    return QStringLiteral("...") + text.right(keep);
}

bool MakeLayered(platform::LayeredWindowService& windows, QWidget* window, uint8_t alpha, uint32_t colourKey)
{
    const int32_t style = windows.getWindowLong(window, platform::GWL_EXSTYLE);
    // The existing extended style is kept and the layered bit is added to it before the colour key
    // is set.
    windows.setWindowLong(window, platform::GWL_EXSTYLE, style | platform::WS_EX_LAYERED);
    return windows.setLayeredWindowAttributes(window, colourKey, alpha, platform::LWA_COLORKEY);
}

} // namespace vantor
