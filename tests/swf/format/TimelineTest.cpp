#include "ReadHelpers.h"

namespace swf::test {
namespace {

using swfbuilder::ActionBuilder;
using swfbuilder::MovieBuilder;
using swfbuilder::ShapeBuilder;
using swfbuilder::SpriteBuilder;

TEST(Timeline, ShowFrameEndsFramesAndLabelsNameThem)
{
    MovieBuilder builder;
    builder.defineShape(1, ShapeBuilder::filledRectangle(0, 0, 1, 1, { 0, 0, 0 }));
    builder.label("intro").place(1, 1).showFrame();
    builder.showFrame(); // an empty frame
    builder.label("Loop").doAction(ActionBuilder().stop()).showFrame();
    Movie movie = readOk(builder.build());
    ASSERT_EQ(movie.timeline.frames.size(), 3u);
    EXPECT_EQ(movie.timeline.frames[0].label, "intro");
    EXPECT_EQ(movie.timeline.frames[0].tags.size(), 1u);
    EXPECT_TRUE(movie.timeline.frames[1].tags.empty());
    EXPECT_FALSE(movie.timeline.frames[1].label);
    EXPECT_EQ(movie.timeline.frames[2].label, "Loop");
    EXPECT_EQ(movie.timeline.labels, (std::map<std::string, uint32_t> { { "intro", 0 }, { "Loop", 2 } }));

    const ControlTag tag = movie.timeline.frames[2].tags.at(0);
    const auto& action = std::get<DoAction>(tag);
    ASSERT_TRUE(action.actions);
    EXPECT_EQ(*action.actions, (std::vector<uint8_t> { 0x07, 0x00 }));
}

TEST(Timeline, RepeatedLabelsKeepTheFirstFrame)
{
    MovieBuilder builder;
    builder.label("a").label("b").showFrame();
    builder.label("a").showFrame();
    Movie movie = readOk(builder.build());
    ASSERT_EQ(movie.timeline.frames.size(), 2u);
    EXPECT_EQ(movie.timeline.frames[0].label, "b");
    EXPECT_EQ(movie.timeline.labels, (std::map<std::string, uint32_t> { { "a", 0 }, { "b", 0 } }));
}

TEST(Timeline, TagsAfterTheLastShowFrame)
{
    // With an End tag, tags that no ShowFrame closed never show; a movie
    // without any frame still gets one empty frame.
    MovieBuilder dangling;
    dangling.autoShowFrame(false).remove(1).showFrame().label("never").remove(2);
    Movie movie = readOk(dangling.build());
    EXPECT_EQ(movie.timeline.frames.size(), 1u);
    EXPECT_TRUE(movie.timeline.labels.find("never") == movie.timeline.labels.end());
    EXPECT_FALSE(movie.truncatedBecause);

    MovieBuilder empty;
    empty.autoShowFrame(false);
    Movie emptyMovie = readOk(empty.build());
    ASSERT_EQ(emptyMovie.timeline.frames.size(), 1u);
    EXPECT_TRUE(emptyMovie.timeline.frames[0].tags.empty());

    MovieBuilder onlyTags;
    onlyTags.autoShowFrame(false).remove(5);
    Movie onlyTagsMovie = readOk(onlyTags.build());
    ASSERT_EQ(onlyTagsMovie.timeline.frames.size(), 1u);
    EXPECT_EQ(onlyTagsMovie.timeline.frames[0].tags.size(), 1u);
}

TEST(Timeline, SpritesHaveTheirOwnFramesAndSkipDefinitions)
{
    SpriteBuilder sprite;
    sprite.label("start").place(1, 1).showFrame();
    // Definitions and movie-level tags are not legal inside a sprite.
    sprite.rawTag(swfbuilder::tag::DefineShape, ShapeBuilder::filledRectangle(0, 0, 1, 1, { 0, 0, 0 }).tagBody(9));
    sprite.rawTag(swfbuilder::tag::SetBackgroundColor, { 1, 2, 3 });
    sprite.remove(1).doAction(ActionBuilder().play()).showFrame();
    sprite.frameCount(5);

    MovieBuilder builder;
    builder.defineShape(1, ShapeBuilder::filledRectangle(0, 0, 1, 1, { 0, 0, 0 }));
    builder.defineSprite(2, sprite).place(2, 1).showFrame();
    Movie movie = readOk(builder.build());
    EXPECT_TRUE(movie.tagErrors.empty());
    EXPECT_FALSE(shapeOf(movie, 9));
    EXPECT_FALSE(movie.backgroundColor);
    auto definition = spriteOf(movie, 2);
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->id, 2);
    EXPECT_EQ(definition->declaredFrameCount, 5);
    ASSERT_EQ(definition->timeline.frames.size(), 2u);
    EXPECT_EQ(definition->timeline.labels.at("start"), 0u);
    EXPECT_EQ(definition->timeline.frames[0].tags.size(), 1u);
    ASSERT_EQ(definition->timeline.frames[1].tags.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<RemoveObject>(definition->timeline.frames[1].tags.at(0)));
    EXPECT_TRUE(std::holds_alternative<DoAction>(definition->timeline.frames[1].tags.at(1)));
    // The sprite's tags stay out of the main timeline.
    ASSERT_EQ(movie.timeline.frames.size(), 1u);
    EXPECT_EQ(movie.timeline.frames[0].tags.size(), 1u);
}

TEST(Timeline, DamagedSpriteKeepsItsFirstFrames)
{
    SpriteBuilder sprite;
    sprite.place(1, 1).showFrame().place(1, 2).showFrame();
    std::vector<uint8_t> body = sprite.tagBody(4);
    // Make the second PlaceObject2 claim more bytes than the sprite holds:
    // its short header sits after id, frame count, the first place and
    // ShowFrame.
    const size_t secondPlace = 4 + (2 + 5) + 2;
    body[secondPlace] = static_cast<uint8_t>((body[secondPlace] & 0xC0) | 0x3E);
    MovieBuilder builder;
    builder.rawTag(swfbuilder::tag::DefineSprite, body).showFrame();
    Movie movie = readOk(builder.build());
    auto definition = spriteOf(movie, 4);
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->timeline.frames.size(), 1u);
    ASSERT_EQ(movie.tagErrors.size(), 1u);
    EXPECT_EQ(movie.tagErrors[0].rfind("DefineSprite 4: PlaceObject2: tag runs past the end", 0), 0u)
        << movie.tagErrors[0];
    EXPECT_FALSE(movie.truncatedBecause);
}

