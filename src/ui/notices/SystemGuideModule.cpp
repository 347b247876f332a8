/*
 * Keeps guide pointers as direct children of a view and finds them again by the node they point
 * at, so no separate list has to be kept in step. Adding one removes the node's former pointer,
 * attaches the new one and places it at once; its scheduled update then repeats the placing. The
 * dimming cover at the end is independent of the pointers.
 */
#include "ui/notices/SystemGuideModule.h"

#include <cmath>

#include "ui/notices/GuideTip.h"

namespace {

constexpr int POINTER_Z = 1000;

class FollowingTip : public GuideTip {
public:
    FollowingTip(Node& target, GuideTipOptions options, GuidePlacement placement)
        : GuideTip(std::move(options)), target_(target), placement_(placement) {
        scheduleUpdate();
    }

    bool pointsAt(const Node& node) const { return target_.get() == &node; }

    void follow() {
        // Removal can destroy this object, so nothing of it may be touched afterwards.
        if (!target_) return removeFromParent();
        const Vec2 middle = target_->convertToWorldSpace(target_->getCenter());
        // `point` replaces only the position: the node's middle still decides below whether the
        // pointer shows.
        setPosition(placement_.point.value_or(getParent()->convertToNodeSpace(middle)) + placement_.offset);
        if (isOnScreen()) setVisible(target_->isShown() && !target_->isClippedAt(middle));
    }

private:
    void update(float) override { follow(); }

    Handle<Node> target_;
    GuidePlacement placement_;
};

}  // namespace

Node& SystemGuideModule::addGuideOnViewChild(Node& view, Node& node, std::string text, int direction,
                                             GuidePlacement placement) {
    return addGuideOnViewChild(view, node, GuideTipOptions{.dir = direction, .say = std::move(text)}, placement);
}

Node& SystemGuideModule::addGuideOnViewChild(Node& view, Node& node, GuideTipOptions options,
                                             GuidePlacement placement) {
    removeGuideOnViewChild(view, node);
    // Either flag is enough: `untilTouched` can turn removal by touch on, but not off.
    options.isTouchEnable = options.isTouchEnable || placement.untilTouched;
    auto& pointer = view.addChild(std::make_unique<FollowingTip>(node, std::move(options), placement), POINTER_Z);
    pointer.follow();
    return pointer;
}

void SystemGuideModule::removeGuideOnViewChild(Node& view, const Node& node) {
    ui::removeSelf(currGuideObejct(view, node));
}

Node* SystemGuideModule::currGuideObejct(Node& view, const Node& node) {
    for (Node* child : view.getChildren()) {
        if (const auto* pointer = dynamic_cast<FollowingTip*>(child); pointer && pointer->pointsAt(node)) return child;
    }
    return nullptr;
}

std::unique_ptr<Node> ui::createClippingCircleNode() {
    constexpr float HOLE_RADIUS = 50, BEYOND_THE_SCREEN = 3000;
    constexpr Color DIM{0, 0, 0, 150};
    // Only upright rectangles, which every renderer joins without a seam: the bands above and below the hole, and a
    // strip on either side of each row of it.
    auto cover = DrawNode::create();
    cover->setName("blackBg");
    // The rectangles meet without overlapping, since a translucent colour drawn twice would show
    // darker.
    cover->drawSolidRect({-BEYOND_THE_SCREEN, HOLE_RADIUS, 2 * BEYOND_THE_SCREEN, BEYOND_THE_SCREEN}, DIM);
    cover->drawSolidRect(
        {-BEYOND_THE_SCREEN, -BEYOND_THE_SCREEN, 2 * BEYOND_THE_SCREEN, BEYOND_THE_SCREEN - HOLE_RADIUS}, DIM);
    for (int row = 0; row < 2 * HOLE_RADIUS; ++row) {
        // Measuring at the row's middle keeps the root's argument positive: row 0 has middle
        // -49.5, so `halfChord` is about 7.05 and the strips leave a gap of about 14.1.
        const float bottom = static_cast<float>(row) - HOLE_RADIUS, middle = bottom + 0.5f;
        const float halfChord = std::sqrt(HOLE_RADIUS * HOLE_RADIUS - middle * middle);
        const float side = BEYOND_THE_SCREEN - halfChord;
        cover->drawSolidRect({-BEYOND_THE_SCREEN, bottom, side, 1}, DIM);
        cover->drawSolidRect({halfChord, bottom, side, 1}, DIM);
    }
    return cover;
}
