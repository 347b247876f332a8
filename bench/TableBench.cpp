/*
 * Times the loading of a generated table through config::Sheet and the reading of one cell by key
 * from levelVO. The loading benchmark also measures the heap that a loaded sheet holds, as a
 * multiple of the text's size. Limits go to target() after the timed loop.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>

#include "Target.h"
#include "config/Sheet.h"
#include "tables/levelVO.h"

namespace {

constexpr int ROWS = 5000;
constexpr int COLUMNS = 100;

/// Shaped like the item table: mostly numbers, many of them 0, some texts and an item list.
std::string wideTable() {
    const auto typeOf = [](int column) { return column == 1 ? "items" : column % 10 == 2 ? "text" : "int"; };
    std::string csv;
    // Rows -3 to -1 are heading rows, the middle one holding the column types; data starts at row
    // 0.
    for (int row = -3; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            const std::string_view type = typeOf(column);
            if (row < 0) {
                csv += row == -2 ? std::string(type) : fmt::format("c{}", column);
            } else if (type == "int") {
                csv += std::to_string(column == 0 ? 1000000 + row * 7 : column % 2 * row * column);
            } else {
                csv += type == "text" ? fmt::format("霜原之刃{}", row) : "\"22700108|1|1,310010|5\"";
            }
            csv += column + 1 < COLUMNS ? ',' : '\n';
        }
    }
    return csv;
}

double heapInUse() {
    const auto heap = mallinfo2();
    // Blocks that malloc maps on their own are counted in hblkhd, so a large buffer would be
    // missed without it.
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

void loadWideTable(benchmark::State& state) {
    const std::string csv = wideTable();
    double memoryPerByte = 0;
    for (auto _ : state) {
        const double before = heapInUse();
        const config::Sheet sheet("wide.csv", csv);
        // Read while the sheet is still alive: past the end of its scope the difference would no
        // longer show its memory.
        memoryPerByte = (heapInUse() - before) / static_cast<double>(csv.size());
    }
    target(state, {"load a table of 5,000 rows and 100 columns", 50});
    target(state, {"its memory, against the file's size", 3, "x"}, memoryPerByte);
}
BENCHMARK(loadWideTable)->Unit(benchmark::kMillisecond);

void readCellByKey(benchmark::State& state) {
    const int64_t levels = gameconfig::levelVO().allcount();
    int64_t level = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gameconfig::levelVO().at(level).exp());
        // Steps by 997 and wraps within 1 to levels, so that successive reads ask for distant
        // keys.
        level = (level + 996) % levels + 1;
    }
    target(state, {"read a cell by key", 50, "ns"});
}
BENCHMARK(readCellByKey);

}  // namespace
