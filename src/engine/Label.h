#pragma once

#include <optional>
#include <string_view>

#include "engine/Node.h"
#include "engine/Texture.h"
#include "engine/render/KeptQuads.h"
#include "engine/text/TextLayout.h"

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Center, Bottom };

struct TextStyle {
    int fontSize = 20;
    Color color{255, 255, 255};
    std::optional<Color> gradientTo;  // at the foot of each line; `color` is then at its head
    int outline = 0;                  // its width
    Color outlineColor{0, 0, 0};
    std::optional<Vec2> shadow;  // its offset
    Color shadowColor{0, 0, 0, 180};
    bool bold = false;
    bool underline = false;
    float width = 0;   // of the box, at which lines wrap; 0 fits the text
    float height = 0;  // of the box; 0 fits the text
    TextAlign align = TextAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    float lineSpacing = 0;
};

class GlyphAtlas;

/// Plain text in one style. The box fits the text unless the style gives it a width or height.
class Label : public Node {
public:
    explicit Label(std::string text = {}, const TextStyle& style = {});
    static std::unique_ptr<Label> create(std::string text, const TextStyle& style = {});
    static std::unique_ptr<Label> create(std::string text, int fontSize, Color color = {255, 255, 255});
    /// Has the glyphs that a label of `text` in `style` draws rasterised in spare time, ahead of its first drawing.
    static void prepareAhead(std::string_view text, const TextStyle& style);
    static void prepareAhead(std::string_view text, const TextStyle& style, GlyphAtlas& glyphs);

    void setString(std::string text);
    const std::string& getString() const { return text_; }
    std::string getText() const override { return text_; }
    int getLineCount() const { return static_cast<int>(lines_.size()); }

    void setStyle(const TextStyle& style);
    const TextStyle& getStyle() const { return style_; }
    /// Replaces the text's colour and ends a gradient; setColor only tints it.
    void setTextColor(Color color);
    void setGradient(Color top, Color bottom);
    void setFontSize(int fontSize);
    void setOutline(Color color, int width = 1);
    void setDimensions(float width, float height = 0);

protected:
    void draw(Painter& painter) override;

private:
    /// Drops the kept quads and has the label drawn again, after a change of how its text looks.
    void repaint();
    /// Breaks the text into lines and sizes the box after a change of the text, its size or the box; repaints.
    void layOut();
    float textHeight() const;
    Vec2 lineOrigin(size_t index) const;
    void drawText(Painter& painter) const;
    void drawLines(Painter& painter, Vec2 offset, int outline, Color top, Color bottom) const;

    std::string text_;
    TextStyle style_;
    std::u32string characters_;
    std::vector<TextLine> lines_;
    /// The glyphs' quads, kept between changes of the text, its style and the box.
    KeptQuads kept_;
};

/// A picture of equal cells side by side, which stand for consecutive characters.
struct DigitStrip {
    std::string picture;
    Size cell;  // empty: ten cells fill the picture
    char first = '0';
    float spacing = 0;
};

/// A number written with a digit strip. A character that the strip lacks leaves a gap.
class DigitLabel : public Node {
public:
    DigitLabel(std::string text, DigitStrip strip);
    static std::unique_ptr<DigitLabel> create(std::string text, DigitStrip strip);

    void setString(std::string text);
    const std::string& getString() const { return text_; }
    std::string getText() const override { return text_; }

protected:
    void draw(Painter& painter) override;

private:
    std::string text_;
    DigitStrip strip_;
    SpriteFrame frame_;
};
