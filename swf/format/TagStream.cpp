#include "swf/format/TagStream.h"

#include "swf/format/BitReader.h"
#include "swf/format/TagCodes.h"

namespace swf {

Result<std::optional<TagRecord>> TagStream::next()
{
    if (m_offset == m_data.size())
        return std::optional<TagRecord> {};
    BitReader reader(m_data.subspan(m_offset));
    auto header = reader.u16();
    if (!header.ok())
        return Error { "tag header cut off at offset " + std::to_string(m_offset) };
    const uint16_t code = *header >> 6;
    uint32_t length = *header & 0x3F;
    if (length == 0x3F) {
        auto longLength = reader.u32();
        if (!longLength.ok())
            return Error { tagName(code) + ": tag header cut off at offset " + std::to_string(m_offset) };
        length = *longLength;
    }
    if (length > reader.remaining()) {
        return Error { tagName(code) + ": tag runs past the end of the data (" + std::to_string(length)
            + " bytes declared, " + std::to_string(reader.remaining()) + " left)" };
    }
    TagRecord tag { code, reader.rest().first(length) };
    m_offset += reader.position() + length;
    return std::optional<TagRecord> { tag };
}

Status dispatchTag(TagContext& context, const TagRecord& tag)
{
    switch (tag.code) {
#define SWF_TAG_DISPATCH(name, code, handler, inSprite) \
    case code:                                          \
        if (context.insideSprite && !(inSprite))        \
            return Ok {};                               \
        return handler(context, tag);
        SWF_TAG_LIST(SWF_TAG_DISPATCH)
#undef SWF_TAG_DISPATCH
    }
    // Unknown tags, including those of later versions, are skipped.
    return Ok {};
}

TagStreamEnd readTags(std::span<const uint8_t> data, TagContext& context)
{
    TagStream stream(data);
    for (;;) {
        auto tag = stream.next();
        if (!tag.ok())
            return { false, tag.error().message };
        if (!tag->has_value())
            return { false, std::nullopt };
        Status status = dispatchTag(context, **tag);
        if (!status.ok())
            noteTagError(context.movie, tagName((*tag)->code) + ": " + status.error().message);
        if (context.ended)
            return { true, std::nullopt };
    }
}

void defineCharacter(Movie& movie, uint16_t id, Character character)
{
    movie.dictionary.try_emplace(id, std::move(character));
}

void replaceCharacter(Movie& movie, uint16_t id, Character character)
{
    movie.dictionary.insert_or_assign(id, std::move(character));
}

void noteTagError(Movie& movie, std::string message)
{
    if (movie.tagErrors.size() < Movie::MaxTagErrors)
        movie.tagErrors.push_back(std::move(message));
}

} // namespace swf
