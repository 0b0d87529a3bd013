#include "ReadHelpers.h"

#include <vector>

namespace swf::test {
namespace {

using swfbuilder::MovieBuilder;
using swfbuilder::ShapeBuilder;

// Shape `id`'s rectangle: its place tells shapes apart.
ShapeBuilder rectangleFor(int id, int width = 10)
{
    return ShapeBuilder::filledRectangle(id % 97, id / 97, width, 10, { 1, 2, 3 });
}

Rect boundsFor(int id, int width = 10)
{
    return { (id % 97) * 20, (id % 97 + width) * 20, (id / 97) * 20, (id / 97 + 10) * 20 };
}

// Shapes share blocks of room: ids at both ends, more shapes than one block
// holds, and a redefinition (whose first definition wins) must each find
// their own shape, and keep it after the movie is gone.
TEST(ShapeArena, ShapesKeepTheirOwnDefinitionsAndOutliveTheirMovie)
{
    std::vector<int> ids { 0, 65535 };
    for (int id = 1; id <= 600; ++id)
        ids.push_back(id);
    MovieBuilder builder;
    for (int id : ids)
        builder.defineShape(uint16_t(id), rectangleFor(id));
    builder.defineShape(5, rectangleFor(5, 40)); // ignored: 5 is taken
    builder.showFrame();

    std::vector<std::shared_ptr<const ShapeDefinition>> shapes;
    {
        const Movie movie = readOk(builder.build());
        EXPECT_TRUE(movie.tagErrors.empty());
        for (int id : ids) {
            shapes.push_back(shapeOf(movie, uint16_t(id)));
            ASSERT_TRUE(shapes.back()) << id;
        }
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE("shape " + std::to_string(ids[i]));
        const ShapeDefinition& shape = *shapes[i];
        EXPECT_EQ(shape.id, ids[i]);
        EXPECT_EQ(shape.bounds, boundsFor(ids[i]));
        // The records are read from the movie's bytes, which the shape keeps.
        const std::vector<ShapeStyleGroup> groups = ShapeRecords(shape).groups();
        ASSERT_EQ(groups.size(), 1u);
        ASSERT_EQ(groups[0].edges.size(), 4u);
        EXPECT_EQ(groups[0].edges[0].toX, boundsFor(ids[i]).xMax);
        EXPECT_EQ(groups[0].edges[1].toY, boundsFor(ids[i]).yMax);
    }
}

TEST(ShapeArena, MovieWithoutShapesHasNone)
{
    MovieBuilder builder;
    builder.place(1, 1).showFrame();
    const Movie movie = readOk(builder.build());
    EXPECT_TRUE(movie.dictionary.empty());
    EXPECT_FALSE(shapeOf(movie, 1));
    ASSERT_EQ(movie.timeline.frames.size(), 1u);
    EXPECT_EQ(movie.timeline.frames[0].tags.size(), 1u);
}

} // namespace
} // namespace swf::test
