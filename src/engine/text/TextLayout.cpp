/*
 * Measures text and breaks it into lines, using advances read from the font at one reference size
 * and scaled to the size asked for. breakLines runs fitLine on what is left of the text until
 * nothing is; fitLine adds up advances until the width is full, then steps back to a place that
 * canBreakBetween allows. The font and its table of advances are made at the first call and shared
 * by all later ones.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "base/Utf8.h"
#include "engine/text/GameFont.h"
#include "platform/window/FontFace.h"

namespace {

/// The font is measured once, at this size, and scaled; so a layout is the same on every display.
constexpr int REFERENCE_SIZE = 1024;

constexpr std::u32string_view CLOSING = U"，。、；：！？）》」』】〕〉”’…～％·,.;:!?)]}%";
constexpr std::u32string_view OPENING = U"（《「『【〔〈“‘([{";

struct Metrics {
    static constexpr int16_t UNKNOWN = -1;

    FontFace face{gameFontFiles(), REFERENCE_SIZE};
    std::vector<int16_t> advances = std::vector<int16_t>(0x10000, UNKNOWN);

    int advance(char32_t character) {
        // A tab is as wide as a space; other control characters, the line feed among them, take no
        // width.
        if (character < U' ') return character == U'\t' ? advance(U' ') : 0;
        // Characters beyond the table are asked of the face each time; the others only once.
        if (character >= advances.size()) return face.getAdvance(character);
        int16_t& known = advances[character];
        if (known == UNKNOWN) known = static_cast<int16_t>(face.getAdvance(character));
        return known;
    }
};

Metrics& metrics() {
    static Metrics instance;
    return instance;
}

float scaled(int reference, int fontSize) {
    // Rounded to the nearest whole pixel for each character, so a sum of advances is whole too:
    // 500 at size 20 is (10000 + 512) / 1024 = 10. The product is taken in 64 bits, and a negative
    // size counts as 0.
    return static_cast<float>((int64_t{reference} * std::max(fontSize, 0) + REFERENCE_SIZE / 2) / REFERENCE_SIZE);
}

/// Of a script that is written without spaces.
bool standsAlone(char32_t character) {
    return character >= 0x2E80 || (character >= 0x2010 && character <= 0x27BF);
}

}  // namespace

namespace font {

float advance(char32_t character, int fontSize) {
    return scaled(metrics().advance(character), fontSize);
}

float measure(std::string_view utf8, int fontSize) {
    return measure(utf8::decode(utf8), fontSize);
}

bool canDraw(std::string_view utf8) {
    return std::ranges::all_of(
        utf8::decode(utf8), [](char32_t character) { return character < U' ' || metrics().face.provides(character); });
}

float measure(std::u32string_view text, int fontSize) {
    float width = 0;
    for (const char32_t character : text) width += advance(character, fontSize);
    return width;
}

float lineHeight(int fontSize) {
    return scaled(metrics().face.getHeight(), fontSize);
}

float baseline(int fontSize) {
    return scaled(metrics().face.getHeight() - metrics().face.getAscent(), fontSize);
}

bool canBreakBetween(char32_t before, char32_t after) {
    // Refusals come first, so closing punctuation never starts a line, even after a space. No
    // break comes before a space either: in "ab cd" the one break is between the space and the c,
    // and the space stays with the line it ends.
    if (after == U' ' || CLOSING.find(after) != CLOSING.npos || OPENING.find(before) != OPENING.npos) return false;
    return before == U' ' || standsAlone(before) || standsAlone(after);
}

// With advances of 10 and a width of 40, "ab cd" is full at the d; stepping back from "c|d" finds
// the break after the space, so next is 3, and the space is then trimmed, leaving a length of 2
// and a width of 20.
Fit fitLine(std::u32string_view text, int fontSize, float width, bool force) {
    size_t full = 0;  // the first character that does not fit; spaces may hang over the edge
    float used = 0;
    for (; full < text.size() && text[full] != U'\n'; ++full) {
        const float next = used + advance(text[full], fontSize);
        if (next > width && text[full] != U' ') break;
        used = next;
    }
    const bool atEnd = full == text.size() || text[full] == U'\n';
    // A line that ends in spaces hanging over the edge does not return here but goes on to have
    // them trimmed.
    if (atEnd && used <= width) return {full, std::min(full + 1, text.size()), used};

    size_t length = full;
    while (!atEnd && length > 0 && !canBreakBetween(text[length - 1], text[length])) --length;
    // At least one character is taken, however narrow the width; without that breakLines would
    // never move on.
    if (length == 0 && force && !atEnd) length = std::max<size_t>(full, 1);
    // Taken before the spaces are trimmed, so that the next line starts after them.
    const size_t next = length < text.size() && text[length] == U'\n' ? length + 1 : length;
    while (length > 0 && text[length - 1] == U' ') --length;
    return {length, next, measure(text.substr(0, length), fontSize)};
}

std::vector<TextLine> breakLines(std::u32string_view text, int fontSize, float width) {
    std::vector<TextLine> lines;
    for (size_t begin = 0; begin < text.size();) {
        const Fit fit = fitLine(text.substr(begin), fontSize, width > 0 ? width : INFINITY, true);
        lines.push_back({begin, begin + fit.length, fit.width});
        begin += fit.next;
    }
    // The loop makes no line for what follows a final line feed: "a\n" gives [0, 1) there and the
    // empty [2, 2) here. An empty text gets its one line here too.
    if (text.empty() || text.back() == U'\n') lines.push_back({text.size(), text.size(), 0});
    return lines;
}

}  // namespace font
