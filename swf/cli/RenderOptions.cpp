#include "swf/cli/RenderOptions.h"

#include "swf/control/KeyCodes.h"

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
        "  --click X,Y@N    after N ticks, the mouse moves to stage pixel (X, Y) and\n"
        "                   clicks the left button there\n"
        "  --move X,Y@N     after N ticks, the mouse moves to (X, Y)\n"
        "  --key NAME@N     after N ticks, the key is pressed and released: Left, Right,\n"
        "                   Up, Down, Space, Enter, Escape, A-Z or 0-9\n"
        "                   (these three may repeat; events of one tick happen in the\n"
        "                   order given, before that tick's picture)\n"
        "  --audio OUT.wav  also write the movie's sound over the ticks rendered (0 to\n"
        "                   the last --frames tick, one frame period each) as a\n"
        "                   44,100 Hz 16-bit stereo WAV file\n"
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

// The N of "...@N".
Result<std::pair<QString, int>> splitTick(const QString& text, const QString& option)
{
    int at = text.lastIndexOf('@');
    bool ok = false;
    int tick = at < 0 ? -1 : text.mid(at + 1).toInt(&ok);
    if (!ok || tick < 0)
        return Error { option.toStdString() + ": expected ...@N with a tick number N, got " + text.toStdString() };
    return std::pair<QString, int> { text.left(at), tick };
}

Result<ScriptedInput> parseMouse(const QString& text, const QString& option, bool click)
{
    SWF_TRY(auto split, splitTick(text, option));
    static const QRegularExpression pattern(QStringLiteral("^(-?\\d+(?:\\.\\d+)?),(-?\\d+(?:\\.\\d+)?)$"));
    auto match = pattern.match(split.first);
    if (!match.hasMatch())
        return Error { option.toStdString() + ": expected X,Y@N in stage pixels, got " + text.toStdString() };
    ScriptedInput input;
    input.tick = split.second;
    input.events.push_back(MouseMoved { match.captured(1).toDouble(), match.captured(2).toDouble() });
    if (click) {
        input.events.push_back(MousePressed {});
        input.events.push_back(MouseReleased {});
    }
    return input;
}

Result<ScriptedInput> parseKey(const QString& text)
{
    SWF_TRY(auto split, splitTick(text, QStringLiteral("--key")));
    auto key = keyNamed(split.first);
    if (!key)
        return Error { "--key: expected Left, Right, Up, Down, Space, Enter, Escape, A-Z or 0-9, got "
            + split.first.toStdString() };
    ScriptedInput input;
    input.tick = split.second;
    input.events.push_back(KeyPressed { key->code, key->ascii });
    input.events.push_back(KeyReleased { key->code, key->ascii });
    return input;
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
        } else if (argument == "--click" || argument == "--move") {
            SWF_TRY(QString text, takeValue());
            SWF_TRY(ScriptedInput input, parseMouse(text, argument, argument == "--click"));
            options.inputs.push_back(std::move(input));
        } else if (argument == "--key") {
            SWF_TRY(QString text, takeValue());
            SWF_TRY(ScriptedInput input, parseKey(text));
            options.inputs.push_back(std::move(input));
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
        } else if (argument == "--audio") {
            SWF_TRY(options.audioOut, takeValue());
            if (options.audioOut.isEmpty())
                return Error { "--audio needs a path" };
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
    for (const ScriptedInput& input : options.inputs) {
        if (input.tick > options.lastTick)
            return Error { "input at tick " + std::to_string(input.tick) + " comes after the last tick, "
                + std::to_string(options.lastTick) + " (see --frames)" };
    }
    if (options.maxSeconds && options.video.isEmpty())
        return Error { "--max-seconds applies to --video only" };
    return options;
}

} // namespace swf
