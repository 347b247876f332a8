/*
 * Works out from a column's type text how its cells are read and which table its ids point at. One
 * list ties each format to its name, its C++ type and its reader in Cell; `setType` searches it by
 * name and `infoOf` by format.
 */
#include "config/Column.h"

#include <algorithm>

#include "config/TableError.h"

namespace config {
namespace {

// Each CellFormat needs an entry, because `infoOf` uses what it finds without checking for the
// end.
constexpr FormatInfo FORMATS[] = {
    {CellFormat::Int, "int", "int64_t", "asInt"},
    {CellFormat::NumText, "numtext", "int64_t", "asInt"},
    {CellFormat::Real, "real", "double", "asReal"},
    {CellFormat::Bool, "bool", "bool", "asBool"},
    {CellFormat::Text, "text", "std::string", "asText"},
    {CellFormat::Ints, "ints", "std::vector<int64_t>", "asInts"},
    {CellFormat::Reals, "reals", "std::vector<double>", "asReals"},
    {CellFormat::Texts, "texts", "std::vector<std::string>", "asTexts"},
    {CellFormat::Tuples, "tuples", "std::vector<config::Tuple>", "asTuples"},
    {CellFormat::Items, "items", "std::vector<config::Item>", "asItems"},
    {CellFormat::Item, "item", "config::Item", "asItem"},
    {CellFormat::Point, "point", "config::GridPoint", "asPoint"},
    {CellFormat::Points, "points", "std::vector<config::GridPoint>", "asPoints"},
    {CellFormat::Date, "date", "config::Date", "asDate"},
    {CellFormat::DateRange, "daterange", "config::DateRange", "asDateRange"},
    {CellFormat::Time, "time", "config::TimeOfDay", "asTime"},
    {CellFormat::Amount, "amount", "config::Amount", "asAmount"},
    {CellFormat::Jump, "jump", "config::Jump", "asJump"},
    {CellFormat::Term, "term", "config::Term", "asTerm"},
    {CellFormat::Any, "any", "config::Cell", ""},
};

/// Cuts `text` at the first `mark` and returns what stood behind it.
std::string_view takeSuffix(std::string_view& text, char mark) {
    // Without the mark, `text` stays whole and the result is empty, the same as for a mark with
    // nothing behind it.
    const auto at = text.find(mark);
    if (at == std::string_view::npos) return {};
    const auto suffix = text.substr(at + 1);
    text = text.substr(0, at);
    return suffix;
}

}  // namespace

void Column::setType(std::string_view type) {
    // Asked before the text is cut, since afterwards a bare `>` would look like no target.
    const bool namesTarget = type.find('>') != std::string_view::npos;
    // The target goes first, so that the `?` stands at the end: "int?>npcVO" leaves "int?", then
    // "int".
    auto target = takeSuffix(type, '>');
    targetColumn = takeSuffix(target, '.');
    targetTable = target;

    optional = type.ends_with('?');
    if (optional) type.remove_suffix(1);

    const auto* info = std::ranges::find(FORMATS, type, &FormatInfo::name);
    if (info == std::end(FORMATS)) throw TableError("unknown type '" + std::string(type) + "'");
    format = info->format;
    // Item ids point at the item table unless the type has a `>` of its own; "item>" thus has no
    // target.
    if (!namesTarget && (format == CellFormat::Item || format == CellFormat::Items)) targetTable = "itemVO";
}

const FormatInfo& infoOf(CellFormat format) {
    return *std::ranges::find(FORMATS, format, &FormatInfo::format);
}

}  // namespace config
