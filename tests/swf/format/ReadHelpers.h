#pragma once

#include "swf/format/MovieReader.h"
#include "tools/swfbuilder/SwfBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <variant>

namespace swf::test {

// Reads bytes that must form a movie; a failure names the reader's error.
inline Movie readOk(const std::vector<uint8_t>& bytes)
{
    Result<Movie> movie = readMovie(bytes);
    EXPECT_TRUE(movie.ok()) << (movie.ok() ? "" : movie.error().message);
    return movie.ok() ? std::move(movie).value() : Movie {};
}

inline std::shared_ptr<const ShapeDefinition> shapeOf(const Movie& movie, uint16_t id)
{
    auto it = movie.dictionary.find(id);
    if (it == movie.dictionary.end())
        return nullptr;
    auto shape = std::get_if<std::shared_ptr<const ShapeDefinition>>(&it->second);
    return shape ? *shape : nullptr;
}

inline std::shared_ptr<const SpriteDefinition> spriteOf(const Movie& movie, uint16_t id)
{
    auto it = movie.dictionary.find(id);
    if (it == movie.dictionary.end())
        return nullptr;
    auto sprite = std::get_if<std::shared_ptr<const SpriteDefinition>>(&it->second);
    return sprite ? *sprite : nullptr;
}

// A movie holding one shape with id 1 and nothing else.
inline std::shared_ptr<const ShapeDefinition> readShape(const swfbuilder::ShapeBuilder& shape, Movie* movieOut = nullptr)
{
    swfbuilder::MovieBuilder builder;
    builder.defineShape(1, shape);
    Movie movie = readOk(builder.build());
    auto result = shapeOf(movie, 1);
    if (movieOut)
        *movieOut = std::move(movie);
    return result;
}

} // namespace swf::test
