// ExportAssets: the linkage names scripts attach symbols by.
#include "ReadHelpers.h"

using namespace swf;
using namespace swf::test;

TEST(ExportAssets, NamesTheirCharacters)
{
    swfbuilder::MovieBuilder builder;
    builder.exportAssets({ { 10, "Ball" }, { 11, "Paddle" } }).exportAssets({ { 12, "Ball" } }).showFrame();
    Movie movie = readOk(builder.build());
    EXPECT_EQ(movie.exports, (std::map<std::string, uint16_t> { { "Ball", 10 }, { "Paddle", 11 } }));
    EXPECT_TRUE(movie.tagErrors.empty());
}

TEST(ExportAssets, ACutListKeepsTheNamesBeforeTheCut)
{
    // Count 3, one whole entry, then an id with its name cut off.
    const std::vector<uint8_t> body = { 3, 0, 10, 0, 'B', 'a', 'l', 'l', 0, 11, 0, 'P', 'a' };
    swfbuilder::MovieBuilder builder;
    builder.rawTag(56, body).showFrame();
    Movie movie = readOk(builder.build());
    EXPECT_EQ(movie.exports, (std::map<std::string, uint16_t> { { "Ball", 10 } }));
    EXPECT_TRUE(hasErrorWith(movie, "ExportAssets: name past end of tag"));
}
