#pragma once

#include "tools/swfbuilder/FontBuilder.h"

#include <QString>

#include <optional>

// An embedded font for a movie made from a font file at build time: the
// outlines, advances and metrics of the given characters, as DefineFont3
// (its 20480-unit EM keeps the outlines as fine as the file's). Empty when
// the file cannot be read. Needs a QGuiApplication.
std::optional<swfbuilder::FontBuilder> embeddedFont(const QString& fontFile, const QString& characters);
