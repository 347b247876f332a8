/*
 * Checks the table files as they are, all together: that they load, that the derived tables build
 * from them, and that ids in one table lead to rows of another. The links to follow come from the
 * sheets' own column headers, which name a target table and perhaps a target column, so a new
 * table is covered without a change here. Faults are gathered into one text and expected to be
 * empty, so one run shows them all.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/Text.h"
#include "config/Derived.h"
#include "config/Sheet.h"
#include "platform/Files.h"

namespace {

using config::CellFormat;
using Sheets = std::map<std::string, std::shared_ptr<const config::Sheet>>;

// Sheets are filed by file name without folder or extension, which is the form that a header's
// targetTable is looked up in. Two files of the same name in different folders would leave only
// the first in the map. A file that fails to load is recorded as a failure and the others still
// load.
Sheets loadAll() {
    Sheets sheets;
    for (const std::string& path : Files::getInstance().list("tables", ".csv")) {
        EXPECT_NO_THROW(sheets.emplace(std::filesystem::path(path).stem(), config::Sheet::load(path)));
    }
    return sheets;
}

/// The keys that a cell holds, without those that mean "none".
std::vector<std::string> keysIn(const config::Cell& cell, CellFormat format) {
    // Keys in text columns are passed on as they are; the filter for "none" below applies to
    // numbers alone.
    if (format == CellFormat::Text || format == CellFormat::Texts) return cell.asTexts();
    std::vector<int64_t> ids;
    if (format == CellFormat::Tuples || format == CellFormat::Items || format == CellFormat::Item) {
        // Only the first number of a tuple is an id: of 5|800 the 5 is looked up and the 800 is
        // not.
        for (const config::Tuple& tuple : cell.asTuples()) ids.push_back(tuple.front());
    } else {
        ids = cell.asInts();
    }
    std::vector<std::string> keys;
    for (const int64_t id : ids) {
        // Zero and negative numbers stand for "none", so 0, 12 and -1 give the single key 12.
        if (id > 0) keys.push_back(std::to_string(id));
    }
    return keys;
}

std::set<std::string> danglingKeys(const config::Sheet& sheet, uint32_t column, const config::Sheet& target) {
    const config::Column& header = sheet.columns()[column];
    std::set<std::string> targets;
    // If the target has no column of that name, the set stays empty and every key of the cell is
    // reported as dangling.
    if (const auto targetColumn = target.findColumn(header.targetColumn)) {
        for (uint32_t row = 0; row < target.rowCount(); ++row) targets.insert(target.cell(row, *targetColumn).asText());
    }
    std::set<std::string> dangling;
    for (uint32_t row = 0; row < sheet.rowCount(); ++row) {
        for (const std::string& key : keysIn(sheet.cell(row, column), header.format)) {
            // Without a target column the key is the target's own row key; with one, it may be any
            // value found in that column.
            const bool found = header.targetColumn.empty() ? target.findRow(key).has_value() : targets.contains(key);
            if (!found) dangling.insert(key);
        }
    }
    return dangling;
}

TEST(ShippedTables, AllLoadAndAllDerivedTablesBuild) {
    EXPECT_FALSE(loadAll().empty());
    EXPECT_FALSE(config::DerivedTable::all().empty());
    // Asking for the table is what builds it, so an error in its builder shows up here under the
    // table's name.
    for (const auto* table : config::DerivedTable::all()) EXPECT_NO_THROW(table->get()) << table->name();
}

TEST(ShippedTables, NoIdPointsToNothing) {
    const Sheets sheets = loadAll();
    std::string faults;
    for (const auto& [name, sheet] : sheets) {
        for (uint32_t column = 0; column < sheet->columns().size(); ++column) {
            const config::Column& header = sheet->columns()[column];
            if (header.targetTable.empty()) continue;
            const std::string place = name + "." + header.name + " > " + header.targetTable;
            const auto target = sheets.find(header.targetTable);
            if (target == sheets.end()) {
                faults += place + ": no such table\n";
            } else if (const auto keys = danglingKeys(*sheet, column, *target->second); !keys.empty()) {
                faults += place + ": " + text::join({keys.begin(), keys.end()}, " ") + "\n";
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << faults;
}

// Every feature adds rows to these tables, and a merge keeps the rows of both sides without a conflict (see
// .gitattributes); two features that took the same number would leave one row found by it and the other lost.
TEST(ShippedTables, TheTablesThatEveryFeatureAddsToGiveEachNumberOnce) {
    const std::vector<std::string> added = {
        "tables/items/itemVO.csv",      "tables/items/gift.csv",      "tables/world/mapClientVO.csv",
        "tables/world/mapServerVO.csv", "tables/world/monsterVO.csv", "tables/world/npcBaseVo.csv",
        "tables/combat/buffVO.csv",     "tables/combat/skillVO.csv",  "tables/core/errorCode.csv",
        "tables/core/showOff.csv",
    };
    std::string faults;
    for (const std::string& path : added) {
        const auto sheet = config::Sheet::load(path);
        for (uint32_t row = 0; row < sheet->rowCount(); ++row) {
            const std::string key = sheet->cell(row, 0).asText();
            // With a number given twice, findRow gives the later row. If rows 0 and 3 both have
            // the key 7, it answers 3 for both, so row 0 does not find itself and is reported.
            if (sheet->findRow(key) != row) faults += path + ": " + key + "\n";
        }
    }
    EXPECT_TRUE(faults.empty()) << faults;
}

}  // namespace
