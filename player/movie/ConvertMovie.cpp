#include "player/movie/ConvertMovie.h"

#include "platform/SystemMessageBox.h"
#include "platform/VersionInfo.h"
#include "player/movie/CompressMovie.h"
#include "player/movie/DecompressMovie.h"
#include "player/startup/ProcessState.h"
#include "player/window/frmPlayer.h"

namespace vantor {

namespace {

constexpr int32_t CompressionLevel = 9;

void showFailure(const QString& text)
{
    platform::MessageBoxExclamation(existingPlayerWindow(), text, platform::programVersion().productName);
}

} // namespace

void mnuCompress_Click()
{
    if (CurrentMovie.Compressed) {
        if (DecompressMovie(CurrentMovie, false).isEmpty())
            showFailure(QStringLiteral("Ошибка при распаковке файла."));
    } else if (CompressMovie(CurrentMovie, CompressionLevel).isEmpty()) {
        showFailure(QStringLiteral("Ошибка при сжатии файла."));
    }
}

} // namespace vantor
