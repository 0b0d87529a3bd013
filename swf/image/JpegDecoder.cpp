#include "swf/image/JpegDecoder.h"

#include "swf/image/ImageLimits.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>

#include <jerror.h>
#include <jpeglib.h>

namespace swf {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return:
// it jumps back to decodeInto(). Everything decodeInto() owns lives in the
// job, never in locals, so the jump skips no destructor.
struct JpegJob {
    jpeg_decompress_struct info {};
    jpeg_error_mgr errors {};
    std::jmp_buf jump;
    std::string message;
    Image image;
    std::vector<uint8_t> cmykRow;
};

// Enough for any image within the limits, progressive ones included; past
// it libjpeg fails instead of reaching for temporary files.
constexpr long maxJpegMemory = 512L << 20;

void failJob(j_common_ptr info)
{
    auto* job = static_cast<JpegJob*>(info->client_data);
    char text[JMSG_LENGTH_MAX] = {};
    (*info->err->format_message)(info, text);
    job->message = std::string("JPEG data: ") + text;
    std::longjmp(job->jump, 1);
}

// Warnings are dropped, except data ending early: libjpeg would go on with
// grey blocks, and a cut bitmap should draw nothing instead.
void noteMessage(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        failJob(info);
}

void printNothing(j_common_ptr) { }

bool decodeInto(JpegJob& job, std::span<const uint8_t> stream)
{
    jpeg_decompress_struct& info = job.info;
    info.err = jpeg_std_error(&job.errors);
    info.client_data = &job;
    job.errors.error_exit = failJob;
    job.errors.emit_message = noteMessage;
    job.errors.output_message = printNothing;
    if (setjmp(job.jump))
        return false;

    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = maxJpegMemory;
    jpeg_mem_src(&info, stream.data(), static_cast<unsigned long>(stream.size()));
    jpeg_read_header(&info, TRUE);
    if (auto size = checkImageSize("JPEG data", info.image_width, info.image_height); !size.ok()) {
        job.message = size.error().message;
        return false;
    }
    if (auto data = checkImageData("JPEG data", uint64_t(info.image_width) * info.image_height, stream.size(),
            densest::jpegPixelsPerByte);
        !data.ok()) {
        job.message = data.error().message;
        return false;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : (littleEndianPixels ? JCS_EXT_BGRA : JCS_EXT_ARGB);
    jpeg_start_decompress(&info);

    Image& image = job.image;
    image.width = info.output_width;
    image.height = info.output_height;
    image.pixels.resize(size_t(image.width) * image.height);
    if (cmyk)
        job.cmykRow.resize(size_t(image.width) * 4);
    while (info.output_scanline < info.output_height) {
        uint32_t* pixels = image.pixels.data() + size_t(info.output_scanline) * image.width;
        JSAMPROW row = cmyk ? job.cmykRow.data() : reinterpret_cast<JSAMPROW>(pixels);
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            break;
        if (cmyk) {
            // Adobe writes CMYK inverted: each byte is 255 minus the ink.
            for (uint32_t x = 0; x < image.width; ++x) {
                const uint8_t* ink = job.cmykRow.data() + x * 4;
                const uint32_t k = ink[3];
                pixels[x] = premultipliedPixel(255, ink[0] * k / 255, ink[1] * k / 255, ink[2] * k / 255);
            }
        }
    }
    return true;
}

// Progressive files go over every block once a scan, however little data a
// scan holds; real ones have about ten. Inside entropy-coded data 0xFF is
// always followed by 0x00 or a restart marker, so every FF DA is an SOS.
constexpr size_t maxJpegScans = 256;

size_t countScans(std::span<const uint8_t> stream)
{
    size_t scans = 0;
    for (size_t i = 0; i + 1 < stream.size(); ++i)
        scans += stream[i] == 0xFF && stream[i + 1] == 0xDA;
    return scans;
}

} // namespace

Result<Image> decodeJpeg(std::span<const uint8_t> stream)
{
    if (countScans(stream) > maxJpegScans)
        return Error { "JPEG data: more than " + std::to_string(maxJpegScans) + " scans" };
    auto job = std::make_unique<JpegJob>();
    const bool decoded = decodeInto(*job, stream);
    jpeg_destroy_decompress(&job->info);
    if (!decoded)
        return Error { job->message };
    return std::move(job->image);
}

} // namespace swf
