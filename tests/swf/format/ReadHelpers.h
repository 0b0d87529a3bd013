#pragma once

#include "swf/format/MovieReader.h"
#include "swf/format/ShapeRecords.h"
#include "tools/swfbuilder/SwfBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <variant>

namespace swf::test {

// Reads bytes that must form a movie; a failure names the reader's error.
inline Movie readOk(const std::vector<uint8_t>& bytes)
{
    Result<Movie> movie = readMovie(bytes);
    EXPECT_TRUE(movie.ok()) << (movie.ok() ? "" : movie.error().message);
    return movie.ok() ? std::move(movie).value() : Movie {};
}

inline auto shapeOf(const Movie& movie, uint16_t id) { return characterOf<ShapeDefinition>(movie, id); }
// A shape of the movie with its records read, as the shape's users get
// them: the movie's own keeps only where its records lie.
inline std::shared_ptr<const ShapeDefinition> shapeWithRecordsOf(const Movie& movie, uint16_t id)
{
    auto kept = shapeOf(movie, id);
    if (!kept)
        return nullptr;
    auto shape = std::make_shared<ShapeDefinition>(*kept);
    shape->groups = ShapeRecords(*kept).groups();
    return shape;
}
inline auto spriteOf(const Movie& movie, uint16_t id) { return characterOf<SpriteDefinition>(movie, id); }
inline auto morphOf(const Movie& movie, uint16_t id) { return characterOf<MorphShapeDefinition>(movie, id); }
inline auto bitmapOf(const Movie& movie, uint16_t id) { return characterOf<BitmapDefinition>(movie, id); }
inline auto fontOf(const Movie& movie, uint16_t id) { return characterOf<FontDefinition>(movie, id); }
inline auto textOf(const Movie& movie, uint16_t id) { return characterOf<TextDefinition>(movie, id); }
inline auto editTextOf(const Movie& movie, uint16_t id) { return characterOf<EditTextDefinition>(movie, id); }

// Whether a tag error of the movie holds the text.
inline bool hasErrorWith(const Movie& movie, const std::string& text)
{
    return std::any_of(movie.tagErrors.begin(), movie.tagErrors.end(),
        [&](const std::string& error) { return error.find(text) != std::string::npos; });
}

// A movie holding one shape with id 1 and nothing else.
inline std::shared_ptr<const ShapeDefinition> readShape(const swfbuilder::ShapeBuilder& shape, Movie* movieOut = nullptr)
{
    swfbuilder::MovieBuilder builder;
    builder.defineShape(1, shape);
    Movie movie = readOk(builder.build());
    auto result = shapeWithRecordsOf(movie, 1);
    if (movieOut)
        *movieOut = std::move(movie);
    return result;
}

} // namespace swf::test
