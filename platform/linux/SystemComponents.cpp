/*
 * Forwards component creation and server registration to the platform root's CreateObject and
 * RegisterServer, returning their results unchanged.
 */
#include "platform/linux/LinuxServices.h"

namespace platform {

CreatedObject SystemComponents::createObject(const QString& progId)
{
    return CreateObject(progId);
}

RegisterResult SystemComponents::registerServer(const QString& libraryPath, bool unregister)
{
    return RegisterServer(libraryPath, unregister);
}

} // namespace platform
