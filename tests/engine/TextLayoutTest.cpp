#include "engine/text/TextLayout.h"

#include "base/Utf8.h"
#include "engine/EngineFixture.h"
#include "engine/Label.h"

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

}  // namespace
