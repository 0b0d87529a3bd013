/*
 * Defines the process-wide state; the strings start empty, MessageBoxResult at zero.
 */
#include "player/startup/ProcessState.h"

namespace vantor {

QString AppDir;
QString BackupDir;
MovieInfo CurrentMovie;
int32_t MessageBoxResult = 0;

} // namespace vantor
