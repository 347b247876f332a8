/*
 * Draws a picture stretched to the node's box, whole or cut into nine parts. A change of picture
 * replaces the frame first and then the box, whose new size may be read from the frame. To draw,
 * paintsAtOnce is asked first, because keepPicture relies on a frame that has a texture;
 * keepPicture then runs the painting code when the frame or the box differs from what the kept
 * quads were made of.
 */
#include "engine/Sprite.h"

#include <bit>

#include "engine/SpriteFrameCache.h"
#include "engine/render/Painter.h"

namespace {

/// Where a length is cut into three. Ends that do not fit shrink alike.
std::array<float, 4> cuts(float length, float first, float last) {
    // With length 10 and ends 8 and 12 the squeeze is 0.5, which gives 0, 4, 4, 10: the middle
    // vanishes and the ends meet without overlapping.
    const float squeeze = first + last > length && length > 0 ? length / (first + last) : 1;
    return {0, first * squeeze, length - last * squeeze, length};
}

}  // namespace

Sprite::Sprite(std::string_view picture) : Sprite(SpriteFrameCache::getInstance().getPicture(picture)) {
    picture_ = picture;
}

Sprite::Sprite(SpriteFrame frame) : Node(frame.size), frame_(std::move(frame)) {
    setAnchorPoint(anchor::CENTER);
}

std::unique_ptr<Sprite> Sprite::create(std::string_view picture) {
    return make<Sprite>(picture);
}

std::unique_ptr<Sprite> Sprite::create(SpriteFrame frame) {
    return make<Sprite>(std::move(frame));
}

void Sprite::setPicture(std::string_view picture) {
    // Copied first, because the view may point into picture_, which setSpriteFrame clears.
    std::string name(picture);
    setSpriteFrame(SpriteFrameCache::getInstance().getPicture(name));
    picture_ = std::move(name);
}

void Sprite::setSpriteFrame(SpriteFrame frame) {
    frame_ = std::move(frame);
    picture_.clear();
    pictureChanged();
    setContentSize(sizeForNewPicture());
}

void Sprite::draw(Painter& painter) {
    // A picture that moves is painted before its content is worked out, without the call through a FunctionRef.
    if (paintsAtOnce(painter)) return painter.drawFrame(frame_, {{}, getContentSize()});
    keepPicture(painter, [&] { painter.drawFrame(frame_, {{}, getContentSize()}); });
}

bool Sprite::paintsAtOnce(Painter& painter) {
    return !frame_ || frame_.texture->maySharePage() || painter.paintsAtOnce(kept_);
}

void Sprite::keepPicture(Painter& painter, FunctionRef<void()> body) {
    // Floats go in by their bits, so that the whole key is plain bytes; 0 and -0 count as
    // different, which costs a repaint and no more.
    const auto bits = [](float value) { return std::bit_cast<uint32_t>(value); };
    const uint64_t id = frame_.texture->getId();
    const Size box = getContentSize();
    const std::array seen{static_cast<uint32_t>(id), static_cast<uint32_t>(id >> 32), bits(frame_.rect.x),
                          bits(frame_.rect.y),       bits(frame_.rect.width),         bits(frame_.rect.height),
                          bits(frame_.offset.x),     bits(frame_.offset.y),           bits(frame_.size.width),
                          bits(frame_.size.height),  uint32_t{frame_.rotated},        bits(box.width),
                          bits(box.height)};
    painter.keep(kept_, std::as_bytes(std::span(seen)), body);
}

NineSlice::NineSlice(std::string_view picture, Size size, std::optional<Insets> insets)
    : Sprite(picture), insets_(insets) {
    if (size != Size()) setContentSize(size);
}

std::unique_ptr<NineSlice> NineSlice::create(std::string_view picture, Size size, std::optional<Insets> insets) {
    return make<NineSlice>(picture, size, insets);
}

Size NineSlice::sizeForNewPicture() const {
    // A box still zero by zero has no size to keep and takes the picture's.
    return getContentSize() == Size() ? Sprite::sizeForNewPicture() : getContentSize();
}

void NineSlice::draw(Painter& painter) {
    if (paintsAtOnce(painter)) return drawSlices(painter);
    keepPicture(painter, [&] { drawSlices(painter); });
}

void NineSlice::drawSlices(Painter& painter) const {
    const SpriteFrame& frame = getSpriteFrame();
    if (getContentSize().empty()) return;
    const float thirdX = std::floor(frame.size.width / 3), thirdY = std::floor(frame.size.height / 3);
    const Insets insets = insets_.value_or(Insets{thirdX, thirdY, thirdX, thirdY});
    // A pixel at least is left to stretch.
    auto fromX = cuts(frame.size.width - 1, insets.left, insets.right);
    auto fromY = cuts(frame.size.height - 1, insets.bottom, insets.top);
    // The cuts were made one pixel short, and the last two now move up by one: width 30 with
    // insets of 10 goes from 0, 10, 19, 29 to 0, 10, 20, 30, while insets of 20 are squeezed and
    // leave 14.5 to 15.5 as the middle.
    for (size_t i = 2; i < 4; ++i) ++fromX[i], ++fromY[i];
    // The ends keep the size that they have in the picture after squeezing: 10 and 10 in a width
    // of 100 give 0, 10, 90, 100, while a width of 10 shrinks them to 5 each.
    const auto toX = cuts(getWidth(), fromX[1], fromX[3] - fromX[2]);
    const auto toY = cuts(getHeight(), fromY[1], fromY[3] - fromY[2]);
    // Row 0 is the bottom one, as the cuts in y begin with the bottom inset.
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            const auto cell = [=](const auto& x, const auto& y) {
                return Rect(x[column], y[row], x[column + 1] - x[column], y[row + 1] - y[row]);
            };
            painter.drawPart(frame, cell(fromX, fromY), cell(toX, toY));
        }
    }
}
