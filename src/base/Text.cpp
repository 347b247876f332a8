/*
 * Parses, formats and encodes text without depending on the C locale. Number parsing goes through
 * `parseWhole`, which accepts a text only if all of it is used. `fillList` walks a pattern marker
 * by marker: `readMarker` decodes what follows a "%", and `filled` turns the next value into text,
 * going back through the number parsers when the marker asks for a number.
 */
#include "base/Text.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace text {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

template <class Number>
std::optional<Number> parseWhole(std::string_view text) {
    text = trim(text);
    // `from_chars` accepts a minus sign but no plus.
    if (text.starts_with('+')) text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both checks are needed: the error covers no digits and overflow, while the end pointer
    // catches leftovers, as in "12px", where parsing stops after "12".
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// What follows a "%": an optional width and precision of at most two digits each, and a letter.
struct Marker {
    bool zeroPadded = false;
    int width = 0;
    int precision = 6;
    char letter = 0;
    size_t length = 0;
};

// For "05.1f" this gives zero padding, width 5, precision 1, letter 'f' and length 5. If the text
// ends before a letter, `letter` stays 0, which `fillList` does not know, so the length, then one
// past the end, goes unused.
Marker readMarker(std::string_view rest) {
    Marker marker{.zeroPadded = rest.starts_with('0')};
    size_t at = marker.zeroPadded ? 1 : 0;
    const auto readNumber = [&] {
        int value = 0;
        for (int digits = 0; digits < 2 && at < rest.size() && isDigit(rest[at]); ++digits) {
            value = value * 10 + (rest[at++] - '0');
        }
        return value;
    };
    marker.width = readNumber();
    if (at < rest.size() && rest[at] == '.') {
        ++at;
        marker.precision = readNumber();
    }
    if (at < rest.size()) marker.letter = rest[at];
    marker.length = at + 1;
    return marker;
}

std::string filled(const Marker& marker, const std::string& value) {
    const auto real = toReal(value);
    // A value that is no number is inserted as text even for %d or %f, aligned to the right within
    // the width.
    if (marker.letter == 's' || !real) return fmt::format("{:>{}}", value, marker.width);
    if (marker.letter == 'f') {
        return fmt::format(fmt::runtime(marker.zeroPadded ? "{:0{}.{}f}" : "{:{}.{}f}"), *real, marker.width,
                           marker.precision);
    }
    // Whole numbers are parsed as such first, since a double cannot hold all of them:
    // 9007199254740993 would become 9007199254740992. Others lose their fraction towards zero, so
    // "-3.9" gives -3.
    const int64_t whole = toInt(value).value_or(floorToInt(std::trunc(*real)));
    return fmt::format(fmt::runtime(marker.zeroPadded ? "{:0{}}" : "{:{}}"), whole, marker.width);
}

}  // namespace

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    // "a,,b" gives "a", "" and "b". An empty separator would be found at 0 forever, so it skips
    // the loop and the text stays one piece.
    for (size_t at; !separator.empty() && (at = text.find(separator)) != text.npos;) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    return fmt::format("{}", fmt::join(pieces, separator));
}

std::string_view trim(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\r\n";
    // For a text of blanks only, `npos` is cut down to the size here, and below `npos + 1` wraps
    // to 0, so the result is empty.
    text.remove_prefix(std::min(text.find_first_not_of(BLANKS), text.size()));
    return text.substr(0, text.find_last_not_of(BLANKS) + 1);
}

std::string replaceAll(std::string_view text, std::string_view what, std::string_view with) {
    // An empty `what` leaves the text unchanged, because `split` then returns it whole.
    return join(split(text, what), with);
}

std::string replaceFirst(std::string_view text, std::string_view what, std::string_view with) {
    std::string result(text);
    if (const size_t at = text.find(what); at != text.npos) result.replace(at, what.size(), with);
    return result;
}

std::string toLower(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

bool contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != text.npos;
}

bool isDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, isDigit);
}

std::optional<int64_t> toInt(std::string_view text) {
    return parseWhole<int64_t>(text);
}

std::optional<double> toReal(std::string_view text) {
    const auto value = parseWhole<double>(text);
    // `from_chars` also reads "inf" and "nan", which are refused here.
    return value && std::isfinite(*value) ? value : std::nullopt;
}

int64_t floorToInt(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is the first double above the int64 range. The greatest int64 has no exact double, so
    // the bound is written as a power of two.
    if (value >= 0x1p63) return std::numeric_limits<int64_t>::max();
    if (value <= -0x1p63) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(std::floor(value));
}

std::string number(double value) {
    // Infinity equals its own floor, so the size check is what keeps it, and other values too
    // large for the cast, out of the conversion.
    if (value == std::floor(value) && std::abs(value) < 0x1p63) return std::to_string(static_cast<int64_t>(value));
    // 14 digits hide binary rounding: 0.30000000000000004 reads "0.3".
    return fmt::format("{:.14g}", value);
}

std::string fillList(std::string_view pattern, std::span<const Argument> values) {
    std::string result;
    for (size_t at; (at = pattern.find('%')) != pattern.npos;) {
        result += pattern.substr(0, at);
        pattern.remove_prefix(at + 1);
        const Marker marker = readMarker(pattern);
        if (!values.empty() && std::string_view("sdif").find(marker.letter) != pattern.npos) {
            // With the values 5 and 7, "%02d:%02d" becomes "05:07". Values go straight to the
            // result and are not scanned again, so a "%" inside one stays plain text.
            result += filled(marker, values.front().text);
            values = values.subspan(1);
            pattern.remove_prefix(marker.length);
        } else {
            result += '%';
            // "%%" loses its second sign here. For any other marker only the "%" has been
            // consumed, so the rest is copied as ordinary text and no value is used up.
            if (pattern.starts_with('%')) pattern.remove_prefix(1);
        }
    }
    return result += pattern;
}

std::string urlEncode(std::string_view value) {
    std::string result;
    for (const char c : value) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool plain = letter || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
        // The cast matters where `char` is signed: bytes from 0x80 up would otherwise format as
        // negative numbers. A space becomes "%20".
        result += plain ? std::string(1, c) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return result;
}

std::string toHex(std::string_view bytes) {
    std::string result;
    for (const char c : bytes) result += fmt::format("{:02x}", static_cast<unsigned char>(c));
    return result;
}

std::optional<std::string> fromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (const char* at = hex.data(); at != hex.data() + hex.size(); at += 2) {
        unsigned char byte = 0;
        // Both characters must be digits: for "4g" parsing stops after one, and the whole text is
        // refused. Digits of either case are accepted.
        if (std::from_chars(at, at + 2, byte, 16).ptr != at + 2) return std::nullopt;
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

}  // namespace text
