// vantor-render: plays a movie without a window and writes its frames as
// pictures (see --help).
#include "swf/cli/RenderJob.h"
#include "swf/cli/RenderOptions.h"
#include "swf/cli/ThumbnailJob.h"
#include "swf/cli/ThumbnailLimits.h"

#include <QGuiApplication>

extern "C" {
#include <libavutil/log.h>
}

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Standard error belongs to the program's own messages and the movie's
// FSCommands, which scripts and tests read; Qt's notes about the session it
// runs in (no XDG_RUNTIME_DIR on a machine without a desktop login, fonts,
// the platform plugin) are not for the user of a command-line renderer.
void dropQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "vantor-render: %s\n", message.toLocal8Bit().constData());
        std::abort();
    }
}

swf::RenderStatus run(const swf::RenderOptions& options)
{
    try {
        if (!options.thumbnailSide)
            return swf::runRenderJob(options);
        swf::limitThumbnailResources();
        return swf::runThumbnailJob(options);
    } catch (const std::bad_alloc&) {
        // Only a thumbnail's memory is capped; a render can meet the
        // machine's end too.
        std::fprintf(stderr, "vantor-render: gave up: the movie needs more memory than it may have\n");
        return swf::RenderStatus::GaveUp;
    }
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(dropQtMessages);
    // FFmpeg's encoders report their statistics on standard error; the
    // program says itself what failed.
    av_log_set_level(AV_LOG_QUIET);
    // Drawing needs no screen: the offscreen platform works with or without
    // a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    auto options = swf::parseRenderOptions(app.arguments().mid(1));
    if (!options) {
        std::fprintf(stderr, "vantor-render: %s\nTry vantor-render --help.\n", options.error().message.c_str());
        return static_cast<int>(swf::RenderStatus::Failed);
    }
    if (options->help) {
        std::fputs(swf::renderUsage().toUtf8().constData(), stdout);
        return static_cast<int>(swf::RenderStatus::Done);
    }
    if (options->version) {
        std::fputs("vantor-render " VANTOR_VERSION_TEXT "\n", stdout);
        return static_cast<int>(swf::RenderStatus::Done);
    }
    return static_cast<int>(run(*options));
}
