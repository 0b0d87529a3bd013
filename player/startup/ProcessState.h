#pragma once

#include "player/movie/MovieInfo.h"

#include <QString>

#include <cstdint>

namespace vantor {

// The process-wide state of the player, set at start-up and kept until exit.
extern QString AppDir; // the program's folder, ending in exactly one "/"
extern QString BackupDir; // AppDir + "Backup/"
extern MovieInfo CurrentMovie; // replaced only when a movie is recognised
extern int32_t MessageBoxResult; // the button chosen in the last message box

} // namespace vantor
