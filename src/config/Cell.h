#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/CellValues.h"
#include "config/Term.h"

namespace config {

class Sheet;

/// A view of one cell. An absent cell reads as 0, false, "" or "none". Reading a cell in a format that it does not have
/// throws a TableError that names file, row and column.
class Cell {
public:
    Cell() = default;
    Cell(const Sheet& sheet, uint32_t row, uint32_t column) : sheet_(&sheet), row_(row), column_(column) {}

    bool isAbsent() const;

    int64_t asInt() const;
    double asReal() const;
    bool asBool() const;
    std::string asText() const;
    std::vector<int64_t> asInts() const;
    std::vector<double> asReals() const;
    std::vector<std::string> asTexts() const;
    std::vector<Tuple> asTuples() const;
    std::vector<Item> asItems() const;
    Item asItem() const;
    std::vector<GridPoint> asPoints() const;
    GridPoint asPoint() const;
    Date asDate() const;
    DateRange asDateRange() const;
    TimeOfDay asTime() const;
    Amount asAmount() const;
    Jump asJump() const;
    Term asTerm() const;

private:
    template <class Parse>
    auto parsedBy(Parse parse) const;

    const Sheet* sheet_ = nullptr;
    uint32_t row_ = 0;
    uint32_t column_ = 0;
};

}  // namespace config
