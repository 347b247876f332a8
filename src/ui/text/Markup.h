#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Color.h"

struct Expression;

/// Reads rich text: font, b, u, a, br and cs tags and character references. Nothing is an error: an unknown tag or
/// attribute is dropped, what only looks like a tag is text, and tags need not be closed.
namespace markup {

inline constexpr int NO_LINK = -1;
/// Stands for an emoticon among the characters.
inline constexpr char32_t EMOTICON = 0xFFFC;

struct Style {
    int fontSize = 22;
    Color color;
    std::optional<Color> gradientTo;  ///< at the right end of the run
    bool bold = false;
    bool underline = false;
    int link = NO_LINK;  ///< index into `Document::links`
};

/// Characters [begin, end) in one style, or one emoticon.
struct Run {
    size_t begin = 0;
    size_t end = 0;
    Style style;
    const Expression* emoticon = nullptr;
};

struct Document {
    std::u32string characters;  ///< a line break is a line feed
    std::vector<Run> runs;
    std::vector<std::string> links;  ///< the targets, as written

    std::string plainText() const;
};

Document parse(std::string_view text, const Style& base);

/// Turns character references back into their characters, and leaves all else as it is.
std::string restoreReferences(std::string_view text);

}  // namespace markup
