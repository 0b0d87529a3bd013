/*
 * Returns the program folder from platform::programFolder and the system folder from
 * GetSystemDirectory.
 */
#include "platform/linux/LinuxServices.h"

#include "platform/SystemFolder.h"

namespace platform {

QString SystemFolders::programFolder()
{
    return platform::programFolder();
}

QString SystemFolders::systemFolder()
{
    return GetSystemDirectory();
}

} // namespace platform
