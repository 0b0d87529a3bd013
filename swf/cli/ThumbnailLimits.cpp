#include "swf/cli/ThumbnailLimits.h"

#include "swf/cli/RenderStatus.h"

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define VANTOR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOR_ADDRESS_SANITIZER 1
#endif
#endif

namespace swf {

namespace {

void giveUpOnAlarm(int)
{
    // Only async-signal-safe calls here; the picture is written through a
    // temporary file, so nothing half-written is left behind.
    static const char message[] = "vantor-render: gave up: the thumbnail took too long\n";
    ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    (void)written;
    _exit(static_cast<int>(RenderStatus::GaveUp));
}

} // namespace

void limitThumbnailResources()
{
#ifndef VANTOR_ADDRESS_SANITIZER
    rlimit memory { thumbnailMemoryLimit, thumbnailMemoryLimit };
    setrlimit(RLIMIT_AS, &memory);
#endif
    std::signal(SIGALRM, giveUpOnAlarm);
    alarm(thumbnailHardLimitSeconds);
}

} // namespace swf
