/*
 * Finds the CSV files of a folder by their stems and parses each into text cells when it is first
 * asked for. The parsed tables stay in a map, so later look-ups return the same object and
 * references to it remain valid.
 */
#include "artgen/Tables.h"

#include <csv.h>

#include <algorithm>

namespace artgen {
namespace {

constexpr size_t HEADER_ROWS = 3;
using Rows = std::vector<std::vector<std::string>>;

Rows parseCsv(const std::string& text) {
    Rows rows(1);
    const auto onCell = [](void* cell, size_t size, void* all) {
        static_cast<Rows*>(all)->back().emplace_back(std::string_view(static_cast<const char*>(cell), size));
    };
    const auto onRow = [](int, void* all) { static_cast<Rows*>(all)->emplace_back(); };
    csv_parser parser;
    csv_init(&parser, 0);
    csv_parse(&parser, text.data(), text.size(), onCell, onRow, &rows);
    csv_fini(&parser, onCell, onRow, &rows);
    csv_free(&parser);
    // `rows` starts with one empty row and gains another after each row read, so the last is
    // always a spare.
    rows.pop_back();
    return rows;
}

}  // namespace

const std::string& Tables::Table::cell(const std::vector<std::string>& row, std::string_view column) const {
    const auto found = std::ranges::find(columns, column);
    if (found == columns.end()) throw std::runtime_error("the table has no column " + std::string(column));
    return row[found - columns.begin()];
}

Tables::Tables(const fs::path& folder) {
    for (const auto& file : filesIn(folder, ".csv")) files_[file.stem()] = file;
}

const Tables::Table& Tables::operator[](const std::string& name) {
    auto [entry, isNew] = tables_.try_emplace(name);
    Table& table = entry->second;
    // Unknown names leave an empty table in the map.
    if (!isNew || !files_.contains(name)) return table;
    const Rows rows = parseCsv(readFile(files_[name]));
    if (rows.size() < HEADER_ROWS) return table;
    table.columns = rows[0];
    table.rows.assign(rows.begin() + HEADER_ROWS, rows.end());
    // The closing row only counts the others.
    if (!table.rows.empty() && !table.rows.back().empty() && table.rows.back().front() == "#end") table.rows.pop_back();
    // Short rows are padded with empty cells, so `cell` can index any column.
    for (auto& row : table.rows) row.resize(table.columns.size());
    return table;
}

}  // namespace artgen
