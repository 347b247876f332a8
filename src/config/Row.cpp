#include "config/Row.h"

#include "config/Catalog.h"

namespace config {

// A row past the end of its sheet is one kept from before its file changed (see LoadedTable::readAgain).

Cell Row::cell(std::string_view columnName) const {
    if (!table_) return {};
    const Sheet& sheet = table_->sheet();
    const auto column = sheet.findColumn(columnName);
    return column && index_ < sheet.rowCount() ? sheet.cell(index_, *column) : Cell();
}

Cell Row::fieldCell(int field) const {
    if (!table_ || field < 0) return {};
    const Sheet& sheet = table_->sheet();
    const auto column = table_->columnOfField(static_cast<size_t>(field));
    return column && index_ < sheet.rowCount() ? sheet.cell(index_, *column) : Cell();
}

Cell Row::familyCell(int64_t number, int first, std::initializer_list<int> fields) const {
    if (number < first || number - first >= std::ssize(fields)) return {};
    return fieldCell(fields.begin()[number - first]);
}

}  // namespace config
