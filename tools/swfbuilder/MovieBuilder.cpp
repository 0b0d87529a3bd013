/*
 * Assembles a complete SWF file. The define methods encode a builder's body and pass it with its
 * tag code to rawTag, which queues tags in call order. The other setters only store header values.
 * build() then writes the signature and FileLength, the frame rectangle, rate and count, optional
 * FileAttributes and SetBackgroundColor tags, and the queued timeline, compressing everything
 * after the first 8 bytes when requested.
 */
#include "tools/swfbuilder/MovieBuilder.h"

#include "tools/swfbuilder/ByteWriter.h"
#include "tools/swfbuilder/TagWriter.h"

#include <zlib.h>

#include <cmath>
#include <fstream>

namespace swfbuilder {

namespace {

std::vector<uint8_t> deflate(const std::vector<uint8_t>& data)
{
    // compressBound gives the worst-case output size, and compress2 shrinks size to the bytes
    // actually produced. On failure, an empty vector is returned, so the file would hold only the
    // 8-byte header.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

} // namespace

MovieBuilder& MovieBuilder::version(uint8_t version)
{
    m_version = version;
    return *this;
}

MovieBuilder& MovieBuilder::frameSize(double widthPixels, double heightPixels)
{
    // The origin stays at 0,0; only the far corner comes from the pixel size.
    m_frameRect = { 0, twips(widthPixels), 0, twips(heightPixels) };
    return *this;
}

MovieBuilder& MovieBuilder::frameRect(const swf::Rect& twipRect)
{
    m_frameRect = twipRect;
    return *this;
}

MovieBuilder& MovieBuilder::frameRate(double framesPerSecond)
{
    m_frameRate = framesPerSecond;
    return *this;
}

MovieBuilder& MovieBuilder::compressed(bool zlib)
{
    m_compressed = zlib;
    return *this;
}

MovieBuilder& MovieBuilder::declaredLength(uint32_t fileLength)
{
    m_declaredLength = fileLength;
    return *this;
}

MovieBuilder& MovieBuilder::backgroundColor(swf::Rgba color)
{
    m_background = color;
    return *this;
}

MovieBuilder& MovieBuilder::fileAttributes(const FileAttributeFlags& flags)
{
    m_fileAttributes = flags;
    return *this;
}

MovieBuilder& MovieBuilder::defineShape(uint16_t id, const ShapeBuilder& shape)
{
    // The table is indexed by shape.version() - 1, so versions 1 to 4 map to DefineShape through
    // DefineShape4.
    static constexpr uint16_t codes[] = { tag::DefineShape, tag::DefineShape2, tag::DefineShape3, tag::DefineShape4 };
    return rawTag(codes[shape.version() - 1], shape.tagBody(id));
}

MovieBuilder& MovieBuilder::defineBitmap(const BitmapTag& tag)
{
    // Writers give bitmap tags the long header whatever their length.
    return rawTag(tag.code, tag.body, true);
}

MovieBuilder& MovieBuilder::defineSprite(uint16_t id, const SpriteBuilder& sprite)
{
    return rawTag(tag::DefineSprite, sprite.tagBody(id));
}

MovieBuilder& MovieBuilder::defineMorphShape(uint16_t id, const MorphShapeBuilder& morph)
{
    return rawTag(morph.tagCode(), morph.tagBody(id));
}

MovieBuilder& MovieBuilder::defineButton(uint16_t id, const ButtonBuilder& button)
{
    return rawTag(button.tagCode(), button.tagBody(id));
}

MovieBuilder& MovieBuilder::initAction(uint16_t spriteId, const ActionBuilder& actions)
{
    return rawTag(tag::DoInitAction, initActionBody(spriteId, actions));
}

MovieBuilder& MovieBuilder::metadata(const std::string& xml)
{
    ByteWriter body;
    body.string(xml);
    return rawTag(tag::Metadata, body.data());
}

MovieBuilder& MovieBuilder::exportAssets(const std::vector<std::pair<uint16_t, std::string>>& names)
{
    ByteWriter body;
    body.u16(static_cast<uint16_t>(names.size()));
    for (const auto& [id, name] : names) {
        body.u16(id);
        body.string(name);
    }
    return rawTag(tag::ExportAssets, body.data());
}

MovieBuilder& MovieBuilder::scriptLimits(uint16_t maxRecursionDepth, uint16_t timeoutSeconds)
{
    ByteWriter body;
    body.u16(maxRecursionDepth);
    body.u16(timeoutSeconds);
    return rawTag(tag::ScriptLimits, body.data());
}

MovieBuilder& MovieBuilder::protect(std::optional<std::string> passwordHash)
{
    ByteWriter body;
    // Without a hash, the Protect body is empty.
    if (passwordHash) {
        body.u16(0); // Reserved, before the MD5 password hash
        body.string(*passwordHash);
    }
    return rawTag(tag::Protect, body.data());
}

std::vector<uint8_t> MovieBuilder::build() const
{
    ByteWriter rest; // everything after the 8 bytes that are never compressed
    rest.rect(m_frameRect);
    // Stored as 8.8 fixed point, so 12 fps becomes 3072 and 29.97 rounds from 7672.32 to 7672.
    rest.u16(static_cast<uint16_t>(std::lround(m_frameRate * 256.0)));
    rest.u16(declaredFrameCount());

    std::vector<uint8_t> tags;
    // The 32 bits are written from the most significant bit down: reserved, UseDirectBlit, UseGPU,
    // HasMetadata, ActionScript3, two reserved bits, UseNetwork, then 24 reserved bits. That makes
    // 4 bytes in total.
    if (m_fileAttributes) {
        const FileAttributeFlags& f = *m_fileAttributes;
        ByteWriter body;
        body.ub(0, 1);
        body.ub(f.useDirectBlit, 1);
        body.ub(f.useGpu, 1);
        body.ub(f.hasMetadata, 1);
        body.ub(f.actionScript3, 1);
        body.ub(0, 2);
        body.ub(f.useNetwork, 1);
        body.ub(0, 24);
        appendTag(tags, tag::FileAttributes, body.data());
    }
    if (m_background) {
        ByteWriter body;
        body.rgb(*m_background);
        appendTag(tags, tag::SetBackgroundColor, body.data());
    }
    // FileAttributes and SetBackgroundColor always come before the queued tags, whenever their
    // setters were called.
    std::vector<uint8_t> timeline = finishedTags();
    tags.insert(tags.end(), timeline.begin(), timeline.end());
    rest.bytes(tags);

    std::vector<uint8_t> body = rest.take();
    ByteWriter file;
    file.u8(m_compressed ? 'C' : 'F');
    file.u8('W');
    file.u8('S');
    file.u8(m_version);
    // FileLength counts the uncompressed file, even in the compressed form: 8 header bytes plus
    // the body before deflate. An override is written exactly as given.
    file.u32(m_declaredLength.value_or(static_cast<uint32_t>(8 + body.size())));
    // Only the bytes after the signature, version and length are compressed.
    file.bytes(m_compressed ? deflate(body) : body);
    return file.take();
}

bool MovieBuilder::save(const std::string& path) const
{
    std::vector<uint8_t> bytes = build();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream's state after the write reports failure to open as well as failure to write.
    return static_cast<bool>(out);
}

} // namespace swfbuilder
