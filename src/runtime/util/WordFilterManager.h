#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Turns a text into its readings and back.
namespace Pinyin {

struct Translated {
    /// "#" and the reading of each character; one without a syllable reads as itself.
    std::string str;
    /// The characters, in order. A broken one is left out; a stray byte counts as one.
    std::vector<std::string> restore;
};

Translated translate(std::string_view text);
/// "#*" for each reading of the pattern.
std::string get_pattern_replace(std::string_view pattern);
/// Masks each occurrence of a pattern such as "#wei#x", whose last reading may be the start of a longer one.
void match(Translated& text, std::string_view pattern);
/// The text, with "*" for each masked character.
std::string restore(const Translated& text);

}  // namespace Pinyin

/// Masks forbidden words by their sound, whatever characters or letters they are written with.
namespace WordFilterManager {

struct Filtered {
    std::string text;  ///< without spaces
    bool changed = false;

    bool operator==(const Filtered&) const = default;
};

Filtered filter(std::string_view text);

}  // namespace WordFilterManager
