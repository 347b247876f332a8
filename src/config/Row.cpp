#include "config/Row.h"

#include "config/Catalog.h"

namespace config {

Cell Row::cell(std::string_view columnName) const {
    const auto column = table_ ? table_->sheet->findColumn(columnName) : std::nullopt;
    return column ? table_->sheet->cell(index_, *column) : Cell();
}

Cell Row::fieldCell(int field) const {
    if (!table_ || field < 0) return {};
    const auto column = table_->columnOfField[static_cast<size_t>(field)];
    return column ? table_->sheet->cell(index_, *column) : Cell();
}

Cell Row::familyCell(int64_t number, int first, std::initializer_list<int> fields) const {
    if (number < first || number - first >= std::ssize(fields)) return {};
    return fieldCell(fields.begin()[number - first]);
}

}  // namespace config
