#include "setup/SetupSteps.h"

#include "setup/FileInstall.h"
#include "setup/SetupFolders.h"
#include "setup/modReg.h"

namespace setup {

namespace {

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Logs the copy line of one library and copies it.
void copyLibrary(const SetupContext& context, const char* fileName)
{
    const QString name = QString::fromLatin1(fileName);
    const QString source = fileIn(context.sourceFolder, name);
    const QString destination = fileIn(context.systemFolder, name);
    context.log.Add2Log(QStringLiteral("Копирование файла ") + quoted(source) + QStringLiteral(" в ") + quoted(destination),
                        true);
    // Without a system folder the destination would be the root folder.
    const QString error = context.systemFolder.isEmpty() ? noSystemFolderText() : copyIntoPlace(source, destination);
    if (!error.isEmpty())
        context.log.Add2LogError(error);
}

} // namespace

void SetupZlib(const SetupContext& context)
{
    copyLibrary(context, ZlibLibraryName);
    context.letPaint();
}

void SetupPNG(const SetupContext& context)
{
    copyLibrary(context, PngLibraryName);
    context.letPaint();

    const QString library = fileIn(context.systemFolder, QString::fromLatin1(PngLibraryName));
    // The registration line has no closing quotation mark.
    context.log.Add2Log(QStringLiteral("Регистрация файла \"") + library, true);
    if (context.systemFolder.isEmpty()) {
        context.log.Add2LogError(noSystemFolderText());
        return;
    }
    const Registration registration = RegisterLibrary(library, true);
    if (!registration.error.isEmpty())
        context.log.Add2LogError(registration.error);
}

} // namespace setup
