#pragma once

#include "platform/Result.h"
#include "player/movie/CreatedFile.h"

#include <QString>

namespace vantor {

// Copies the movie file at moviePath byte for byte into backupDir, named by
// MakeUniqueName(moviePath, tag, ".swf"); when a file of that name exists the
// number in the name is drawn again until the name is free, so a backup copy
// never replaces another file. The copy is written, not synced: the converted
// movie that follows it is. It stays only when the caller keeps it; a failed
// copy leaves nothing behind.
platform::Result<CreatedFile> MakeBackupCopy(const QString& backupDir, const QString& moviePath, const QString& tag);

// Creates an empty file in folder under name, or, when that name is taken,
// under the same name with the hexadecimal number between its last "_" and
// its extension drawn again. Returns the name created, or the empty string
// when the folder refuses new files or no free name turned up.
QString reserveUniqueName(const QString& folder, const QString& name);

} // namespace vantor
