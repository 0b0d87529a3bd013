#include "setup/ComponentChecks.h"

#include "platform/Library.h"
#include "platform/components/ComponentObjects.h"

namespace setup {

CheckOutcome checkObject(platform::ComponentService& components, const QString& progId)
{
    // Leaving the function releases the object and frees its library: the
    // check only needs to know that one could be made.
    const platform::CreatedObject created = components.createObject(progId);
    if (!created.object)
        return {false, created.error};
    return {true, QString()};
}

CheckOutcome checkFile(platform::LibraryService& libraries, const QString& folder, const QString& name)
{
    return {!libraries.findFile(folder, name).isEmpty(), QString()};
}

} // namespace setup
