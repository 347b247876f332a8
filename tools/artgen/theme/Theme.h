#pragma once

#include "artgen/Recipe.h"
#include "artgen/canvas/Canvas.h"

/// The strokes that all kinds of picture share.
namespace artgen {

/// Polished metal, lit from above.
Paint metal(Box box, Colour colour = GOLD);

/// The UTF-8 characters of a text.
std::vector<std::string> characters(std::string_view text);
/// Bold outlined lettering, as large as fits the box up to `size`; it runs downwards in a tall box.
void letter(Canvas& canvas, Box box, const std::string& text, Colour colour, double size);
/// The recipe's caption, if any, with its `ink` and `font` options applied.
void caption(Canvas& canvas, Box box, const Recipe& recipe, Colour colour, double size);

/// A shaded, outlined shape in the largest square of the box.
void drawShape(Canvas& canvas, Box box, std::string_view shape, Colour colour);
/// The shape that a thing's name suggests (a sword for 剑), or none.
std::string_view shapeSuggestedBy(std::string_view name);

void sparkle(Canvas& canvas, Point centre, double radius, Colour colour);
void sunburst(Canvas& canvas, Point centre, double radius, Colour colour, double turn = 0);

}  // namespace artgen
