#pragma once

#include "player/movie/MovieEnvironment.h"
#include "player/movie/MovieInfo.h"

#include <QByteArray>
#include <QString>

namespace vantor {

// Recognises the movie at path and, on success, replaces currentMovie.
// Returns the empty string on success, otherwise an error text; currentMovie
// keeps its previous values on every failure.
QString ReadHeader(const MovieEnvironment& env, const QString& path, MovieInfo& currentMovie);

// Sets Width and Height from the frame-size rectangle at the start of window
// (the bytes from file offset 8 on). A field that the window does not wholly
// hold counts as 0.
void ParseRect(const QByteArray& window, MovieInfo& info);

} // namespace vantor
