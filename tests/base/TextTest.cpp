/*
 * Pins down the text, UTF-8 and byte helpers at their edges: rounding, overflow, malformed input
 * and cut data.
 */
#include "base/Text.h"

#include <gtest/gtest.h>

#include "base/Bytes.h"
#include "base/Utf8.h"

TEST(Text, NumbersPrintAsThePlayerReadsThem) {
    EXPECT_EQ(text::number(3.0), "3");
    EXPECT_EQ(text::number(0.1 + 0.2), "0.3");
    EXPECT_EQ(text::number(-0.0), "0");
    // This is 2^53 + 1, which a double cannot hold, so an integer must be printed without passing
    // through one.
    EXPECT_EQ(text::number(9007199254740993), "9007199254740993");
    EXPECT_EQ(text::floorToInt(1e300), INT64_MAX);
}

TEST(Text, OnlyWholeTextsAreNumbers) {
    EXPECT_EQ(text::toInt(" -42 "), -42);
    EXPECT_EQ(text::toReal("1.5"), 1.5);
    for (const char* bad : {"", "4x", "1.5", "99999999999999999999"}) EXPECT_FALSE(text::toInt(bad)) << bad;
    EXPECT_FALSE(text::toReal("inf"));
}

TEST(Text, FillIsSafeWithAnyPattern) {
    // %d cuts 2.9 down to 2, and 1.25, an exact tie, prints as 1.2.
    EXPECT_EQ(text::fill("%s获得%d个, %02d:%.1f%%", "你", 2.9, 5, 0.25 + 1), "你获得2个, 05:1.2%");
    // A specifier that is unknown or has no argument left stays as written; a filled-in "%s" is
    // not itself filled again.
    EXPECT_EQ(text::fill("%s %n %s 50% %", "a"), "a %n %s 50% %");
    EXPECT_EQ(text::fill("%d %999999999d", "many", 1), "many %999999999d");
    EXPECT_EQ(text::fill("%s%s", "%s", "b"), "%sb");
}

TEST(Text, SplitsAndEncodes) {
    EXPECT_EQ(text::split("a,,b,", ","), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(text::urlEncode("a b&中"), "a%20b%26%E4%B8%AD");
    EXPECT_EQ(text::fromHex(text::toHex("\xff\x01")), "\xff\x01");
}

TEST(Utf8, BrokenSequencesNeverSwallowGoodCharacters) {
    // The literal is split so that 'a' is not read as another hex digit of \xb8. Each broken byte
    // here becomes one U+FFFD.
    EXPECT_EQ(utf8::decode("\xe4\xb8"
                           "a\xc0\x80中\xf0"),
              U"\uFFFD\uFFFDa\uFFFD\uFFFD中\uFFFD");
    EXPECT_EQ(utf8::encode(U"aé中😀"), "aé中😀");
    // Each character takes 3 bytes, so 8 bytes hold two whole ones.
    EXPECT_EQ(utf8::truncateBytes("霜原烬歌", 8), "霜原");
    EXPECT_EQ(utf8::substr("霜原烬歌", 1, 2), "原烬");
}

TEST(Bytes, PacksBigEndianAndRefusesCutData) {
    const std::string packed = ByteWriter().u32(0x01020304).string16("ab").bytes();
    EXPECT_EQ(text::toHex(packed), "0102030400026162");
    // Seven of the eight bytes: the length still says 2, but one byte of text remains.
    ByteReader cut(std::string_view(packed).substr(0, 7));
    EXPECT_EQ(cut.u32(), 0x01020304u);
    EXPECT_THROW(cut.string16(), std::out_of_range);
}
