/*
 * Decodes and encodes UTF-8 one character at a time. The reading functions advance through `next`,
 * which moves the offset by at least one byte, so their loops end on any input. `decode` and
 * `characters` turn broken bytes into `REPLACEMENT`, whereas `substr` and `truncateBytes` only
 * look for boundaries and copy the original bytes.
 */
#include "base/Utf8.h"

namespace utf8 {
namespace {

bool isScalarValue(char32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

size_t skip(std::string_view text, size_t offset, size_t count) {
    for (; count > 0 && offset < text.size(); --count) next(text, offset);
    return offset;
}

}  // namespace

char32_t next(std::string_view text, size_t& offset) {
    const auto lead = static_cast<unsigned char>(text[offset++]);
    if (lead < 0x80) return lead;
    // The lead byte tells how many bytes follow. Continuation bytes (0x80 to 0xBF) and those from
    // 0xF8 up cannot lead, and get 0.
    const size_t more = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (more == 0 || offset + more > text.size()) return REPLACEMENT;
    // The mask keeps the lead's payload bits. For E2 82 AC, `more` is 2 and the value goes 0x2,
    // 0x82, 0x20AC.
    char32_t value = lead & (0x3F >> more);
    for (size_t i = 0; i < more; ++i) {
        const auto byte = static_cast<unsigned char>(text[offset + i]);
        // The offset has passed only the lead, so the next call starts at the byte after it and a
        // valid character there is not lost.
        if ((byte & 0xC0) != 0x80) return REPLACEMENT;
        value = value << 6 | (byte & 0x3F);
    }
    constexpr char32_t SMALLEST[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, such as C0 80 for 0, along with surrogates and values above
    // 0x10FFFF.
    if (value < SMALLEST[more] || !isScalarValue(value)) return REPLACEMENT;
    offset += more;
    return value;
}

void append(std::string& text, char32_t character) {
    if (!isScalarValue(character)) character = REPLACEMENT;
    const int more = character < 0x80 ? 0 : character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
    constexpr unsigned LEAD[] = {0, 0xC0, 0xE0, 0xF0};
    // 0xE9 takes two bytes: 0xC0 | 3 gives C3, then 0x80 | 0x29 gives A9.
    text += static_cast<char>(LEAD[more] | character >> (6 * more));
    for (int i = more - 1; i >= 0; --i) text += static_cast<char>(0x80 | (character >> (6 * i) & 0x3F));
}

std::u32string decode(std::string_view text) {
    std::u32string result;
    for (size_t offset = 0; offset < text.size();) result += next(text, offset);
    return result;
}

std::string encode(std::u32string_view characters) {
    std::string result;
    for (const char32_t character : characters) append(result, character);
    return result;
}

std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> result;
    for (size_t offset = 0; offset < text.size();) append(result.emplace_back(), next(text, offset));
    return result;
}

size_t length(std::string_view text) {
    size_t count = 0;
    for (size_t offset = 0; offset < text.size(); ++count) next(text, offset);
    return count;
}

std::string substr(std::string_view text, size_t first, size_t count) {
    const size_t begin = skip(text, 0, first);
    return std::string(text.substr(begin, skip(text, begin, count) - begin));
}

std::string truncateBytes(std::string_view text, size_t maxBytes) {
    size_t end = 0;
    // `end` moves only after a character has fitted, since `break` skips the loop's step. Two
    // three-byte characters cut to 4 bytes leave 3.
    for (size_t offset = 0; offset < text.size(); end = offset) {
        next(text, offset);
        if (offset > maxBytes) break;
    }
    return std::string(text.substr(0, end));
}

}  // namespace utf8
