// Converts a movie with the player's own routines as the installed player
// would run them from PROGRAM_DIR: the work folders are chosen for that
// folder as at start-up, the movie is recognised, then converted to its other
// form. The player offers no conversion on its command line, so the
// installed-program test runs this beside it.
//     convert_installed PROGRAM_DIR MOVIE.swf
// Prints the folder the backup copy went to; exits non-zero when the movie
// is not recognised or the conversion fails.
#include "player/base/ProcessState.h"
#include "player/movie/CompressMovie.h"
#include "player/movie/DecompressMovie.h"
#include "player/movie/MovieEnvironment.h"
#include "player/movie/ReadHeader.h"
#include "player/startup/WorkFolders.h"
#include "platform/SystemMessageBox.h"
#include "platform/linux/LinuxServices.h"

#include <QApplication>

#include <cstdio>

namespace {

// A failure box has nobody to close it here: its text goes to standard error.
class PrintedBoxes final : public platform::MessageBoxService {
public:
    int showExclamation(QWidget*, const QString& text, const QString& title) override
    {
        std::fprintf(stderr, "%s: %s\n", title.toLocal8Bit().constData(), text.toLocal8Bit().constData());
        return platform::IDOK;
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: convert_installed PROGRAM_DIR MOVIE.swf\n");
        return 1;
    }
    QApplication app(argc, argv);
    vantor::ProcessState state;
    state.AppDir = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    state.BackupDir = vantor::ChooseBackupDir(state.AppDir);
    PrintedBoxes boxes;
    platform::SystemLibraries libraries;
    const vantor::MovieEnvironment env { boxes, libraries, state.BackupDir, {} };
    const QString movie = QString::fromLocal8Bit(argv[2]);
    if (const QString error = vantor::ReadHeader(env, movie, state.CurrentMovie); !error.isEmpty()) {
        std::fprintf(stderr, "convert_installed: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    const QString converted = state.CurrentMovie.Compressed ? vantor::DecompressMovie(env, state.CurrentMovie, false)
                                                            : vantor::CompressMovie(env, state.CurrentMovie, 9);
    if (converted.isEmpty()) {
        std::fprintf(stderr, "convert_installed: the conversion of %s failed\n", argv[2]);
        return 1;
    }
    std::printf("%s\n", state.BackupDir.toLocal8Bit().constData());
    return 0;
}
