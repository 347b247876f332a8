#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Label.h"

/// A distance in points, or a share of the parent plus points: "120", "50%", "100%-20".
struct Length {
    float percent = 0;
    float points = 0;

    float within(float whole) const { return whole * percent / 100 + points; }
    std::string toString() const;
};

/// Where and how one element of a view stands: one line of a layout file (see docs/toolkit.md).
struct Placement {
    Length x;
    Length y;
    std::optional<Length> width;
    std::optional<Length> height;
    std::optional<Vec2> anchor;
    std::optional<TextAlign> align;
    std::optional<int> z;
    std::optional<float> scale;
    std::optional<float> rotation;
    std::optional<int> fontSize;
    std::optional<Color> color;
    bool outline = false;
    bool hidden = false;
    /// With one of these the layout makes the element itself.
    std::string picture;
    std::optional<std::string> text;

    /// Throws for a line that it cannot read.
    static Placement parse(std::string_view line);
    /// The size that it asks for within a parent; a side of 0 is left to the element.
    Size sizeWithin(Size parent) const;
    void applyTo(Node& node, Size parent) const;
    /// `style` with the font, colour and outline that this line gives.
    TextStyle restyled(TextStyle style) const;
};

/// A widget made of text. It takes a layout's width as its line width, and its font, colour and alignment.
class TextWidget {
public:
    virtual void applyPlacement(const Placement& placement, Size size, TextAlign align) = 0;

protected:
    ~TextWidget() = default;
};
