#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/window/Image.h"

/// A font file at one pixel size, with the fonts that draw the characters it lacks.
class FontFace {
public:
    struct Glyph {
        Image image;   // white, with the shape in its alpha; empty for a blank
        int left = 0;  // of the image, from the pen
        int top = 0;   // of the image, above the baseline
    };

    /// The first file is the font, whose lines and metrics are used; each character that it lacks is drawn by the
    /// first of the others that has it. Throws when the first file is no font; another that is none is left out.
    FontFace(const std::vector<std::string>& files, int size);
    ~FontFace();

    int getAscent() const;
    int getHeight() const;
    int getAdvance(char32_t character) const;
    Glyph rasterise(char32_t character) const;
    /// Whether one of the fonts has the character, rather than the main font's box for what it lacks.
    bool provides(char32_t character) const;

private:
    struct Native;
    std::unique_ptr<Native> native_;
};
