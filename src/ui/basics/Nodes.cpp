/*
 * Makes nodes, answers taps, lays backdrops and keeps views at the main screen's scale. Both kinds
 * of backdrop go through addBackdrop, which fits the layer to the visible screen rather than to
 * the view's own size. The HUD functions set the scale as a node enters and again when the stage's
 * visible rectangle changes.
 */
#include "ui/basics/Nodes.h"

#include <fmt/format.h>

#include "engine/BlurredBackdrop.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "runtime/screen/VisibleRect.h"
#include "ui/basics/Colors.h"

namespace ui {
namespace {

constexpr float TAP_SLOP = 25;
constexpr int BACKDROP_Z = -1000;
constexpr uint8_t BLUR_SHADE = 90;

void addBackdrop(Node& view, std::unique_ptr<Node> backdrop) {
    Node& node = view.addChild(std::move(backdrop), BACKDROP_Z);
    node.setName(BACKDROP);
    node.setAnchorPoint(anchor::BOTTOM_LEFT);
    // It follows the screen only when its panel has moved or the screen has changed its shape since.
    struct Followed {
        const Node* parent = nullptr;
        unsigned parentStamp = 0;
        Rect screen;
    };
    // Both listeners below hold a copy of this, so the last state seen lies behind a shared
    // pointer; otherwise neither would know what the other had done. The optional starts empty,
    // which makes the first call lay the node out.
    const auto cover = [&node, followed = std::make_shared<std::optional<Followed>>()] {
        const Node& parent = *node.getParent();
        const Followed now{&parent, parent.getWorldStamp(), Stage::getInstance().getVisibleRect()};
        if (*followed && (*followed)->parent == now.parent && (*followed)->parentStamp == now.parentStamp &&
            (*followed)->screen == now.screen)
            return;
        *followed = now;
        // The screen's rectangle in the parent's own space: under a parent drawn at 0.5, a screen
        // 1000 wide needs a node 2000 wide. The bottom left anchor lets the box's origin serve as
        // the position.
        const Rect box = parent.getWorldTransform().inverse().bounds(now.screen);
        node.setPosition(box.origin());
        node.setContentSize(box.size());
    };
    node.addEnterListener(cover);
    node.scheduleUpdate([cover](float) { cover(); });
}

}  // namespace

std::unique_ptr<Node> newNode(Size size) {
    return Node::create(size);
}

std::unique_ptr<ColorLayer> newLayer(Color fill, Size size) {
    return ColorLayer::create(fill, size);
}

std::unique_ptr<Sprite> newSpr(std::string_view picture) {
    return Sprite::create(picture);
}

bool isPlainName(std::string_view name) {
    // isalnum is undefined for negative values, so each byte is taken as an unsigned char.
    return !name.empty() &&
           std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

std::optional<std::string> ownPicture(std::string_view folder, std::string_view name, std::string_view extension) {
    if (!isPlainName(name)) return std::nullopt;
    std::string picture = fmt::format("{}{}{}", folder, name, extension);
    if (!SpriteFrameCache::getInstance().hasPicture(picture)) return std::nullopt;
    return picture;
}

std::unique_ptr<NineSlice> new9Spr(std::string_view picture, Size size) {
    return NineSlice::create(picture, size);
}

// Needs at least one picture, as at(0) throws on an empty list. Frames are looked up here, not
// while the animation runs. The delay after the last picture keeps it on for its full time: 8
// pictures at 0.1 s make a pass of 0.8 s.
std::unique_ptr<Sprite> newAnimation(const std::vector<std::string>& pictures, float secondsPerFrame, bool loop) {
    auto sprite = Sprite::create(pictures.at(0));
    std::vector<Action> steps;
    for (const auto& picture : pictures) {
        steps.push_back(act::call([&shown = *sprite, frame = SpriteFrameCache::getInstance().getPicture(picture)] {
            shown.setSpriteFrame(frame);
        }));
        steps.push_back(act::delay(secondsPerFrame));
    }
    const Action pass = act::sequence(std::move(steps));
    sprite->runAction(loop ? act::repeatForever(pass) : act::sequence(pass, act::removeSelf()));
    return sprite;
}

void removeSelf(const Handle<Node>& node) {
    if (node) node->removeFromParent();
}

void addTouchEvent(Node& node, TouchHandler handler) {
    node.setTouchHandler(std::move(handler));
}

bool isTap(const Touch& touch) {
    // Compares only the two end points, and the limit itself counts: a touch that moved by (15,
    // 20) is 25 away and still a tap.
    return touch.start.distanceTo(touch.location) <= TAP_SLOP;
}

void onTap(Node& node, std::function<void()> action) {
    node.setTouchHandler({.ended = [action = std::move(action)](const Touch& touch) {
        if (isTap(touch)) action();
    }});
}

// Leaves two children of the same name and z order, first the blurred picture and then the black
// veil, so taking the backdrop away means removing both.
void screenShotCreateBlurredSpr(Node& view) {
    addBackdrop(view, BlurredBackdrop::create({}));
    dimScreenBehind(view, BLUR_SHADE);
}

void dimScreenBehind(Node& view, uint8_t opacity) {
    addBackdrop(view, newLayer(color::black.withAlpha(opacity), {}));
}

void drawAtHudScale(Node& node, std::function<bool()> follows) {
    node.addEnterListener([&node] { node.setScale(VisibleRect::hudScale()); });
    Stage::getInstance().visibleRectChanged.connect(node, [&node, follows = std::move(follows)] {
        if (!follows || follows()) node.setScale(VisibleRect::hudScale());
    });
}

void drawBesideHudParts(Node& view) {
    // A view that stretches itself over the screen has scales of its own along each side.
    const Size size{view.getContentSize().width * view.getScaleX(), view.getContentSize().height * view.getScaleY()};
    const Size screen = VisibleRect::size();
    // Scales count: a 568x320 view at scale 2 covers a 1136x640 screen and is left alone, since
    // one common scale would undo its stretch.
    if (size.width >= screen.width && size.height >= screen.height) return;
    // At once: what it does as it enters the screen sees its size there.
    view.setScale(VisibleRect::hudScale());
    drawAtHudScale(view, [&view] { return view.isShown(); });
}

}  // namespace ui
