#pragma once

#include "setup/SetupLog.h"

#include <QString>

#include <functional>

namespace setup {

// What the installation steps work with.
struct SetupContext {
    SetupLog& log;
    QString sourceFolder;
    // Empty when there is no system folder; the steps then install nothing.
    QString systemFolder;
    // Lets the window paint between steps.
    std::function<void()> letPaint;
};

// Copies "zlib.dll" from the source folder into the system folder. A failure
// is logged on the copy line and the step ends.
void SetupZlib(const SetupContext& context);

// Copies "pnglib.dll" into the system folder and registers the copy there.
// A failure of either is logged on its line and the next statement still runs,
// so an older copy already in the system folder is registered anyway.
void SetupPNG(const SetupContext& context);

} // namespace setup
