#pragma once

// The descriptions the component layer gives its callers' logs. They begin
// with the words of the Windows message a user of the original would have
// seen, then say what exactly went wrong.

#include <QString>

namespace platform {

inline QString cannotCreateObjectText(const QString& progId, const QString& reason)
{
    return QStringLiteral("ActiveX component can't create object (%1: %2)").arg(progId, reason);
}

inline QString fileNotFoundText(const QString& path)
{
    return QStringLiteral("File not found: %1").arg(path);
}

inline QString moduleNotLoadedText(const QString& path, const QString& reason)
{
    return QStringLiteral("The module \"%1\" failed to load: %2").arg(path, reason);
}

inline QString missingEntryPointText(const char* entryPoint, const QString& library)
{
    return QStringLiteral("Can't find DLL entry point %1 in %2").arg(QString::fromLatin1(entryPoint), library);
}

inline QString serverFailedText(const char* entryPoint, const QString& library, long code)
{
    return QStringLiteral("%1 in %2 failed. Return code was: %3")
        .arg(QString::fromLatin1(entryPoint), library, QString::number(code));
}

} // namespace platform
