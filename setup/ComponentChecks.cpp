#include "setup/ComponentChecks.h"

#include "platform/components/ComponentObjects.h"

#include <QFileInfo>

namespace setup {

CheckOutcome checkObject(const QString& progId)
{
    // Leaving the function releases the object and frees its library: the
    // check only needs to know that one could be made.
    const platform::CreatedObject created = platform::CreateObject(progId);
    if (!created.object)
        return {false, created.error};
    return {true, QString()};
}

CheckOutcome checkFile(const QString& path)
{
    return {QFileInfo(path).isFile(), QString()};
}

} // namespace setup
