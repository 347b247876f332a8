#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "config/Cell.h"

namespace config {

struct LoadedTable;

/// What the client was compiled to expect of a table. Generated from the header rows of the shipped file.
struct Schema {
    struct Field {
        const char* name;
        const char* type;
    };

    const char* path;
    std::span<const Field> fields;
};

/// A read-only view of one row, and the base of the generated row types. In a default row every cell is absent.
class Row {
public:
    Row() = default;
    Row(const LoadedTable& table, uint32_t index) : table_(&table), index_(index) {}

    /// For column names that are computed. Absent when the table has no such column.
    Cell cell(std::string_view columnName) const;

    /// The row's place in its file, from 1.

    bool operator==(const Row&) const = default;

protected:
    /// The cell of the schema's field with this index; absent for a negative one.
    Cell fieldCell(int field) const;

    /// The cell of a numbered column family whose members, from number `first` on, are `fields`.
    Cell familyCell(int64_t number, int first, std::initializer_list<int> fields) const;

private:
    const LoadedTable* table_ = nullptr;
    uint32_t index_ = 0;
};

}  // namespace config
