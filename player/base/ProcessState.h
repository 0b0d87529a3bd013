#pragma once

#include "player/movie/MovieInfo.h"

#include <QString>

#include <cstdint>

namespace vantor {

// The player's process state, set at start-up and kept until exit. The root
// owns it; each part gets the values it reads or writes handed in.
struct ProcessState {
    QString AppDir; // the program's folder, ending in exactly one "/"
    QString BackupDir; // AppDir + "Backup/", or the user's own when that is not writable
    MovieInfo CurrentMovie; // replaced only when a movie is recognised
    int32_t MessageBoxResult = 0; // the button chosen in the last message box
};

} // namespace vantor
