// Writes the fuzz targets' seed movies into a folder, one NAME.swf per entry
// of the seed table, authored with the SWF builder at build time so that the
// seeds follow what the builder can write:
//     make-fuzz-seeds OUTPUT-FOLDER
// A seed the movie reader rejects would only seed the reader's error paths,
// so the tool fails on one, naming it and the reader's error.
#include "swf/format/MovieReader.h"
#include "tools/make-fuzz-seeds/FuzzSeeds.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-fuzz-seeds OUTPUT-FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "make-fuzz-seeds: %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }

    std::set<std::string> names;
    int failures = 0;
    for (const fuzzseeds::FuzzSeed& seed : fuzzseeds::fuzzSeeds()) {
        if (!names.insert(seed.name).second) {
            std::fprintf(stderr, "make-fuzz-seeds: seed name %s used twice\n", seed.name);
            ++failures;
            continue;
        }
        const std::vector<uint8_t> bytes = seed.build();
        const swf::Result<swf::Movie> movie = swf::readMovie(bytes);
        if (!movie.ok()) {
            std::fprintf(stderr, "make-fuzz-seeds: seed %s does not read: %s\n", seed.name,
                movie.error().message.c_str());
            ++failures;
            continue;
        }
        const std::filesystem::path path = folder / (std::string(seed.name) + ".swf");
        if (!writeFile(path, bytes)) {
            std::fprintf(stderr, "make-fuzz-seeds: cannot write %s\n", path.string().c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
