#include "player/movie/ConvertMovie.h"

#include "platform/SystemMessageBox.h"
#include "platform/VersionInfo.h"
#include "player/movie/CompressMovie.h"
#include "player/movie/DecompressMovie.h"

namespace vantor {

namespace {

constexpr int32_t CompressionLevel = 9;

void showFailure(const MovieEnvironment& env, QWidget* owner, const QString& text)
{
    platform::MessageBoxExclamation(env.boxes, owner, text, platform::programVersion().productName);
}

} // namespace

void mnuCompress_Click(const MovieEnvironment& env, const MovieInfo& movie, QWidget* owner)
{
    if (movie.Compressed) {
        if (DecompressMovie(env, movie, false).isEmpty())
            showFailure(env, owner, QStringLiteral("Ошибка при распаковке файла."));
    } else if (CompressMovie(env, movie, CompressionLevel).isEmpty()) {
        showFailure(env, owner, QStringLiteral("Ошибка при сжатии файла."));
    }
}

} // namespace vantor
