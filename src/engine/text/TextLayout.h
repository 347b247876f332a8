#pragma once

#include <string_view>
#include <vector>

/// Characters [begin, end) of a text, without the line feed or spaces at which the line was broken.
struct TextLine {
    size_t begin = 0;
    size_t end = 0;
    float width = 0;
};

/// Measuring and breaking text exactly as labels do. None of it draws, and all of it is cheap. There is no kerning, so
/// widths add up; bold and outlines do not change them.
namespace font {

float advance(char32_t character, int fontSize);
float measure(std::string_view utf8, int fontSize);
float measure(std::u32string_view text, int fontSize);
float lineHeight(int fontSize);
/// Whether the game's fonts draw every character of the text, rather than a box for some.
bool canDraw(std::string_view utf8);
/// From the foot of a line up to its baseline.
float baseline(int fontSize);

/// Whether a line may end between two characters: anywhere in Chinese, except before closing and after opening
/// punctuation, but not inside a Latin word or a number.
bool canBreakBetween(char32_t before, char32_t after);
/// The longest first line of `text` within `width` that ends at a line feed or an allowed break; the next line starts
/// at `next`. Where there is no such break, the line is empty, or with `force` cut where it is full (one character at
/// least).
struct Fit {
    size_t length = 0;
    size_t next = 0;
    float width = 0;
};
Fit fitLine(std::u32string_view text, int fontSize, float width, bool force);
/// One line at least. With a width of 0 only line feeds break.
std::vector<TextLine> breakLines(std::u32string_view text, int fontSize, float width);

}  // namespace font
