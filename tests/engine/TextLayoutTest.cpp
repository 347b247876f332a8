#include "engine/text/TextLayout.h"

#include "base/Utf8.h"
#include "engine/EngineFixture.h"
#include "engine/Label.h"
#include "engine/text/GameFont.h"
#include "platform/window/FontFace.h"

namespace {

TEST(EngineTextTest, BreaksLinesAsChineseTypesettingDoes) {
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
        EXPECT_EQ(joined.substr(1), one.lines);
    }
    EXPECT_EQ(font::fitLine(U"word", 20, 15, false).next, 0u);
}

TEST(EngineTextTest, ALabelsBoxFollowsItsText) {
    const auto label = Label::create("霜原烬歌", 20);
    EXPECT_EQ(label->getContentSize(), Size(80, font::lineHeight(20)));
    label->setDimensions(50);
    EXPECT_EQ(label->getContentSize(), Size(50, 2 * font::lineHeight(20)));
}

TEST(EngineTextTest, WhatTheMainFontLacksIsDrawnByAFallbackElseAsTheBox) {
    constexpr char32_t SMILE = U'\U0001F600', NOWHERE = U'\U000F0000';
    const FontFace mainOnly({gameFontFiles().front()}, 40), all(gameFontFiles(), 40);
    EXPECT_EQ(mainOnly.rasterise(SMILE).image.bytes, mainOnly.rasterise(NOWHERE).image.bytes);
    EXPECT_NE(all.rasterise(SMILE).image.bytes, all.rasterise(NOWHERE).image.bytes);
    EXPECT_GT(all.getAdvance(SMILE), 0);
    EXPECT_TRUE(font::canDraw("剑😀客"));
    EXPECT_FALSE(font::canDraw("剑\U000F0000客"));
}

}  // namespace
