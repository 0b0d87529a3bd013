#pragma once

#include "platform/Result.h"

#include <QFileDevice>
#include <QString>

namespace vantor {

// A movie routine's failure with a file: numbered with the file's own error,
// described by what was being done, the file and the system's words.
inline platform::Error fileError(const QFileDevice& file, const QString& what)
{
    return { static_cast<long>(file.error()), QStringLiteral("%1 %2: %3").arg(what, file.fileName(), file.errorString()) };
}

} // namespace vantor
