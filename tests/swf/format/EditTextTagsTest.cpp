// DefineEditText: every field read back as the builder wrote it, the font
// looked up when the tag is read, and damaged bodies refused.
#include "ReadHelpers.h"

#include "swf/format/EditTextTags.h"
#include "swf/format/TagHandlers.h"
#include "swf/format/TimelineAssembler.h"

using swfbuilder::EditTextBuilder;
using swfbuilder::MovieBuilder;

namespace {

// Builds a DefineEditText with every optional block present and all ten flags set. Both the
// read-back test and the cut test then cover every field and every byte.
EditTextBuilder everyField()
{
    EditTextBuilder field;
    field.bounds({ -40, 4000, 20, 600 })
        .text("Hello")
        .variable("_root.score")
        .font(5, 360)
        .color({ 10, 20, 30, 40 })
        .maxLength(12)
        .layout(2, 100, 200, 30, -20)
        .wordWrap()
        .multiline()
        .password()
        .readOnly()
        .autoSize()
        .noSelect()
        .border()
        .wasStatic()
        .html()
        .useOutlines();
    return field;
}

} // namespace

TEST(EditTextTags, FieldsAreReadAsWritten)
{
    // Reads the bare tag body as id 7, with no movie or context. The result carries either the
    // definition or an error with a message.
    auto full = swf::readEditTextDefinition(everyField().tagBody(7));
    ASSERT_TRUE(full.ok()) << full.error().message;
    EXPECT_EQ(full->id, 7);
    EXPECT_EQ(full->bounds, (swf::Rect { -40, 4000, 20, 600 }));
    EXPECT_EQ(full->initialText, "Hello");
    EXPECT_EQ(full->variableName, "_root.score");
    EXPECT_EQ(full->fontId, 5);
    EXPECT_EQ(full->fontHeight, 360);
    EXPECT_EQ(full->textColor, (swf::Rgba { 10, 20, 30, 40 }));
    EXPECT_EQ(full->maxLength, 12);
    // The first layout argument, 2, is expected back as TextAlign::Center, and the four margin and
    // spacing values come back unchanged.
    EXPECT_EQ(full->layout, (swf::EditTextLayout { swf::TextAlign::Center, 100, 200, 30, -20 }));
    EXPECT_TRUE(full->wordWrap && full->multiline && full->password && full->readOnly && full->autoSize
        && full->noSelect && full->border && full->wasStatic && full->html && full->useOutlines);

    // Each flag alone: nothing else is set, and the optional blocks stay out.
    struct Flag {
        const char* name;
        EditTextBuilder& (EditTextBuilder::*set)(bool);
        bool swf::EditTextDefinition::*member;
    };
    const std::vector<Flag> flags = {
        { "WordWrap", &EditTextBuilder::wordWrap, &swf::EditTextDefinition::wordWrap },
        { "Multiline", &EditTextBuilder::multiline, &swf::EditTextDefinition::multiline },
        { "Password", &EditTextBuilder::password, &swf::EditTextDefinition::password },
        { "ReadOnly", &EditTextBuilder::readOnly, &swf::EditTextDefinition::readOnly },
        { "AutoSize", &EditTextBuilder::autoSize, &swf::EditTextDefinition::autoSize },
        { "NoSelect", &EditTextBuilder::noSelect, &swf::EditTextDefinition::noSelect },
        { "Border", &EditTextBuilder::border, &swf::EditTextDefinition::border },
        { "WasStatic", &EditTextBuilder::wasStatic, &swf::EditTextDefinition::wasStatic },
        { "HTML", &EditTextBuilder::html, &swf::EditTextDefinition::html },
        { "UseOutlines", &EditTextBuilder::useOutlines, &swf::EditTextDefinition::useOutlines },
    };
    for (const Flag& flag : flags) {
        SCOPED_TRACE(flag.name);
        // A fresh builder per flag, so no earlier setting carries over.
        EditTextBuilder builder;
        (builder.*flag.set)(true);
        auto field = swf::readEditTextDefinition(builder.tagBody(1));
        ASSERT_TRUE(field.ok()) << field.error().message;
        // Identity by address in the vector: exactly the flag under test is expected true, and all
        // nine others false.
        for (const Flag& other : flags)
            EXPECT_EQ((*field).*other.member, &other == &flag) << other.name;
        // Each optional field is tested as a bool and must be empty when its block was not
        // written. With no font block, the height falls back to defaultFontHeight.
        EXPECT_FALSE(field->fontId || field->textColor || field->maxLength || field->layout || field->initialText);
        EXPECT_EQ(field->fontHeight, swf::EditTextDefinition::defaultFontHeight);
    }

    // A font class name replaces the font id; the height is still read and the id stays empty.
    auto withClass = swf::readEditTextDefinition(EditTextBuilder().fontClass("MyFont", 300).tagBody(2));
    ASSERT_TRUE(withClass.ok());
    EXPECT_EQ(withClass->fontClass, "MyFont");
    EXPECT_EQ(withClass->fontHeight, 300);
    EXPECT_FALSE(withClass->fontId);
}

