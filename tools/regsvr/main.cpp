// Registers a component library, or with /u unregisters it, as Windows'
// regsvr32 does:
//     regsvr [/u] [/s] library
// /s keeps it quiet. The exit codes are regsvr32's: 0 on success, 1 for a
// bad command line, 3 when the library does not load, 4 when it lacks the
// entry point, 5 when the entry point reports a failure.
#include "platform/components/ComponentObjects.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

enum ExitCode : int {
    Succeeded = 0,
    BadArguments = 1,
    LoadFailed = 3,
    EntryPointMissing = 4,
    ServerFailed = 5,
};

struct Options {
    bool unregister = false;
    bool silent = false;
    QString library;
    bool valid = false; // one library and only known options
};

// Like regsvr32's, an option is "/" or "-" and a letter in either case.
Options parseArguments(const QStringList& arguments)
{
    Options options;
    bool unexpected = false;
    for (const QString& argument : arguments) {
        const bool isOption =
            argument.size() == 2 && (argument[0] == QLatin1Char('/') || argument[0] == QLatin1Char('-'));
        const QChar letter = isOption ? argument[1].toLower() : QChar();
        if (letter == QLatin1Char('u'))
            options.unregister = true;
        else if (letter == QLatin1Char('s'))
            options.silent = true;
        else if (!isOption && options.library.isEmpty())
            options.library = argument;
        else
            unexpected = true;
    }
    options.valid = !unexpected && !options.library.isEmpty();
    return options;
}

// The library records the path it was loaded from as its InprocServer32, so
// a file given relative to the current folder is loaded by its full path. A
// bare name that names no file here is left to LoadLibrary's search.
QString libraryPath(const QString& argument)
{
    const QFileInfo file(argument);
    if (file.exists() || argument.contains(QLatin1Char('/')))
        return file.absoluteFilePath();
    return argument;
}

int exitCodeFor(platform::RegisterFailure failure)
{
    switch (failure) {
    case platform::RegisterFailure::None:
        return Succeeded;
    case platform::RegisterFailure::Load:
        return LoadFailed;
    case platform::RegisterFailure::EntryPoint:
        return EntryPointMissing;
    case platform::RegisterFailure::Server:
        return ServerFailed;
    }
    return ServerFailed;
}

void print(std::FILE* stream, const QString& text)
{
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const Options options = parseArguments(application.arguments().mid(1));
    if (!options.valid) {
        if (!options.silent)
            print(stderr, QStringLiteral("Usage: regsvr [/u] [/s] library"));
        return BadArguments;
    }

    const QString path = libraryPath(options.library);
    const platform::RegisterResult result = platform::RegisterServer(path, options.unregister);
    if (!options.silent) {
        if (result.succeeded()) {
            const char* entryPoint =
                options.unregister ? platform::DllUnregisterServerName : platform::DllRegisterServerName;
            print(stdout, QStringLiteral("%1 in %2 succeeded.").arg(QString::fromLatin1(entryPoint), path));
        } else {
            print(stderr, result.error);
        }
    }
    return exitCodeFor(result.failure);
}
