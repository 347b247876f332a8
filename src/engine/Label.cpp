/*
 * Breaks text into lines, fits the node's box to them and draws the glyphs, whose quads are kept
 * from frame to frame. A change that can move the line breaks or the box goes through `layOut`,
 * which repaints too; one of colour or outline alone goes straight to `repaint`. Drawing lays up
 * to three passes of the same lines over each other. The digit label keeps no quads and cuts a
 * cell of its picture for each character.
 */
#include "engine/Label.h"

#include "base/Utf8.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "engine/render/Painter.h"
#include "engine/text/GlyphAtlas.h"

// `characters_` decodes the member, since the parameter has been moved from by then; `text_` must
// stay declared before it.
Label::Label(std::string text, const TextStyle& style)
    : text_(std::move(text)), style_(style), characters_(utf8::decode(text_)) {
    setAnchorPoint(anchor::CENTER);
    layOut();
}

void Label::prepareAhead(std::string_view text, const TextStyle& style) {
    prepareAhead(text, style, Stage::getInstance().getGlyphs());
}

void Label::prepareAhead(std::string_view text, const TextStyle& style, GlyphAtlas& glyphs) {
    const std::u32string characters = utf8::decode(text);
    // As `draw` asks for them: the outline's shapes, which the shadow's are too, then the fill's.
    if (style.outline > 0) glyphs.prepareAhead(characters, {style.fontSize, style.outline, style.bold});
    glyphs.prepareAhead(characters, {style.fontSize, 0, style.bold});
}

std::unique_ptr<Label> Label::create(std::string text, const TextStyle& style) {
    return make<Label>(std::move(text), style);
}

std::unique_ptr<Label> Label::create(std::string text, int fontSize, Color color) {
    return create(std::move(text), {.fontSize = fontSize, .color = color});
}

void Label::setString(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    characters_ = utf8::decode(text_);
    layOut();
}

void Label::setStyle(const TextStyle& style) {
    style_ = style;
    layOut();
}

void Label::setTextColor(Color color) {
    style_.color = color;
    style_.gradientTo.reset();
    repaint();
}

void Label::setGradient(Color top, Color bottom) {
    style_.color = top;
    style_.gradientTo = bottom;
    repaint();
}

void Label::setFontSize(int fontSize) {
    style_.fontSize = fontSize;
    layOut();
}

// The outline counts neither in the line breaks nor in the text's height, so the box stays and a
// repaint is enough.
void Label::setOutline(Color color, int width) {
    style_.outlineColor = color;
    style_.outline = width;
    repaint();
}

void Label::setDimensions(float width, float height) {
    style_.width = width;
    style_.height = height;
    layOut();
}

// The kept quads are forgotten by hand because `draw` gives the painter nothing but the box to
// tell a change by: a new colour would go unseen.
void Label::repaint() {
    kept_.forget();
    pictureChanged();
}

void Label::layOut() {
    repaint();
    lines_ = font::breakLines(characters_, style_.fontSize, style_.width);
    setContentSize(style_.width > 0 ? style_.width : std::ranges::max(lines_, {}, &TextLine::width).width,
                   style_.height > 0 ? style_.height : textHeight());
}

float Label::textHeight() const {
    return getLineCount() * (font::lineHeight(style_.fontSize) + style_.lineSpacing) - style_.lineSpacing;
}

/// Where the line's baseline begins.
Vec2 Label::lineOrigin(size_t index) const {
    // Both kinds of alignment count the halves of the spare room that come before the text.
    const float left = std::floor((getWidth() - lines_[index].width) * static_cast<int>(style_.align) / 2);
    const float above = std::floor((getHeight() - textHeight()) * static_cast<int>(style_.verticalAlign) / 2);
    const float height = font::lineHeight(style_.fontSize);
    // Heights count upwards from the box's foot. In a box 100 high with 10 above the text, the
    // second line, 24 high and 4 apart from the first, has its foot at 100 - 10 - 28 - 24 = 38.
    const float foot = getHeight() - above - index * (height + style_.lineSpacing) - height;
    return {left, foot + font::baseline(style_.fontSize)};
}