TEST(EditTextTags, TheFontIsResolvedWhenTheTagIsRead)
{
    // The dictionary as the font and shape readers leave it.
    swf::Movie movie;
    // The header version is copied onto every field read, checked as movieVersion below.
    movie.header.version = 8;
    auto font = std::make_shared<swf::FontDefinition>();
    font->glyphs.push_back({ {}, U'A' });
    auto outlineless = std::make_shared<swf::FontDefinition>();
    outlineless->name = "Arial";
    // Stored as shared_ptr<const FontDefinition>, so the dictionary holds the font alternative and
    // the field's font can be compared by pointer.
    movie.dictionary.emplace(1, std::shared_ptr<const swf::FontDefinition>(font));
    movie.dictionary.emplace(2, std::make_shared<const swf::ShapeDefinition>());
    movie.dictionary.emplace(3, std::shared_ptr<const swf::FontDefinition>(outlineless));
    swf::TimelineAssembler timeline;
    swf::TagContext context { movie, timeline };

    struct Case {
        const char* name;
        uint16_t fontId;
        bool useOutlines;
        std::shared_ptr<const swf::FontDefinition> font;
        // Expected usesEmbeddedGlyphs(): true only when the id resolves to a font that has glyphs
        // and UseOutlines is set.
        bool embedded;
    };
    const std::vector<Case> cases = {
        { "a font with outlines", 1, true, font, true },
        { "the same font without UseOutlines", 1, false, font, false },
        { "a font without glyphs", 3, true, outlineless, false },
        { "an id naming a shape", 2, true, nullptr, false },
        { "an id naming nothing", 99, true, nullptr, false },
    };
    // Each case defines a new id from 10 up, so the fields never replace each other in the
    // dictionary.
    uint16_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> body = EditTextBuilder().font(c.fontId, 240).useOutlines(c.useOutlines).tagBody(id);
        // Reading succeeds even when the font id names a shape or nothing. The field's font is
        // then left null rather than the tag being refused.
        ASSERT_TRUE(swf::readDefineEditText(context, { uint16_t(37), body }).ok());
        auto field = swf::test::editTextOf(movie, id++);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->font, c.font);
        EXPECT_EQ(field->usesEmbeddedGlyphs(), c.embedded);
        EXPECT_EQ(field->movieVersion, 8);
    }
}

TEST(EditTextTags, EveryCutOfTheBodyIsRefusedAndTheMovieGoesOn)
{
    const std::vector<uint8_t> body = everyField().tagBody(7);
    for (size_t cut = 0; cut < body.size(); ++cut) {
        SCOPED_TRACE(cut);
        // Cuts run from the empty body to one byte short, so the whole body is never among them.
        const std::vector<uint8_t> cutBody(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(cut));
        auto field = swf::readEditTextDefinition(cutBody);
        ASSERT_FALSE(field.ok());
        // Every refusal must come from running out of bytes, whichever field the cut lands in.
        EXPECT_NE(field.error().message.find("end of tag"), std::string::npos) << field.error().message;

        MovieBuilder movie;
        movie.rawTag(swfbuilder::tag::DefineEditText, cutBody);
        // The shape after the damaged tag shows that reading carries on past it.
        movie.defineShape(1, swfbuilder::ShapeBuilder::filledRectangle(0, 0, 10, 10, { 0, 0, 0 }));
        const swf::Movie read = swf::test::readOk(movie.build());
        EXPECT_EQ(swf::test::editTextOf(read, 7), nullptr);
        EXPECT_NE(swf::test::shapeOf(read, 1), nullptr);
        ASSERT_EQ(read.tagErrors.size(), 1u);
        // rfind with position 0 matches only at the start, so the error must begin with the tag's
        // name.
        EXPECT_EQ(read.tagErrors[0].rfind("DefineEditText: ", 0), 0u) << read.tagErrors[0];
    }
}
