#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace text {

/// Every piece between separators, empty ones too; an empty text has no pieces.
std::vector<std::string> split(std::string_view text, std::string_view separator);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);
std::string_view trim(std::string_view text);
std::string replaceAll(std::string_view text, std::string_view what, std::string_view with);
std::string replaceFirst(std::string_view text, std::string_view what, std::string_view with);
/// Changes ASCII letters only.
std::string toLower(std::string_view text);
bool contains(std::string_view text, std::string_view piece);
/// True for one or more decimal digits and nothing else.
bool isDigits(std::string_view text);

/// The number that the whole text spells, blanks around it aside.
std::optional<int64_t> toInt(std::string_view text);
std::optional<double> toReal(std::string_view text);
/// Rounds down, and gives the nearest value instead of undefined behaviour for what does not fit (0 for NaN).
int64_t floorToInt(double value);

/// A number as the player reads it: whole values without ".0", others with up to 14 significant digits.
std::string number(double value);
template <std::integral T>
std::string number(T value) {
    return std::to_string(value);
}

/// One value for `fill`.
struct Argument {
    Argument(std::string value) : text(std::move(value)) {}
    Argument(std::string_view value) : text(value) {}
    Argument(const char* value) : text(value) {}
    Argument(double value) : text(number(value)) {}
    template <std::integral T>
    Argument(T value) : text(number(value)) {}

    std::string text;
};

/// Fills the %s, %d, %02d, %.1f and %% of a text from a table or a server, which must never reach printf.
/// A marker without a value, or one it does not know, stays as it is; spare values are ignored.
std::string fillList(std::string_view pattern, std::span<const Argument> values);
template <class... Values>
std::string fill(std::string_view pattern, const Values&... values) {
    const std::initializer_list<Argument> list{Argument(values)...};
    return fillList(pattern, {list.begin(), list.size()});
}

/// Percent-encodes everything but letters, digits and "-._~", for one value of a web query.
std::string urlEncode(std::string_view value);
/// Two lower-case digits a byte, and back.
std::string toHex(std::string_view bytes);
std::optional<std::string> fromHex(std::string_view hex);

}  // namespace text
