#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Text functions whose exact results the server and the data rely on. Unlike those of base/Utf8.h they judge a
/// character's length by its first byte alone.
namespace StringUtil {

/// Never empty: an empty text is one empty piece.
std::vector<std::string> skrip_string_split(std::string_view text, std::string_view separator = "|");
std::int64_t skrip_string_utf8len(std::string_view text);
/// `count` characters from the one at `first`, counted from 1.
std::string skrip_string_utf8sub(std::string_view text, std::int64_t first, std::int64_t count);
/// Drops a broken last character of two or three bytes from a text of 50 bytes or more.
std::string skrip_string_removechar(std::string_view text);
std::int64_t len_unicode(std::string_view text);

}  // namespace StringUtil
