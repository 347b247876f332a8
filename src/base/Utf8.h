#pragma once

#include <string>
#include <string_view>
#include <vector>

/// UTF-8 by characters. Any bytes are accepted: each byte of a broken sequence reads as `REPLACEMENT`.
namespace utf8 {

constexpr char32_t REPLACEMENT = 0xFFFD;

/// The character at `offset`, which must lie inside the text and is moved past it.
char32_t next(std::string_view text, size_t& offset);
void append(std::string& text, char32_t character);

std::u32string decode(std::string_view text);
std::string encode(std::u32string_view characters);
std::vector<std::string> characters(std::string_view text);
size_t length(std::string_view text);

/// `count` characters from the one at `first`, counted from 0.
std::string substr(std::string_view text, size_t first, size_t count = std::string::npos);
/// The longest beginning of at most `maxBytes` bytes that ends on a character boundary.
std::string truncateBytes(std::string_view text, size_t maxBytes);

}  // namespace utf8
