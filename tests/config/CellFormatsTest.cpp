/*
 * Feeds table cells in their many notations to the parsers and checks that equal meanings give
 * equal values. Items, numbers, dates, amounts and jumps each have a parser of their own, while
 * Term keeps the nesting for cells of other shapes. Blank cells mean none, whereas malformed ones
 * raise TableError.
 */
#include "config/CellFormats.h"

#include <gtest/gtest.h>

#include <random>

#include "config/TableError.h"
#include "config/Term.h"

namespace config {
namespace {

TEST(CellFormats, ItemListsReadTheSameInEveryNotation) {
    const std::vector<Item> expected{{11, 2, true}, {12, 3, false}};
    // Comma and bar can swap roles: "11|2|1,12|3" parts items by comma, "11,2,true|12,3,false" by
    // bar. A missing third field reads as false, and a trailing separator adds no item.
    for (const char* cell :
         {"11|2|1,12|3|0", "11|2|1,12|3", "11,2,true|12,3,false", "{11,2,true}|{12,3}", "11#2#1|12#3",
          "{11,2,1},{12,3,0}", "  [{11, 2, true}, {12,3}]  ", "11|2|1&12|3", "{11,2,1}|{12,3}|"}) {
        EXPECT_EQ(parseItems(cell), expected) << cell;
    }
    // An item given by its id alone counts as one.
    EXPECT_EQ(parseItems("11|2,12"), (std::vector<Item>{{11, 2}, {12, 1}}));
    for (const char* cell : {"11|2", "{11,2}", "[{11,2}]"}) EXPECT_EQ(parseItem(cell), (Item{11, 2})) << cell;
}

// Plain cells of numbers are read by a quicker road; a trailing blank sends the same cell down the general one.
TEST(CellFormats, PlainNumberCellsReadAsTheGeneralSyntaxReadsThem) {
    // The fixed seed makes a failing cell come up again on the next run.
    std::mt19937 random(7);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    for (int cell = 0; cell < 2000; ++cell) {
        std::string text;
        for (int piece = pick(1, 9); piece > 0; --piece) {
            text += std::to_string(pick(-3, 30000000));
            // Picks one of the two separators at random, and puts none after the last number.
            if (piece > 1) text += "|,"[pick(0, 1)];
        }
        EXPECT_EQ(parseTuples(text), parseTuples(text + " ")) << text;
    }
}

TEST(CellFormats, ZeroBlankAndEmptyBracketsMeanNone) {
    for (const char* cell : {"", " ", "0", "[]", "[ ]"}) {
        EXPECT_TRUE(parseItems(cell).empty() && parseInts(cell).empty() && parseTexts(cell).empty()) << cell;
        EXPECT_FALSE(parseItem(cell) || parsePoint(cell) || parseDateRange(cell) || parseAmount(cell) ||
                     parseJump(cell))
            << cell;
    }
    // The jump read from "0" tests false above, yet still carries its argument.
    EXPECT_EQ(parseJump("0").args, Tuple{0}) << "0 is also the code of the role panel";
}

TEST(CellFormats, ListsAndRecords) {
    EXPECT_EQ(parseInts("1|-2|9000000000|"), (Tuple{1, -2, 9000000000}));
    // Nested groups are flattened into one list.
    EXPECT_EQ(parseInts("[{1222099,100},{101100101,1}]"), (Tuple{1222099, 100, 101100101, 1}));
    EXPECT_EQ(parseReals("7#-37#0.9"), (std::vector{7.0, -37.0, 0.9}));
    // Texts part at bars only, so the comma stays. An empty text in the middle is kept, but the
    // one after the last bar is dropped.
    EXPECT_EQ(parseTexts("a,b||c|"), (std::vector<std::string>{"a,b", "", "c"}));
    EXPECT_EQ(parsePoints("105#133|98#97"), (std::vector<GridPoint>{{105, 133}, {98, 97}}));
    EXPECT_EQ(parsePoint("42,75"), (GridPoint{42, 75}));
    EXPECT_EQ(parseDate("2018/11/22"), (Date{2018, 11, 22}));
    EXPECT_EQ(parseDate("{{2016,1,2},{23,59,58}}"), (Date{2016, 1, 2, {23, 59, 58}}));
    EXPECT_EQ(parseDateRange("{2019,10,20}|{2019,10,23}"), (DateRange{{2019, 10, 20}, {2019, 10, 23}}));
    EXPECT_EQ(parseTime("0:05:09").secondsOfDay(), 309);
    EXPECT_EQ(parseTime("18:30"), (TimeOfDay{18, 30}));
    for (const char* cell : {"silver_any,200", "silver_any|200", "  {silver_any,200}  "}) {
        EXPECT_EQ(parseAmount(cell), (Amount{"silver_any", 200})) << cell;
    }
    // A leading word becomes the jump's name; without one the name is empty and every number is an
    // argument.
    EXPECT_EQ(parseJump("open|4|0"), (Jump{"open", {4, 0}}));
    EXPECT_EQ(parseJump("103|85100777"), (Jump{"", {103, 85100777}}));
}

TEST(CellFormats, TermsKeepTheirNestingWordsAndQuotedTexts) {
    // The comma parts the windows and the bar their fields, while colons stay inside the text.
    const Term windows = Term::parse("0:00:00|7:59:59|6,8:00:00|16:59:59|12");
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[1][0].text, "8:00:00");
    EXPECT_EQ(windows[1][2].asInt(), 12);

    // Inside the quotes, commas and braces are plain text; the quotes and the << >> around them
    // are not kept.
    const Term limit = Term::parse("{100,<<'100级, {以上}'>>}");
    EXPECT_EQ(limit[1].text, "100级, {以上}");
    EXPECT_THROW(limit[2], TableError);
}

TEST(CellFormats, MalformedCellsAreRefused) {
    // Among these are unbalanced brackets, a third field that is no flag (1|2|3), a fourth field,
    // and a number too large for 64 bits.
    for (const std::string cell : {"{1,2", "1,2}", "[{1,2]}", "{1,2}{3,4}", "1|x", "1+1|2", "1|2|3", "1|2|1|4", "'1",
                                   "1|99999999999999999999"}) {
        EXPECT_THROW(parseItems(cell), TableError) << cell;
    }
    // Very deep nesting must end in an error that can be caught, not in an exhausted stack.
    EXPECT_THROW(Term::parse(std::string(100000, '{')), TableError);
    EXPECT_THROW(parseItem("1|2,3|4"), TableError);
    EXPECT_THROW(parsePoint("1,2,3"), TableError);
    EXPECT_THROW(parseDate("{2019,13,1}"), TableError);
    EXPECT_THROW(parseDateRange("{2019,10,20}"), TableError);
    EXPECT_THROW(parseTime("19:60"), TableError);
    EXPECT_THROW(parseAmount("5,5000"), TableError);
    EXPECT_THROW(parseJump("4|open"), TableError);
}

}  // namespace
}  // namespace config
