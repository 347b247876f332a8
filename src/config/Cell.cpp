/*
 * Reads a stored cell as the type that the caller asks for. Most readers hand the parser of their
 * format to `parsedBy`, which gives it the cell as text and adds the cell's place to a TableError.
 * A cell without a sheet gives empty text, so those readers return whatever their parser makes of
 * a blank.
 */
#include "config/Cell.h"

#include "config/CellFormats.h"
#include "config/Sheet.h"
#include "config/TableError.h"

namespace config {

template <class Parse>
auto Cell::parsedBy(Parse parse) const {
    try {
        return parse(asText());
    } catch (const TableError& error) {
        // The parsers know only the text, so the place is put in front here, where the sheet, row
        // and column are known.
        throw TableError(sheet_->describe(row_, column_) + ": " + error.what());
    }
}

bool Cell::isAbsent() const {
    return !sheet_ || sheet_->stored(row_, column_).isAbsent();
}

std::string Cell::asText() const {
    if (!sheet_) return {};
    const auto stored = sheet_->stored(row_, column_);
    // A stored number is written out in decimal, so that the text parsers can take it too: a
    // stored 5 read by `asInts` is parsed from "5".
    return stored.isNumber() ? std::to_string(stored.number()) : std::string(sheet_->textOf(stored));
}

int64_t Cell::asInt() const {
    if (!sheet_) return 0;
    const auto stored = sheet_->stored(row_, column_);
    // A stored number skips the detour through text; only a cell kept as text is parsed.
    return stored.isNumber() ? stored.number() : parsedBy(parseInt);
}

double Cell::asReal() const {
    return parsedBy(parseReal);
}

bool Cell::asBool() const {
    return parsedBy(parseBool);
}

std::vector<int64_t> Cell::asInts() const {
    return parsedBy(parseInts);
}

std::vector<double> Cell::asReals() const {
    return parsedBy(parseReals);
}

std::vector<std::string> Cell::asTexts() const {
    return parsedBy(parseTexts);
}

std::vector<Tuple> Cell::asTuples() const {
    return parsedBy(parseTuples);
}

std::vector<Item> Cell::asItems() const {
    return parsedBy(parseItems);
}

Item Cell::asItem() const {
    return parsedBy(parseItem);
}

std::vector<GridPoint> Cell::asPoints() const {
    return parsedBy(parsePoints);
}

GridPoint Cell::asPoint() const {
    return parsedBy(parsePoint);
}

Date Cell::asDate() const {
    return parsedBy(parseDate);
}

DateRange Cell::asDateRange() const {
    return parsedBy(parseDateRange);
}

TimeOfDay Cell::asTime() const {
    return parsedBy(parseTime);
}

Amount Cell::asAmount() const {
    return parsedBy(parseAmount);
}

Jump Cell::asJump() const {
    return parsedBy(parseJump);
}

Term Cell::asTerm() const {
    return parsedBy(Term::parse);
}

}  // namespace config
