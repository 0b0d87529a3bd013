#include "platform/ExitProcess.h"

namespace platform {

void ExitProcess(ProcessService& process, int code)
{
    process.exit(code);
}

} // namespace platform
