/*
 * Splits, counts and cuts UTF-8 text, taking the length of each character from its first byte
 * without looking at the bytes that follow. stepOf supplies that length, and skip and countSteps
 * walk the text with it.
 */
#include "runtime/util/StringUtil.h"

#include <algorithm>

#include "base/Text.h"

namespace StringUtil {
namespace {

constexpr std::size_t SHORTEST_CUT_TEXT = 50;

/// The length of the character that starts with this byte.
std::size_t stepOf(unsigned char lead) {
    // A continuation byte met as a first byte, 0x80 to 0xBF, counts as a character of its own.
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

/// The offset `count` characters behind `offset`, or the end of the text.
std::size_t skip(std::string_view text, std::size_t offset, std::int64_t count) {
    for (; count > 0 && offset < text.size(); --count) offset += stepOf(text[offset]);
    // A character cut off at the end makes the last step pass the end, and substr would throw for
    // such a start.
    return std::min(offset, text.size());
}

std::int64_t countSteps(std::string_view text, std::size_t (*step)(unsigned char)) {
    std::int64_t count = 0;
    // A cut-off last character still counts as one.
    for (std::size_t offset = 0; offset < text.size(); offset += step(text[offset])) ++count;
    return count;
}

}  // namespace

std::vector<std::string> skrip_string_split(std::string_view text, std::string_view separator) {
    return text.empty() ? std::vector<std::string>(1) : text::split(text, separator);
}

std::int64_t skrip_string_utf8len(std::string_view text) {
    return countSteps(text, stepOf);
}

std::string skrip_string_utf8sub(std::string_view text, std::int64_t first, std::int64_t count) {
    // A `first` below 1 means 1. In "a年b", first 2 and count 1 start at byte 1 and end at byte 4,
    // which gives 年.
    const auto start = skip(text, 0, std::max<std::int64_t>(first, 1) - 1);
    return std::string(text.substr(start, skip(text, start, count) - start));
}

std::string skrip_string_removechar(std::string_view text) {
    if (text.size() >= SHORTEST_CUT_TEXT) {
        const unsigned char last = text.back();
        if (stepOf(last) == 2 || stepOf(last) == 3) {
            text.remove_suffix(1);
        } else if (last >= 0x80 && stepOf(text[text.size() - 2]) == 3) {
            // Here the text ends with a three-byte character that lacks its last byte, so the two
            // present bytes go. The minimum length guarantees that there is a byte before the
            // last.
            text.remove_suffix(2);
        }
    }
    return std::string(text);
}

std::int64_t len_unicode(std::string_view text) {
    // Differs from skrip_string_utf8len only for first bytes from 0xF8 up, which count as one byte
    // here and as four there.
    return countSteps(text, [](unsigned char lead) { return lead >= 0xF8 ? 1 : stepOf(lead); });
}

}  // namespace StringUtil
