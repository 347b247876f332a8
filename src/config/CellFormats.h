#pragma once

#include <string_view>

#include "config/CellValues.h"

/// The text formats of data cells, as docs/data.md lists them. Each parser allows blanks around the value, reads a
/// blank text as "none" and throws TableError at anything that does not fit.
namespace config {

int64_t parseInt(std::string_view text);
double parseReal(std::string_view text);
bool parseBool(std::string_view text);
std::vector<int64_t> parseInts(std::string_view text);
std::vector<double> parseReals(std::string_view text);
std::vector<std::string> parseTexts(std::string_view text);
std::vector<Tuple> parseTuples(std::string_view text);
std::vector<Item> parseItems(std::string_view text);
Item parseItem(std::string_view text);
std::vector<GridPoint> parsePoints(std::string_view text);
GridPoint parsePoint(std::string_view text);
Date parseDate(std::string_view text);
DateRange parseDateRange(std::string_view text);
TimeOfDay parseTime(std::string_view text);
Amount parseAmount(std::string_view text);
Jump parseJump(std::string_view text);

}  // namespace config
