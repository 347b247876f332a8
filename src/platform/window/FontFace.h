#pragma once

#include <memory>
#include <string>

#include "platform/window/Image.h"

/// A font file at one pixel size.
class FontFace {
public:
    struct Glyph {
        Image image;   // white, with the shape in its alpha; empty for a blank
        int left = 0;  // of the image, from the pen
        int top = 0;   // of the image, above the baseline
    };

    /// Throws when the file is no font.
    FontFace(const std::string& file, int size);
    ~FontFace();

    int getAscent() const;
    int getHeight() const;
    int getAdvance(char32_t character) const;
    Glyph rasterise(char32_t character) const;

private:
    struct Native;
    std::unique_ptr<Native> native_;
};
