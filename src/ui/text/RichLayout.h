#pragma once

#include "engine/Label.h"
#include "ui/text/Markup.h"

namespace markup {

/// The part of a run that lies on one line.
struct Piece {
    size_t run = 0;
    size_t begin = 0;
    size_t end = 0;
    Rect box;  ///< from the bottom left of the whole text; as high as a line of its own font
};

struct Layout {
    std::vector<Piece> pieces;
    Size size;
    float widestLine = 0;
    int lineCount = 0;
    /// How far below the top of the text each line ends.
    std::vector<float> lineEnds;
};

struct LayoutOptions {
    float width = 0;  ///< at which lines wrap; 0 fits the text
    TextAlign align = TextAlign::Left;
    float lineGap = 0;
};

/// Breaks the text into lines by the rules of plain labels, across runs, and sets the runs on a common baseline.
Layout layOut(const Document& document, const LayoutOptions& options);

}  // namespace markup
