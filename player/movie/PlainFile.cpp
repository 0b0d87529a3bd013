#include "player/movie/PlainFile.h"

#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace vantor {

std::optional<int64_t> plainFileSize(const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).fileName().startsWith(QLatin1Char('.')))
        return std::nullopt;
    const std::filesystem::path file(path.toStdU16String());
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        return -1;
    return static_cast<int64_t>(size);
}

} // namespace vantor
