#pragma once

#include "platform/LayeredWindow.h"
#include "platform/Registry.h"
#include "platform/ShellOpen.h"

#include <QString>

#include <cstdint>

class QWidget;

namespace vantor {

// "Version 1.0 Build #68": the three numbers of the program's version resource.
QString VersionString();

// Asks the desktop to open a file, folder or web address, a relative path
// counting from appDir; the shell's result comes back unchanged (above 32
// means success).
int ShellOpen(platform::ShellService& shell, const QString& appDir, const QString& target);

// A REG_SZ value, or the empty string for anything else (missing key or
// value, another type, a failed read).
QString RegReadString(platform::RegistryService& registry, platform::HKEY root, const QString& subKey, const QString& valueName);

// The text, or "..." and its last (maximum - 3) characters when it is longer
// than maximum.
QString ShortenPath(const QString& text, int maximum);

// Makes the window layered with the colour key (&H00BBGGRR) alone: its pixels
// of exactly that colour become see-through. alpha is passed on but has no
// effect with the key alone. False when the window system refused a step.
bool MakeLayered(platform::LayeredWindowService& windows, QWidget* window, uint8_t alpha, uint32_t colourKey);

} // namespace vantor
