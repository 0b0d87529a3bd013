#include "pnglib/PngDecoder.h"

#include "pnglib/PngImage.h"

#include <png.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace pnglib {

namespace {

// libpng reports errors by longjmp to the setjmp of the function that runs
// it. The two functions that call setjmp below (readHeader and readRows) and
// the callbacks libpng calls keep no C++ object with a destructor alive, so
// the jump skips no destructor; everything that owns memory lives in their
// callers.

[[noreturn]] void onError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// A file that only draws warnings still decodes; the loader has nobody to
// tell about them.
void onWarning(png_structp, png_const_charp) { }

struct MemorySource {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, size_t length)
{
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (length > source->size - source->offset)
        png_error(png, "unexpected end of data");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

void readFromFile(png_structp png, png_bytep out, size_t length)
{
    auto* file = static_cast<FILE*>(png_get_io_ptr(png));
    if (std::fread(out, 1, length, file) != length)
        png_error(png, "unexpected end of file");
}

struct Header {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    int channels = 0; // in the file, before any transform
};

// Reads the chunks up to the image data and asks libpng for B, G, R, A
// whatever the file holds: 16 bits per channel for a 16-bit file, so that it
// is premultiplied before it loses precision, 8 bits otherwise. No gamma
// transform is set, so the samples keep the file's values.
bool readHeader(png_structp png, png_infop info, Header* header)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    int interlace = 0;
    png_get_IHDR(png, info, &header->width, &header->height, &header->bitDepth, &header->colorType, &interlace,
                 nullptr, nullptr);
    header->channels = png_get_channels(png, info);

    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (header->colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (header->colorType == PNG_COLOR_TYPE_GRAY && header->bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (hasTransparency)
        png_set_tRNS_to_alpha(png);
    if (header->colorType == PNG_COLOR_TYPE_GRAY || header->colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_bgr(png);
    if ((header->colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency)
        png_set_filler(png, 0xffff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool readRows(png_structp png, png_infop info, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    // Reads on to IEND, so that a file cut after its image data or with a
    // damaged chunk behind it is refused like any other damaged file.
    png_read_end(png, info);
    return true;
}

// Deflate cannot pack more than 1032 bytes into one, and every pixel's bits
// appear once in the inflated image data. A header whose pixels could not fit
// in the bytes there are is refused before its picture is allocated, so a few
// bytes cannot claim a gigabyte. inputSize 0 means unknown.
bool couldHoldPixels(const Header& header, uint64_t inputSize)
{
    if (inputSize == 0)
        return true;
    const uint64_t pixelBits = uint64_t(header.width) * header.height * uint64_t(header.channels * header.bitDepth);
    constexpr uint64_t deflateMaxRatio = 1032;
    return pixelBits / 8 / deflateMaxRatio <= inputSize;
}

// Divisions by 255, 257 and 65535 below are never exactly halfway between
// two integers (the divisors are odd), so adding half the divisor, rounded
// down, before dividing rounds to the nearest.

void premultiplyInPlace(std::vector<uint8_t>& pixels)
{
    uint8_t* pixel = pixels.data();
    const uint8_t* end = pixel + pixels.size();
    for (; pixel != end; pixel += 4) {
        const unsigned alpha = pixel[3];
        if (alpha == 255)
            continue;
        for (int channel = 0; channel < 3; ++channel)
            pixel[channel] = uint8_t((pixel[channel] * alpha + 127) / 255);
    }
}

// From big-endian 16-bit B, G, R, A: premultiplied at 16 bits, then each
// channel brought to 8 bits.
void premultiplyWide(const std::vector<uint8_t>& wide, std::vector<uint8_t>& pixels)
{
    const uint8_t* in = wide.data();
    uint8_t* out = pixels.data();
    const uint8_t* end = out + pixels.size();
    for (; out != end; in += 8, out += 4) {
        const uint32_t alpha = uint32_t(in[6]) << 8 | in[7];
        for (int channel = 0; channel < 3; ++channel) {
            const uint32_t value = uint32_t(in[channel * 2]) << 8 | in[channel * 2 + 1];
            const uint32_t premultiplied = (value * alpha + 32767) / 65535;
            out[channel] = uint8_t((premultiplied + 128) / 257);
        }
        out[3] = uint8_t((alpha + 128) / 257);
    }
}

class ReadStructs {
public:
    ReadStructs()
    {
        m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
        if (m_png)
            m_info = png_create_info_struct(m_png);
    }
    ~ReadStructs() { png_destroy_read_struct(&m_png, m_info ? &m_info : nullptr, nullptr); }
    ReadStructs(const ReadStructs&) = delete;
    ReadStructs& operator=(const ReadStructs&) = delete;

    bool ok() const { return m_png && m_info; }
    png_structp png() const { return m_png; }
    png_infop info() const { return m_info; }

private:
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

Picture decode(png_rw_ptr reader, void* source, uint64_t inputSize)
{
    ReadStructs structs;
    if (!structs.ok())
        return {};
    png_set_read_fn(structs.png(), source, reader);
    // libpng refuses a larger IHDR itself, before any row is allocated.
    png_set_user_limits(structs.png(), IPngImage::MaxSide, IPngImage::MaxSide);
    // The picture needs IHDR, PLTE, tRNS and IDAT only. libpng reads the
    // chunks below whole into memory as long as their header says, and only
    // warns when that is absurd: a damaged length asked for gigabytes. They
    // are skipped unread instead, and whatever else is unknown with them.
    static constexpr png_byte unused[] = "iCCP\0sPLT\0tEXt\0zTXt\0iTXt\0eXIf\0pCAL\0sCAL\0hIST\0";
    png_set_keep_unknown_chunks(structs.png(), PNG_HANDLE_CHUNK_NEVER, unused, int(sizeof unused / 5));
    png_set_keep_unknown_chunks(structs.png(), PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Lets mutated inputs past the chunk and zlib checksums, so that the
    // fuzzer reaches the decoding behind them.
    png_set_crc_action(structs.png(), PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_option(structs.png(), PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif

    Header header;
    if (!readHeader(structs.png(), structs.info(), &header))
        return {};
    if (header.width == 0 || header.height == 0 || header.width > png_uint_32(IPngImage::MaxSide)
        || header.height > png_uint_32(IPngImage::MaxSide))
        return {};
    if (!couldHoldPixels(header, inputSize))
        return {};
    const size_t sampleBytes = header.bitDepth == 16 ? 2 : 1;
    const size_t rowBytes = size_t(header.width) * 4 * sampleBytes;
    if (png_get_rowbytes(structs.png(), structs.info()) != rowBytes)
        return {};

    Picture picture;
    picture.width = int32_t(header.width);
    picture.height = int32_t(header.height);
    picture.pixels.resize(size_t(header.width) * 4 * header.height);
    std::vector<uint8_t> wide(sampleBytes == 2 ? rowBytes * header.height : 0);
    uint8_t* decoded = sampleBytes == 2 ? wide.data() : picture.pixels.data();
    std::vector<png_bytep> rows(header.height);
    for (size_t row = 0; row < rows.size(); ++row)
        rows[row] = decoded + row * rowBytes;
    if (!readRows(structs.png(), structs.info(), rows.data()))
        return {};
    if (sampleBytes == 2)
        premultiplyWide(wide, picture.pixels);
    else
        premultiplyInPlace(picture.pixels);
    return picture;
}

class FileHandle {
public:
    explicit FileHandle(FILE* file) : m_file(file) { }
    ~FileHandle()
    {
        if (m_file)
            std::fclose(m_file);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    FILE* get() const { return m_file; }

private:
    FILE* m_file;
};

} // namespace

Picture decodePng(std::span<const uint8_t> bytes)
{
    if (bytes.empty())
        return {};
    MemorySource source { bytes.data(), bytes.size(), 0 };
    try {
        return decode(readFromMemory, &source, bytes.size());
    } catch (const std::bad_alloc&) {
        return {};
    }
}

Picture decodePngFile(const char* path)
{
    if (!path || !*path)
        return {};
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    const int descriptor = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return {};
    struct stat status { };
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) {
        close(descriptor);
        return {};
    }
    FileHandle file(fdopen(descriptor, "rb"));
    if (!file.get()) {
        close(descriptor);
        return {};
    }
    try {
        return decode(readFromFile, file.get(), uint64_t(status.st_size));
    } catch (const std::bad_alloc&) {
        return {};
    }
}

} // namespace pnglib
