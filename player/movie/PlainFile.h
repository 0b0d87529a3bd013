#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace vantor {

// The size of the plain file at path: a regular file (or a link to one) whose
// name does not start with a dot. Anything else - nothing at all, a folder,
// a device, a socket, a pipe, a hidden file - is no file. A plain file whose
// size cannot be read gives -1. Nothing is opened, so a pipe never blocks.
std::optional<int64_t> plainFileSize(const QString& path);

} // namespace vantor
