#pragma once

#include "player/movie/MovieInfo.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace vantor {

// Recognises the movie at path and, on success, replaces CurrentMovie.
// Returns the empty string on success, otherwise an error text; CurrentMovie
// keeps its previous values on every failure.
QString ReadHeader(const QString& path);

// Sets Width and Height from the frame-size rectangle at the start of window
// (the bytes from file offset 8 on). A field that the window does not wholly
// hold counts as 0.
void ParseRect(const QByteArray& window, MovieInfo& info);

// 8 characters "0"/"1", most significant bit first.
QString ByteToBits(uint8_t value);

// The value of a string of "0"/"1" read as a base-2 number; "" gives 0.
int32_t BitsToLong(const QString& bits);

} // namespace vantor
