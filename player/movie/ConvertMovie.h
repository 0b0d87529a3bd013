#pragma once

#include "player/movie/MovieEnvironment.h"
#include "player/movie/MovieInfo.h"

class QWidget;

namespace vantor {

// The menu command that converts the open movie's file between its forms:
// a compressed movie is decompressed, an uncompressed one compressed at level
// 9. A failure is shown in a message box over owner; the movie record (the
// process's CurrentMovie), the movie in the control and the menu item's
// caption are left as they are.
void mnuCompress_Click(const MovieEnvironment& env, const MovieInfo& movie, QWidget* owner);

} // namespace vantor