void Label::draw(Painter& painter) {
    // The box is set from outside too.
    const Size box = getContentSize();
    painter.keep(kept_, std::as_bytes(std::span(&box, 1)), [&] { drawText(painter); });
}

void Label::drawText(Painter& painter) const {
    // Painted from back to front. The shadow takes the outline's width, to be as broad as the
    // outlined text.
    if (style_.shadow) drawLines(painter, *style_.shadow, style_.outline, style_.shadowColor, style_.shadowColor);
    if (style_.outline > 0) drawLines(painter, {}, style_.outline, style_.outlineColor, style_.outlineColor);
    const Color bottom = style_.gradientTo.value_or(style_.color);
    drawLines(painter, {}, 0, style_.color, bottom);
    for (size_t i = 0; style_.underline && i < lines_.size(); ++i) {
        const Vec2 start = lineOrigin(i) - Vec2(0, font::baseline(style_.fontSize));
        // Whole-number division: 1 thick up to size 31, 2 from size 32.
        painter.fillRect({start, {lines_[i].width, 1 + style_.fontSize / 32}}, bottom);
    }
}

void Label::drawLines(Painter& painter, Vec2 offset, int outline, Color top, Color bottom) const {
    // A Chinese character fills the font size, of which about this much lies below the baseline.
    constexpr float DESCENT = 0.15f;
    const GlyphStyle glyphStyle{style_.fontSize, outline, style_.bold};
    const auto size = static_cast<float>(std::max(style_.fontSize, 1));
    const std::function<Color(float)> shade = [top, bottom, size](float height) {
        // At size 20, a height of -3 mixes at 0, the foot's colour, and one of 17 at 1, the
        // head's.
        return top == bottom ? top : mixColors(bottom, top, height / size + DESCENT);
    };
    for (size_t i = 0; i < lines_.size(); ++i) {
        Vec2 pen = lineOrigin(i) + offset;
        for (size_t at = lines_[i].begin; at < lines_[i].end; ++at) {
            painter.drawGlyph(characters_[at], glyphStyle, pen, shade);
            // The advance leaves the outline's width out, so that the passes stay in step, glyph
            // over glyph.
            pen.x += font::advance(characters_[at], style_.fontSize);
        }
    }
}

DigitLabel::DigitLabel(std::string text, DigitStrip strip)
    : strip_(std::move(strip)), frame_(SpriteFrameCache::getInstance().getPicture(strip_.picture)) {
    // Settled before `setString`, which sizes the box by the cell: a picture 200 wide gives cells
    // 20 wide.
    if (strip_.cell.empty()) strip_.cell = {frame_.size.width / 10, frame_.size.height};
    setAnchorPoint(anchor::CENTER);
    setString(std::move(text));
}

std::unique_ptr<DigitLabel> DigitLabel::create(std::string text, DigitStrip strip) {
    return make<DigitLabel>(std::move(text), std::move(strip));
}

void DigitLabel::setString(std::string text) {
    text_ = std::move(text);
    // Said here because `setContentSize` returns early where the size is the same, as from "12" to
    // "34".
    pictureChanged();
    const float width = text_.size() * (strip_.cell.width + strip_.spacing) - strip_.spacing;
    setContentSize(text_.empty() ? 0 : width, strip_.cell.height);
}

void DigitLabel::draw(Painter& painter) {
    const Size cell = strip_.cell;
    Vec2 pen;
    for (const char character : text_) {
        // The cells hang from the picture's top edge. With cells 20 wide from '0' on, '7' is cut
        // at 140.
        const Vec2 corner((character - strip_.first) * cell.width, frame_.size.height - cell.height);
        painter.drawPart(frame_, {corner, cell}, {pen, cell});
        pen.x += cell.width + strip_.spacing;
    }
}
