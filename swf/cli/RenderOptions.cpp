#include "swf/cli/RenderOptions.h"

#include <QRegularExpression>

namespace swf {

QString renderUsage()
{
    return QStringLiteral(
        "Usage: vantor-render MOVIE.swf [options]\n"
        "Plays a movie without a window, as the Vantor player's control would, and\n"
        "writes the frames shown as PNG pictures.\n"
        "\n"
        "  --frames N       the picture shown after N frame ticks (default 0: the first\n"
        "                   frame as loaded, its actions run)\n"
        "  --frames A-B     one picture after each tick from A to B, named\n"
        "                   frame-NNNNN.png (the tick number) in the --out folder\n"
        "  --size WxH       picture size in pixels (default: the movie's frame size)\n"
        "  --scale-mode M   showall (default), noborder or exactfit\n"
        "  --quality Q      low, medium or high (default)\n"
        "  --out PATH       the picture file (default: the movie's name with .png, in\n"
        "                   the current folder; an existing folder receives that\n"
        "                   name), or the folder for --frames A-B (default: the\n"
        "                   current folder)\n"
        "  --trace          print the movie's trace lines on standard output\n"
        "  --video OUT      record picture and sound into a video file instead: .mp4\n"
        "                   or .mkv (H.264, AAC) or .webm (VP9, Opus), at the movie's\n"
        "                   frame rate and --size; the whole movie (to its last frame,\n"
        "                   or until it stays stopped for a second) or --frames A-B\n"
        "  --max-seconds S  end a recording after S seconds of movie\n"
        "  --help           show this text\n"
        "\n"
        "FSCommands are reported on standard error as \"FSCommand: <command> <arguments>\".\n"
        "FSCommand quit stops the movie where it is, as the standalone player quits.\n"
        "Exit status: 0 done, 1 bad arguments or a picture or recording not written,\n"
        "2 not a movie. A failed recording leaves no file behind.\n");
}

namespace {

Result<int> parseCount(const QString& text, const char* what)
{
    bool ok = false;
    int value = text.toInt(&ok);
    if (!ok || value < 0)
        return Error { std::string("--frames: ") + what + " is not a tick number: " + text.toStdString() };
    return value;
}

Status parseFrames(const QString& text, RenderOptions& options)
{
    int dash = text.indexOf('-');
    if (dash < 0) {
        SWF_TRY(options.lastTick, parseCount(text, "N"));
        options.firstTick = options.lastTick;
        options.range = false;
        return Ok {};
    }
    SWF_TRY(options.firstTick, parseCount(text.left(dash), "A"));
    SWF_TRY(options.lastTick, parseCount(text.mid(dash + 1), "B"));
    if (options.firstTick > options.lastTick)
        return Error { "--frames: A is after B in " + text.toStdString() };
    options.range = true;
    return Ok {};
}

Status parseSize(const QString& text, RenderOptions& options)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,6})[xX](\\d{1,6})$"));
    auto match = pattern.match(text);
    int width = match.hasMatch() ? match.captured(1).toInt() : 0;
    int height = match.hasMatch() ? match.captured(2).toInt() : 0;
    if (width < 1 || height < 1 || width > maxPictureSide || height > maxPictureSide)
        return Error { "--size: expected WxH with sides of 1 to " + std::to_string(maxPictureSide) + " pixels, got "
            + text.toStdString() };
    options.size = QSize(width, height);
    return Ok {};
}

} // namespace

Result<RenderOptions> parseRenderOptions(const QStringList& arguments)
{
    RenderOptions options;
    for (int i = 0; i < arguments.size(); ++i) {
        QString argument = arguments[i];
        QString value;
        bool hasInlineValue = false;
        if (argument.startsWith("--") && argument.contains('=')) {
            value = argument.section('=', 1);
            argument = argument.section('=', 0, 0);
            hasInlineValue = true;
        }
        auto takeValue = [&]() -> Result<QString> {
            if (hasInlineValue)
                return value;
            if (i + 1 >= arguments.size())
                return Error { argument.toStdString() + " needs a value" };
            return arguments[++i];
        };

        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--trace") {
            options.trace = true;
        } else if (argument == "--frames") {
            SWF_TRY(QString text, takeValue());
            SWF_CHECK(parseFrames(text, options));
        } else if (argument == "--size") {
            SWF_TRY(QString text, takeValue());
            SWF_CHECK(parseSize(text, options));
        } else if (argument == "--scale-mode") {
            SWF_TRY(QString text, takeValue());
            if (text == "showall")
                options.scaleMode = ScaleMode::ShowAll;
            else if (text == "noborder")
                options.scaleMode = ScaleMode::NoBorder;
            else if (text == "exactfit")
                options.scaleMode = ScaleMode::ExactFit;
            else
                return Error { "--scale-mode: expected showall, noborder or exactfit, got " + text.toStdString() };
        } else if (argument == "--quality") {
            SWF_TRY(QString text, takeValue());
            if (text == "low")
                options.quality = Quality::Low;
            else if (text == "medium")
                options.quality = Quality::Medium;
            else if (text == "high")
                options.quality = Quality::High;
            else
                return Error { "--quality: expected low, medium or high, got " + text.toStdString() };
        } else if (argument == "--out") {
            SWF_TRY(options.out, takeValue());
            if (options.out.isEmpty())
                return Error { "--out needs a path" };
        } else if (argument == "--video") {
            SWF_TRY(options.video, takeValue());
            if (options.video.isEmpty())
                return Error { "--video needs a path" };
        } else if (argument == "--max-seconds") {
            SWF_TRY(QString text, takeValue());
            bool ok = false;
            double seconds = text.toDouble(&ok);
            if (!ok || !(seconds > 0) || seconds > 86400)
                return Error { "--max-seconds: expected seconds above 0 and up to 86400, got " + text.toStdString() };
            options.maxSeconds = seconds;
        } else if (argument.startsWith("-") && argument != "-") {
            return Error { "unknown option " + argument.toStdString() };
        } else if (options.moviePath.isEmpty()) {
            options.moviePath = argument;
        } else {
            return Error { "more than one movie given: " + argument.toStdString() };
        }
    }
    if (!options.help && options.moviePath.isEmpty())
        return Error { "no movie given" };
    if (options.maxSeconds && options.video.isEmpty())
        return Error { "--max-seconds applies to --video only" };
    return options;
}

} // namespace swf
