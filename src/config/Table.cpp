/*
 * Answers key and row number lookups for table views by passing them to the sheet that the
 * catalog's entry holds at that moment. Lookups fail in two ways: the find methods return nothing,
 * the index methods throw. Row substitution builds a complete sheet text and hands the parsed
 * result to the catalog.
 */
#include "config/Table.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/Log.h"
#include "base/Text.h"
#include "config/Catalog.h"
#include "config/TableError.h"

namespace config {

TableBase::TableBase(const Schema& schema) : table_(&Catalog::getInstance().table(schema)) {}

const std::string& TableBase::agentAtLoad() const {
    return table_->agent();
}

uint32_t TableBase::rowCount() const {
    return table_->sheet().rowCount();
}

std::optional<uint32_t> TableBase::findIndex(int64_t key) const {
    return table_->sheet().findRow(key);
}

std::optional<uint32_t> TableBase::findIndex(std::string_view key) const {
    return table_->sheet().findRow(key);
}

std::optional<uint32_t> TableBase::findSentIndex(int64_t key) const {
    const auto index = findIndex(key);
    if (!index && key != 0) logWarning("{} has no row for the id {} that the server sent", table_->sheet().name(), key);
    return index;
}

uint32_t TableBase::indexOf(int64_t key) const {
    if (const auto index = findIndex(key)) return *index;
    // A number without a row is tried again as text, so 7 also finds the key "7"; the text
    // overload throws if that fails too.
    return indexOf(std::to_string(key));
}

uint32_t TableBase::indexOf(std::string_view key) const {
    if (const auto index = findIndex(key)) return *index;
    throw TableError(fmt::format("{} has no row with the key {}", table_->sheet().name(), key));
}

uint32_t TableBase::indexOfRowNumber(int64_t number) const {
    // Row numbers count from 1 and indexes from 0, so an empty table refuses every number.
    if (number >= 1 && number <= allcount()) return static_cast<uint32_t>(number - 1);
    throw TableError(fmt::format("{} has no row number {}", table_->sheet().name(), number));
}

void substituteRows(const Schema& schema, std::string_view csv) {
    // Without `min`, a text that is empty or all newlines would remove `npos` characters.
    csv.remove_prefix(std::min(csv.find_first_not_of('\n'), csv.size()));
    const auto names = csv.substr(0, csv.find('\n'));

    std::vector<std::string_view> types;
    for (const std::string& name : text::split(names, ",")) {
        const auto field = std::ranges::find(schema.fields, name, &Schema::Field::name);
        if (field == schema.fields.end()) throw TableError(fmt::format("{} has no column '{}'", schema.path, name));
        types.emplace_back(field->type);
    }
    // The column names fill the meaning row too: "id,name", then the two types, then "id,name"
    // again, then the rows, whose leading newline is still in the remainder.
    const auto file = fmt::format("{0}\n{1}\n{0}{2}", names, fmt::join(types, ","), csv.substr(names.size()));
    // The sheet is parsed before `replace` is entered, so a malformed text throws and leaves the
    // catalog as it was.
    Catalog::getInstance().replace(schema, std::make_shared<const Sheet>(schema.path, file));
}

}  // namespace config