TEST(Timeline, MovieLevelTags)
{
    MovieBuilder builder;
    swfbuilder::FileAttributeFlags flags;
    flags.hasMetadata = true;
    flags.useNetwork = true;
    builder.fileAttributes(flags).backgroundColor({ 10, 20, 30 });
    builder.metadata("<rdf:RDF/>").scriptLimits(1000, 60).protect("$1$hash");
    builder.rawTag(64, { 0, 0, 'x', 0 }); // EnableDebugger2
    builder.rawTag(82, { 1, 2, 3, 4, 5, 6 }); // DoABC, later versions only
    builder.rawTag(1000, { 9, 9, 9 }); // no such tag
    builder.showFrame();
    builder.rawTag(swfbuilder::tag::SetBackgroundColor, { 99, 99, 99 }).showFrame();
    Movie movie = readOk(builder.build());
    EXPECT_TRUE(movie.tagErrors.empty());
    EXPECT_TRUE(movie.fileAttributes.hasMetadata);
    EXPECT_TRUE(movie.fileAttributes.useNetwork);
    EXPECT_FALSE(movie.fileAttributes.actionScript3);
    EXPECT_FALSE(movie.fileAttributes.useDirectBlit);
    EXPECT_FALSE(movie.fileAttributes.useGpu);
    EXPECT_EQ(movie.backgroundColor, (Rgba { 10, 20, 30, 255 }));
    EXPECT_EQ(movie.metadata, "<rdf:RDF/>");
    ASSERT_TRUE(movie.scriptLimits);
    EXPECT_EQ(movie.scriptLimits->maxRecursionDepth, 1000);
    EXPECT_EQ(movie.scriptLimits->scriptTimeoutSeconds, 60);
    EXPECT_TRUE(movie.isProtected);
    ASSERT_EQ(movie.timeline.frames.size(), 2u);
    // Each SetBackgroundColor also acts in its frame.
    ASSERT_EQ(movie.timeline.frames[1].tags.size(), 1u);
    EXPECT_EQ(std::get<SetBackgroundColor>(movie.timeline.frames[1].tags.at(0)).color, (Rgba { 99, 99, 99, 255 }));
}

TEST(Timeline, FileAttributesFlagBits)
{
    swfbuilder::FileAttributeFlags flags;
    flags.useDirectBlit = true;
    flags.useGpu = true;
    flags.actionScript3 = true;
    MovieBuilder builder;
    builder.fileAttributes(flags);
    Movie movie = readOk(builder.build());
    EXPECT_TRUE(movie.fileAttributes.useDirectBlit);
    EXPECT_TRUE(movie.fileAttributes.useGpu);
    EXPECT_TRUE(movie.fileAttributes.actionScript3);
    EXPECT_FALSE(movie.fileAttributes.hasMetadata);
    EXPECT_FALSE(movie.fileAttributes.useNetwork);
    EXPECT_FALSE(movie.isProtected);
    EXPECT_FALSE(movie.scriptLimits);
}

TEST(Timeline, LongTagHeadersAreRead)
{
    MovieBuilder builder;
    builder.rawTag(swfbuilder::tag::RemoveObject2, { 7, 0 }, true).showFrame();
    Movie movie = readOk(builder.build());
    ASSERT_EQ(movie.timeline.frames.at(0).tags.size(), 1u);
    EXPECT_EQ(std::get<RemoveObject>(movie.timeline.frames[0].tags.at(0)).depth, 7);
}

} // namespace
} // namespace swf::test
