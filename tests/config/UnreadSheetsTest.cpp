#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "config/Catalog.h"
#include "config/Derived.h"
#include "platform/Files.h"
#include "support/Heap.h"
#include "support/Sandbox.h"

namespace config {
namespace {

Shared<std::vector<int64_t>> countedTable();

int builds = 0;

SHARED_DERIVED_TABLE(countedTable) {
    ++builds;
    std::vector<int64_t> made(1000);
    for (size_t each = 0; each < made.size(); ++each) made[each] = static_cast<int64_t>(each * each);
    return made;
}

constexpr int SHEETS = 60;
constexpr int ROWS = 1000;
/// A sheet is read every this often, so that `UNREAD_AFTER_MS` covers a few of them.
constexpr int64_t READ_EVERY_MS = UNREAD_AFTER_MS / 5;
constexpr int READ_WITHIN_UNREAD_AFTER = UNREAD_AFTER_MS / READ_EVERY_MS + 1;

/// Tables of the test's own, each in a file of the download folder. What the catalogue keeps of them outlives the test,
/// as it does for every shipped table, so their schemas do too.
const Schema& schemaOf(int sheet) {
    static const auto paths = [] {
        std::array<std::string, SHEETS> made;
        for (int each = 0; each < SHEETS; ++each) made[each] = fmt::format("tables/unread/sheet{}.csv", each);
        return made;
    }();
    static const auto schemas = [] {
        std::array<Schema, SHEETS> made{};
        for (int each = 0; each < SHEETS; ++each) made[each] = {paths[each].c_str(), {}};
        return made;
    }();
    return schemas[sheet];
}

void write(int sheet, const std::string& csv) {
    files::write(Files::getInstance().downloadFolder() / schemaOf(sheet).path, csv);
}

std::string sheetText(int sheet) {
    std::string csv = "id,text,count\nint,text,int\n,,\n";
    for (int row = 1; row <= ROWS; ++row) csv += fmt::format("{},霜原之刃{}-{},{}\n", row * 7, sheet, row, row * sheet);
    return csv + fmt::format("#end,{}\n", ROWS);
}

/// Every cell of a sheet, as its rows read it.
std::vector<std::string> cellsOf(const LoadedTable& table) {
    std::vector<std::string> cells;
    for (uint32_t row = 0; row < table.sheet().rowCount(); ++row) {
        for (const char* column : {"id", "text", "count"}) cells.push_back(Row(table, row).cell(column).asText());
    }
    return cells;
}

const LoadedTable& read(int sheet) {
    const LoadedTable& table = Catalog::getInstance().table(schemaOf(sheet));
    Row(table, ROWS - 1).cell("text").asText();
    return table;
}

/// A minute of play between two tables read: the step that the client runs between frames.
void playOn(int64_t milliseconds) {
    Clock::advance(static_cast<double>(milliseconds) / 1000);
    Catalog::getInstance().letGoUnread(Clock::ticksMs());
}

class UnreadSheets : public testing::Test {
protected:
    void SetUp() override {
        for (int sheet = 0; sheet < SHEETS; ++sheet) write(sheet, sheetText(sheet));
    }
};

TEST_F(UnreadSheets, AreLetGoBeyondTheirBoundTheLeastLatelyReadFirstAndThoseReadOftenStay) {
    const size_t sheetBytes = read(0).heldBytes();
    const LoadedTable& often = read(1);
    const Sheet* oftenSheet = &often.sheet();
    const auto readAll = [&] {
        for (int sheet = 2; sheet < SHEETS; ++sheet) {
            read(sheet);
            read(1);
            playOn(READ_EVERY_MS);
            EXPECT_EQ(&often.sheet(), oftenSheet) << "a table read between every two steps is never let go";
        }
    };
    // What a round holds: the sheets read within the last while, at most the bound of those unread, and what the
    // catalogue keeps of each table (its file's name and version, its columns matched).
    const size_t bound = UNREAD_SHEETS_BOUND + (READ_WITHIN_UNREAD_AFTER + 1) * sheetBytes + SHEETS * 1024;
    EXPECT_TRUE(staysWithin(bound, readAll)) << "every sheet kept would take " << SHEETS * sheetBytes;

    size_t held = 0;
    for (int sheet = 0; sheet < SHEETS; ++sheet) held += Catalog::getInstance().table(schemaOf(sheet)).heldBytes();
    EXPECT_LE(held, UNREAD_SHEETS_BOUND + (READ_WITHIN_UNREAD_AFTER + 1) * sheetBytes);
}

TEST_F(UnreadSheets, ASheetLetGoReadsBackTheSameCellsAndARowKeptFromBeforeStillReadsItsOwn) {
    const LoadedTable& first = read(0);
    const std::vector<std::string> before = cellsOf(first);
    const Row kept(first, 41);
    const std::string keptText = kept.cell("text").asText();
    for (int sheet = 1; sheet < SHEETS && first.heldBytes() > 0; ++sheet) {
        read(sheet);
        playOn(READ_EVERY_MS);
    }
    ASSERT_EQ(first.heldBytes(), 0u) << "read longest ago, it is the first let go";

    EXPECT_EQ(kept.cell("text").asText(), keptText);
    EXPECT_EQ(cellsOf(first), before);
    EXPECT_EQ(Catalog::getInstance().table(schemaOf(0)).sheet().findRow(42 * 7), 41u);
}

TEST_F(UnreadSheets, AFileChangedAfterItsSheetWasLetGoIsReadAsItIsNowWithoutReadingPastItsEnd) {
    const LoadedTable& table = read(0);
    const Row last(table, ROWS - 1), early(table, 9);
    for (int sheet = 1; sheet < SHEETS && table.heldBytes() > 0; ++sheet) {
        read(sheet);
        playOn(READ_EVERY_MS);
    }
    ASSERT_EQ(table.heldBytes(), 0u);
    std::string changed = "text,id,added\ntext,int,bool\n,,\n";
    for (int row = 1; row <= 10; ++row) changed += fmt::format("新{},{},true\n", row, row * 7);
    write(0, changed + "#end,10\n");

    EXPECT_TRUE(last.cell("id").isAbsent()) << "past the end of the file as it is now";
    EXPECT_EQ(early.cell("id").asInt(), 70) << "its columns matched again by name";
    EXPECT_TRUE(early.cell("count").isAbsent());
}

// The derived tables were kept for the process, their accessors handing out references: those of each panel ever
// opened stayed.
TEST(SharedDerivedTables, OneThatNobodyHoldsOrHasAskedForInMinutesIsLetGoAndBuiltAgainTheSame) {
    const auto asked = [] { return std::pair(countedTable()->at(30), builds); };
    Shared<std::vector<int64_t>> held = countedTable();
    const int built = builds;
    const int64_t* cell = &held->at(999);
    playOn(UNREAD_AFTER_MS * 2);
    playOn(UNREAD_AFTER_MS * 2);
    EXPECT_EQ(*cell, 999 * 999) << "held, it stays however long ago it was asked for";
    held.reset();
    for (int minute = 0; minute < 10; ++minute) {
        EXPECT_EQ(asked(), std::pair(int64_t{900}, built)) << "asked for every minute, it stays";
        playOn(60'000);
    }
    playOn(UNREAD_AFTER_MS - 70'000);
    EXPECT_EQ(asked(), std::pair(int64_t{900}, built)) << "asked for within the last five minutes";
    // Counted as asked for at the next look, and not asked for again.
    playOn(10'000);
    playOn(UNREAD_AFTER_MS);
    EXPECT_EQ(asked(), std::pair(int64_t{900}, built + 1)) << "let go, and built again when next asked for";
}

}  // namespace
}  // namespace config
