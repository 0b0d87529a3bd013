/*
 * Tests the wrappers that load zlib through the player's services and then compress or decompress
 * byte arrays with it. Each case sets m_services.libraries.handler to decide what a load returns:
 * either a platform error, or a fake library whose symbol table holds only the chosen entry
 * points, each pointing at the linked zlib's own function. m_services.libraries.loaded records
 * every library name asked for, and m_services.messageBox.shown collects any error box.
 * CompressData and DecompressData are judged against direct calls to compress2 and uncompress on
 * the same input, so their codes and bytes must match zlib exactly.
 */
#include "platform/ErrorCodes.h"
#include "player/movie/CompressData.h"
#include "player/movie/DecompressData.h"
#include "player/movie/ZlibLibrary.h"
#include "tests/player/support/PlayerFixture.h"

#include <zlib.h>

#include <functional>
#include <memory>
#include <random>

using namespace vantor;

namespace {

using LoadResult = platform::Result<std::unique_ptr<platform::LoadedLibrary>>;

// A stand-in for zLib.DLL with the entry points named, the real ones behind
// them.
std::function<LoadResult(const QString&)> libraryWith(std::initializer_list<const char*> names)
{
    // The names are copied into a vector the lambda owns, because the initializer_list's backing
    // array does not outlive this call.
    std::vector<std::string> kept(names.begin(), names.end());
    return [kept](const QString&) -> LoadResult {
        // real.at throws std::out_of_range for any other name, so only these four entry points can
        // be put in a fake library.
        const std::map<std::string, void*> real {
            { "inflateInit_", reinterpret_cast<void*>(&inflateInit_) },
            { "inflate", reinterpret_cast<void*>(&inflate) },
            { "inflateEnd", reinterpret_cast<void*>(&inflateEnd) },
            { "compress2", reinterpret_cast<void*>(&compress2) },
        };
        // A fresh library is built on every load, so no case sees symbols left by another.
        auto library = std::make_unique<platform::test::FakeLibrary>();
        for (const std::string& name : kept)
            library->symbols[name] = real.at(name);
        return std::unique_ptr<platform::LoadedLibrary>(std::move(library));
    };
}

// Every load attempt fails with this number and reason, whatever name is asked for.
std::function<LoadResult(const QString&)> failingWith(long number, const QString& reason)
{
    return [=](const QString&) -> LoadResult { return platform::Error { number, reason }; };
}

// The reference output: compressBound gives the worst-case size, compress2 writes the real length
// back through size, and the resize trims the array to it.
QByteArray deflated(const QByteArray& bytes, int level)
{
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    QByteArray stream(static_cast<qsizetype>(size), '\0');
    compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(bytes.constData()),
        static_cast<uLong>(bytes.size()), level);
    stream.resize(static_cast<qsizetype>(size));
    return stream;
}

QByteArray noise(qsizetype size)
{
    // The fixed seed makes every call with the same size give the same bytes; values 0 to 15 keep
    // the data compressible, yet varied enough that levels 1 and 9 give different streams (checked
    // at the end of the level test).
    std::mt19937 random(3);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() % 16); // compressible, not trivially
    return bytes;
}

class ZlibWrappersTest : public test::PlayerFixture { };

} // namespace

