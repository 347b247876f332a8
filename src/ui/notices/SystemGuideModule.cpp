#include "ui/notices/SystemGuideModule.h"

#include <cmath>
#include <numbers>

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
        if (!target_) return removeFromParent();
        const Vec2 middle = target_->convertToWorldSpace(target_->getCenter());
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
    removeGuideOnViewChild(view, node);
    GuideTipOptions options{.dir = direction, .say = std::move(text), .isTouchEnable = placement.untilTouched};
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
    constexpr int SEGMENTS = 48;
    constexpr float HOLE_RADIUS = 50, BEYOND_THE_SCREEN = 3000;
    const auto spoke = [](int segment, float radius) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(segment % SEGMENTS) / SEGMENTS;
        return Vec2{radius * std::cos(angle), radius * std::sin(angle)};
    };
    auto cover = DrawNode::create();
    cover->setName("blackBg");
    for (int segment = 0; segment < SEGMENTS; ++segment) {
        cover->drawPolygon({spoke(segment, HOLE_RADIUS), spoke(segment, BEYOND_THE_SCREEN),
                            spoke(segment + 1, BEYOND_THE_SCREEN), spoke(segment + 1, HOLE_RADIUS)},
                           {0, 0, 0, 150});
    }
    return cover;
}
