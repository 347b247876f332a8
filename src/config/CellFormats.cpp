/*
 * Turns the text of a data cell into numbers, lists and records, and throws a TableError that
 * quotes the text when it does not fit. Flat lists are gathered from the atoms of a parsed term.
 * Tuples come from a quick scan of plain numbers or, failing that, from the term's innermost
 * lists; items and points are built from tuples, dates and times from a flat list of numbers. No
 * state is kept between calls.
 */
#include "config/CellFormats.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

#include "base/Text.h"
#include "config/TableError.h"
#include "config/Term.h"

namespace config {
namespace {

// "0" counts as none here, so `parseInts("0")` gives an empty list and not one that holds 0.
// Parsers that must keep a 0 do not ask this.
bool meansNone(std::string_view text) {
    text = text::trim(text);
    return text.empty() || text == "0" || text == "[]" || text == "[ ]";
}

void require(bool holds, std::string_view text, const char* expected) {
    if (!holds) throw TableError("'" + std::string(text) + "' is not " + expected);
}

// A missing number is accepted only when the text is blank, and then reads as 0; other text
// without a number throws.
template <class Number>
Number numberOrZero(std::optional<Number> number, std::string_view text, const char* expected) {
    require(number || text::trim(text).empty(), text, expected);
    return number.value_or(0);
}

// Walks depth first and keeps the order, so nesting disappears: [[1,2],3] gives 1, 2, 3. `convert`
// is the Term member that reads an atom, which lets one walk serve whole numbers and reals.
template <class Value>
void collectAtoms(const Term& term, Value (Term::*convert)() const, std::vector<Value>& values) {
    if (!term.isList) values.push_back((term.*convert)());
    for (const Term& item : term) collectAtoms(item, convert, values);
}

template <class Value>
std::vector<Value> parseFlat(std::string_view text, Value (Term::*convert)() const) {
    std::vector<Value> values;
    if (!meansNone(text)) collectAtoms(Term::parse(text), convert, values);
    return values;
}

/// Each innermost list is a tuple, and so is an atom that stands beside lists.
void collectTuples(const Term& term, std::vector<Tuple>& tuples) {
    // A list that holds a list is only a container, so its items are visited one by one: [[1,2],3]
    // gives the tuples {1,2} and {3}.
    if (std::ranges::any_of(term, &Term::isList)) {
        for (const Term& item : term) collectTuples(item, tuples);
        return;
    }
    Tuple tuple;
    collectAtoms(term, &Term::asInt, tuple);
    // An empty list leaves no tuple, which lets `parseItems` read the first field without asking
    // for the size.
    if (!tuple.empty()) tuples.push_back(std::move(tuple));
}

/// The common cell of whole numbers joined by `|` and `,` alone, such as "1|2|1,5|3|0", read as `collectTuples` reads
/// its terms, but without building them: where both separators stand, the first one met joins the fields of a tuple.
/// False, with nothing read, for anything else (blanks, brackets, words, empty pieces).
bool readPlainTuples(std::string_view text, std::vector<Tuple>& tuples) {
    const size_t first = text.find_first_of("|,");
    // In "1|2|1,5|3|0" the `|` comes first and joins fields, so `,` splits the tuples: {1,2,1} and
    // {5,3,0}. Without any separator the choice has no effect.
    const char inner = first == std::string_view::npos ? '|' : text[first], outer = inner == '|' ? ',' : '|';
    std::vector<Tuple> read(1);
    // The bound is `<=` so that a separator at the very end gets one more round: in "1|" the last
    // piece starts at 2, is empty, and the text is refused.
    for (size_t start = 0; start <= text.size();) {
        const size_t stop = std::min(text.find_first_of("|,", start), text.size());
        int64_t number = 0;
        const char* end = text.data() + stop;
        const auto [parsed, error] = std::from_chars(text.data() + start, end, number);
        // The number must fill its whole piece, so "1x" is refused, and so is a number too large
        // for int64_t.
        if (stop == start || parsed != end || error != std::errc()) return false;
        read.back().push_back(number);
        if (stop < text.size() && text[stop] == outer) read.emplace_back();
        start = stop + 1;
    }
    // Where the tuples are split by the outer separator, a lone number is a tuple of its own; else all are one.
    tuples.insert(tuples.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    return true;
}

template <class Value>
Value onlyOne(const std::vector<Value>& values, std::string_view text, const char* expected) {
    // No value at all is allowed and gives a zero record, which tests false; two or more throw.
    require(values.size() <= 1, text, expected);
    return values.empty() ? Value{} : values.front();
}

/// The numbers of a date or time, however they are joined.
std::vector<int> calendarNumbers(std::string_view text) {
    std::string joined(text);
    // With one separator for all, `parseInts` can read the text: "2024-5-6 10:30:0" becomes
    // "2024,5,6,10,30,0", six numbers.
    std::ranges::replace_if(
        joined, [](char c) { return c == '/' || c == '-' || c == ':' || c == ' '; }, ',');
    std::vector<int> numbers;
    for (const int64_t number : parseInts(joined)) {
        // Each `-` was turned into a comma above, so no minus sign is left and an upper limit is
        // enough. It also makes the cast to int lossless.
        require(number <= 9999, text, "a date or time");
        numbers.push_back(static_cast<int>(number));
    }
    return numbers;
}

TimeOfDay makeTime(int hour, int minute, int second, std::string_view text) {
    // Hour 24 is let through, so that 24:00:00 can name the end of a day; `secondsOfDay` then
    // gives 86400.
    require(hour <= 24 && minute < 60 && second < 60, text, "a time of day");
    return {hour, minute, second};
}

/// From three numbers, or six with the time of day.
Date makeDate(const int* numbers, size_t count, std::string_view text) {
    // The count is checked before the array is read, since `parseDate` passes on however many
    // numbers it found.
    require(count == 3 || count == 6, text, "a date");
    Date date{numbers[0], numbers[1], numbers[2]};
    // Three zeros are an unset date, not an error. This is compared before the time is filled in,
    // as the time is part of the comparison.
    const bool unset = date == Date{};
    require(unset || (date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31), text, "a date");
    if (count == 6) date.time = makeTime(numbers[3], numbers[4], numbers[5], text);
    return date;
}

bool isWord(const Term& term) {
    // `std::isalpha` is undefined for a negative char, hence the cast for bytes above 127.
    return !term.text.empty() && std::isalpha(static_cast<unsigned char>(term.text.front()));
}

}  // namespace

int64_t parseInt(std::string_view text) {
    return numberOrZero(text::toInt(text), text, "a whole number");
}

double parseReal(std::string_view text) {
    const auto value = numberOrZero(text::toReal(text), text, "a number");
    // An infinity or NaN is refused even if the conversion produced one.
    require(std::isfinite(value), text, "a number");
    return value;
}

bool parseBool(std::string_view text) {
    text = text::trim(text);
    if (text == "true" || text == "TRUE" || text == "1") return true;
    require(text == "false" || text == "FALSE" || text == "0" || text.empty(), text, "true or false");
    return false;
}

std::vector<int64_t> parseInts(std::string_view text) {
    return parseFlat(text, &Term::asInt);
}

std::vector<double> parseReals(std::string_view text) {
    return parseFlat(text, &Term::asReal);
}

std::vector<std::string> parseTexts(std::string_view text) {
    if (meansNone(text)) return {};
    // One closing `|` ends the last piece and does not begin an empty one: "a|b|" is split as
    // "a|b".
    if (text.ends_with('|')) text.remove_suffix(1);
    return text::split(text, "|");
}

std::vector<Tuple> parseTuples(std::string_view text) {
    std::vector<Tuple> tuples;
    // The quick scan adds nothing when it gives up, so the term route starts from an empty list
    // and no tuple is read twice.
    if (!meansNone(text) && !readPlainTuples(text, tuples)) collectTuples(Term::parse(text), tuples);
    return tuples;
}

std::vector<Item> parseItems(std::string_view text) {
    std::vector<Item> items;
    for (const Tuple& fields : parseTuples(text)) {
        const int64_t bind = fields.size() > 2 ? fields[2] : 0;
        require(fields.size() <= 3 && (bind == 0 || bind == 1), text, "a list of item id, count and bind flag");
        // A missing count means 1 and a missing flag means unbound: "101" is one of item 101,
        // "101|5|1" five of it, bound. "101,5" is likewise a single item with a count, not two
        // items.
        items.push_back({.typeid_ = fields[0], .num = fields.size() > 1 ? fields[1] : 1, .bind = bind == 1});
    }
    return items;
}

Item parseItem(std::string_view text) {
    return onlyOne(parseItems(text), text, "a single item");
}

std::vector<GridPoint> parsePoints(std::string_view text) {
    std::vector<GridPoint> points;
    for (const Tuple& fields : parseTuples(text)) {
        // The range is checked on the 64-bit values, before the casts below could cut them.
        require(fields.size() == 2 && std::in_range<int>(fields[0]) && std::in_range<int>(fields[1]), text,
                "a list of points");
        points.push_back({static_cast<int>(fields[0]), static_cast<int>(fields[1])});
    }
    return points;
}

GridPoint parsePoint(std::string_view text) {
    return onlyOne(parsePoints(text), text, "a single point");
}

Date parseDate(std::string_view text) {
    if (meansNone(text)) return {};
    const auto numbers = calendarNumbers(text);
    return makeDate(numbers.data(), numbers.size(), text);
}

DateRange parseDateRange(std::string_view text) {
    if (meansNone(text)) return {};
    const auto numbers = calendarNumbers(text);
    const size_t half = numbers.size() / 2;
    // Six numbers are split 3 and 3, two dates without a time; twelve are split 6 and 6, each with
    // its time. Thus "2024-5-1 2024-5-9" runs from 1 to 9 May.
    require(numbers.size() == 6 || numbers.size() == 12, text, "a pair of dates");
    return {makeDate(numbers.data(), half, text), makeDate(numbers.data() + half, half, text)};
}

TimeOfDay parseTime(std::string_view text) {
    if (meansNone(text)) return {};
    const auto numbers = calendarNumbers(text);
    require(numbers.size() == 2 || numbers.size() == 3, text, "a time of day");
    // Two numbers are hour and minute, with the second taken as 0.
    return makeTime(numbers[0], numbers[1], numbers.size() == 3 ? numbers[2] : 0, text);
}

Amount parseAmount(std::string_view text) {
    if (meansNone(text)) return {};
    const Term whole = Term::parse(text);
    // A pair wrapped in one more list is unwrapped. `pair` refers into `whole`, which must
    // therefore outlive it.
    const Term& pair = whole.size() == 1 ? whole[0] : whole;
    require(pair.size() == 2 && isWord(pair[0]), text, "a currency and an amount");
    return {pair[0].text, pair[1].asInt()};
}

Jump parseJump(std::string_view text) {
    // `meansNone` is not asked here, because it would drop a lone "0" that belongs in the args.
    const Term command = Term::parse(text);
    Jump jump;
    // A lone atom is put into a list of one, so that a single piece and a list go through the same
    // loop.
    for (const Term& piece : command.isList ? command.items : std::vector{command}) {
        // Only a word in first place becomes the kind; once a kind or an argument is there, each
        // piece is read as a number.
        if (isWord(piece) && jump.kind.empty() && jump.args.empty()) {
            jump.kind = piece.text;
        } else {
            jump.args.push_back(piece.asInt());
        }
    }
    return jump;
}

}  // namespace config