// The cases show which entry points each use looks up: Inflate never asks for compress2 ("no
// inflateEnd" lacks it and still names only inflateEnd), and Compress needs compress2 alone.
TEST_F(ZlibWrappersTest, EachWayOfNotLoadingHasTheRunTimesNumber)
{
    const QString notThere = QStringLiteral("LoadLibrary: zLib.DLL is not in the folders");
    const QString refused = QStringLiteral("LoadLibrary: /sys/ZLIB.dll: wrong ELF class: ELFCLASS32");
    const struct {
        const char* what;
        ZlibLibrary::Use use;
        std::function<LoadResult(const QString&)> load;
        long number; // 0: it loads
        QString description;
    } cases[] = {
        { "no such file", ZlibLibrary::Use::Inflate, failingWith(platform::ERROR_MOD_NOT_FOUND, notThere), 53,
            QStringLiteral("File not found: zLib.DLL") },
        // The loader's reason, not "file not found", for a file that is there.
        { "there but refused", ZlibLibrary::Use::Compress, failingWith(platform::ERROR_BAD_EXE_FORMAT, refused), 48,
            QStringLiteral("Error in loading DLL: ") + refused },
        { "no inflate", ZlibLibrary::Use::Inflate, libraryWith({ "inflateInit_", "inflateEnd", "compress2" }), 453,
            QStringLiteral("Can't find DLL entry point inflate in zLib.DLL") },
        { "no inflateEnd", ZlibLibrary::Use::Inflate, libraryWith({ "inflateInit_", "inflate" }), 453,
            QStringLiteral("Can't find DLL entry point inflateEnd in zLib.DLL") },
        { "no compress2", ZlibLibrary::Use::Compress, libraryWith({ "inflateInit_", "inflate", "inflateEnd" }), 453,
            QStringLiteral("Can't find DLL entry point compress2 in zLib.DLL") },
        // Each use asks only for its own entry points.
        { "inflate alone", ZlibLibrary::Use::Inflate, libraryWith({ "inflateInit_", "inflate", "inflateEnd" }), 0, {} },
        { "compress2 alone", ZlibLibrary::Use::Compress, libraryWith({ "compress2" }), 0, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_services.libraries.handler = c.load;
        // Cleared on each pass, so the check below sees only this case's request: exactly one load
        // of "zLib.DLL", whether it succeeds or fails.
        m_services.libraries.loaded.clear();
        const auto zlib = ZlibLibrary::load(m_services.libraries, c.use);
        EXPECT_EQ(m_services.libraries.loaded, QStringList { QStringLiteral("zLib.DLL") });
        if (c.number == 0) {
            ASSERT_TRUE(zlib.ok()) << zlib.error().description.toStdString();
            // The pointer must be the very symbol the fake library handed out, which is the linked
            // zlib function itself.
            if (c.use == ZlibLibrary::Use::Compress)
                EXPECT_EQ(zlib->compress2, &compress2);
            else
                EXPECT_EQ(zlib->inflate, &inflate);
            continue;
        }
        ASSERT_FALSE(zlib.ok());
        EXPECT_EQ(zlib.error().number, c.number);
        EXPECT_EQ(zlib.error().description, c.description);
    }
}

// With a load error of ERROR_BAD_EXE_FORMAT, both wrappers return false, set code to 48 and leave
// the destination as it was. Each shows exactly one box, whose text and title both carry "Error in
// loading DLL: " followed by the loader's reason.
TEST_F(ZlibWrappersTest, AWrapperThatCannotLoadZlibShowsItsBoxAndLeavesTheNumber)
{
    const QString reason = QStringLiteral("LoadLibrary: /sys/zlib.dll: file too short");
    m_services.libraries.handler = failingWith(platform::ERROR_BAD_EXE_FORMAT, reason);
    const QString description = QStringLiteral("Error in loading DLL: ") + reason;
    const QByteArray untouched("untouched");
    // A valid, non-empty deflate stream, so any failure comes from loading; an empty source would
    // skip the load altogether.
    const QByteArray source = deflated(QByteArray("movie body"), 9);

    for (const bool compressing : { false, true }) {
        SCOPED_TRACE(compressing ? "CompressData" : "DecompressData");
        m_services.messageBox.shown.clear();
        QByteArray destination = untouched;
        int32_t code = 0;
        // DecompressData's last argument is the destination's capacity; CompressData takes the
        // level before the code.
        const bool done = compressing ? CompressData(environment(), source, destination, 9, code)
                                      : DecompressData(environment(), source, destination, code, 100);
        EXPECT_FALSE(done);
        EXPECT_EQ(code, 48);
        EXPECT_EQ(destination, untouched);
        ASSERT_EQ(m_services.messageBox.shown.size(), 1u);
        EXPECT_EQ(m_services.messageBox.shown[0].text,
            QStringLiteral("Vantor caused the following error :\r\rError Number = 48\rError Description = ") + description);
        EXPECT_EQ(m_services.messageBox.shown[0].title, QStringLiteral("  Error  -  ") + description);
    }
}

// For each source and capacity, DecompressData must return uncompress's code, succeed only on
// Z_OK, and replace the destination only then.
TEST_F(ZlibWrappersTest, DecompressDataReturnsWhatUncompressWould)
{
    const QByteArray body = noise(5000);
    const QByteArray stream = deflated(body, 9);
    QByteArray corrupt = stream;
    // Byte 2 is the first byte after the two-byte zlib header, so the header still parses and the
    // damage lands in the deflate data.
    corrupt[2] = static_cast<char>(corrupt[2] ^ 0x5A);
    const struct {
        const char* what;
        QByteArray source;
        int64_t capacity;
    } cases[] = {
        { "exact room", stream, body.size() },
        { "more room than needed", stream, body.size() + 100 },
        { "one byte short", stream, body.size() - 1 },
        { "corrupt", corrupt, body.size() },
        { "truncated", stream.left(stream.size() / 2), body.size() },
        { "no zlib header", QByteArray(40, 'x'), body.size() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The expectation is computed with the same capacity, so in the "one byte short" case
        // uncompress gives Z_BUF_ERROR and the wrapper must report that same code.
        QByteArray expected(static_cast<qsizetype>(c.capacity), '\0');
        auto expectedSize = static_cast<uLongf>(c.capacity);
        const int expectedCode = uncompress(reinterpret_cast<Bytef*>(expected.data()), &expectedSize,
            reinterpret_cast<const Bytef*>(c.source.constData()), static_cast<uLong>(c.source.size()));
        expected.resize(static_cast<qsizetype>(expectedSize));

        QByteArray destination("before");
        // -99 is not a zlib code, so a wrapper that never writes code fails the check.
        int32_t code = -99;
        const bool done = DecompressData(environment(), c.source, destination, code, c.capacity);
        EXPECT_EQ(code, expectedCode);
        EXPECT_EQ(done, expectedCode == Z_OK);
        EXPECT_EQ(destination, done ? expected : QByteArray("before"));
    }
    // Decoding errors, unlike load errors, show no box.
    EXPECT_TRUE(m_services.messageBox.shown.empty());
}

// Level 0 stores the data without compressing it, while 1 and 9 compress. At each level the output
// must equal compress2's bytes at that level.
TEST_F(ZlibWrappersTest, CompressDataGivesCompress2sBytesAtTheLevelAsked)
{
    const QByteArray body = noise(20000);
    for (const int level : { 0, 1, 9 }) {
        SCOPED_TRACE(level);
        QByteArray destination;
        int32_t code = -99;
        EXPECT_TRUE(CompressData(environment(), body, destination, level, code));
        EXPECT_EQ(code, Z_OK);
        EXPECT_EQ(destination, deflated(body, level));
    }
    // This guards against a wrapper that ignores the level, which would otherwise pass if the
    // streams were alike.
    EXPECT_NE(deflated(body, 1), deflated(body, 9)); // the levels are told apart
}

TEST_F(ZlibWrappersTest, AnEmptySourceSucceedsWithoutTouchingTheDestinationOrZlib)
{
    // The loader is set to fail so that any load attempt would show up. An empty source must still
    // return true with Z_OK, leave the destination as it was, never ask for zLib.DLL and show no
    // box.
    m_services.libraries.handler = failingWith(platform::ERROR_MOD_NOT_FOUND, QStringLiteral("not there"));
    for (const bool compressing : { false, true }) {
        SCOPED_TRACE(compressing ? "CompressData" : "DecompressData");
        QByteArray destination("kept");
        int32_t code = -99;
        EXPECT_TRUE(compressing ? CompressData(environment(), QByteArray(), destination, 9, code)
                                : DecompressData(environment(), QByteArray(), destination, code, 10));
        EXPECT_EQ(code, Z_OK);
        EXPECT_EQ(destination, QByteArray("kept"));
    }
    EXPECT_TRUE(m_services.libraries.loaded.isEmpty());
    EXPECT_TRUE(m_services.messageBox.shown.empty());
}
