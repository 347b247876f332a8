/*
 * Checks how text is broken into lines, how a label's box follows its text, and which glyphs the
 * game's fonts draw. Line breaking is tested on plain strings, and glyphs are compared byte by
 * byte as font faces rasterise them, with no canvas between.
 */
#include "engine/text/TextLayout.h"

#include "base/Utf8.h"
#include "engine/EngineFixture.h"
#include "engine/Label.h"
#include "engine/text/GameFont.h"
#include "platform/window/FontFace.h"

namespace {

TEST(EngineTextTest, BreaksLinesAsChineseTypesettingDoes) {
    // At size 20 a Chinese character is 20 wide, so 60 holds three. A full stop may not begin a
    // line nor an opening bracket end one, so 三 or （ goes down too. Digits stay together unless
    // wider than a line. Width 0 sets no limit.
    const struct {
        const char* text;
        float width;
        const char* lines;
    } cases[] = {
        {"一二三四五", 60, "一二三|四五"},    {"一二三。四", 60, "一二|三。四"},
        {"一二（三）", 60, "一二|（三）"},    {"等级12345级", 80, "等级|12345级"},
        {"go north now", 90, "go north|now"}, {"1234567", 50, "1234|567"},
        {"一\n\n二\n", 0, "一||二|"},         {"一二\n三", 5, "一|二|三"},
        {"一   \n二", 20, "一|二"},           {"", 60, ""},
    };
    for (const auto& one : cases) {
        const auto text = utf8::decode(one.text);
        std::string joined;
        for (const TextLine& line : font::breakLines(text, 20, one.width)) {
            joined += "|" + utf8::encode(text.substr(line.begin, line.end - line.begin));
        }
        // Every line was joined with a bar before it, so the first is dropped. Empty text must
        // still give one line, or substr(1) would throw.
        EXPECT_EQ(joined.substr(1), one.lines);
    }
    EXPECT_EQ(font::fitLine(U"word", 20, 15, false).next, 0u);
}

TEST(EngineTextTest, ALabelsBoxFollowsItsText) {
    const auto label = Label::create("霜原烬歌", 20);
    EXPECT_EQ(label->getContentSize(), Size(80, font::lineHeight(20)));
    // Two characters of 20 fit in 50, so four take two lines; the box keeps the 50 set, not the 40
    // filled.
    label->setDimensions(50);
    EXPECT_EQ(label->getContentSize(), Size(50, 2 * font::lineHeight(20)));
}

TEST(EngineTextTest, WhatTheMainFontLacksIsDrawnByAFallbackElseAsTheBox) {
    constexpr char32_t SMILE = U'\U0001F600', NOWHERE = U'\U000F0000';
    const FontFace mainOnly({gameFontFiles().front()}, 40), all(gameFontFiles(), 40);
    // A character that no font of a face has is drawn as the same box as any other missing one, so
    // equal bytes mean missing.
    EXPECT_EQ(mainOnly.rasterise(SMILE).image.bytes, mainOnly.rasterise(NOWHERE).image.bytes);
    EXPECT_NE(all.rasterise(SMILE).image.bytes, all.rasterise(NOWHERE).image.bytes);
    EXPECT_GT(all.getAdvance(SMILE), 0);
    EXPECT_TRUE(font::canDraw("剑😀客"));
    EXPECT_FALSE(font::canDraw("剑\U000F0000客"));
}

/// Faces of one file share what the font library opened, each setting its own size before it draws.
TEST(EngineTextTest, FacesOfSeveralSizesUsedInTurnDrawAsEachDoesAlone) {
    struct Drawn {
        Image::Bytes bytes;
        int width = 0, left = 0, top = 0, advance = 0, ascent = 0, height = 0;
        bool operator==(const Drawn&) const = default;
    };
    const auto draw = [](const FontFace& face, char32_t character) {
        const FontFace::Glyph glyph = face.rasterise(character);
        return Drawn{glyph.image.bytes,          glyph.image.width, glyph.left,      glyph.top,
                     face.getAdvance(character), face.getAscent(),  face.getHeight()};
    };
    // Hinted and unhinted sizes, and a character of the fallback font.
    const int sizes[] = {18, 60, 22};
    const char32_t characters[] = {U'霜', U'g', U'\U0001F600'};
    std::vector<Drawn> alone;
    for (const int size : sizes) {
        // Each face ends with its turn of the loop, so no other size made here is alive beside it.
        const FontFace face(gameFontFiles(), size);
        for (const char32_t character : characters) alone.push_back(draw(face, character));
    }
    const FontFace small(gameFontFiles(), sizes[0]), large(gameFontFiles(), sizes[1]),
        middle(gameFontFiles(), sizes[2]);
    const FontFace* faces[] = {&small, &large, &middle};
    for (int round = 0; round < 2; ++round) {
        // The face changes in the innermost loop, so each drawing follows one at another size.
        // Face 1 with character 2 is compared with alone[1 * 3 + 2], as `alone` was filled size by
        // size.
        for (size_t character = 0; character < std::size(characters); ++character) {
            for (size_t face = 0; face < std::size(faces); ++face) {
                EXPECT_EQ(draw(*faces[face], characters[character]), alone[face * std::size(characters) + character])
                    << "size " << sizes[face] << ", character " << character << ", round " << round;
            }
        }
    }
    // Index 3 is the first character at size 60: faces that ignored their size would pass the
    // comparisons above, but not this.
    EXPECT_LT(alone[0].height, alone[3].height);
}

}  // namespace
