/*
 * Draws the flight of a gained item's icon to the bag button, and for a used item a burst of light
 * points that then gather at its destination. Positions of buttons and icons are asked for through
 * BagHooks, and where none is given nothing is drawn. Both effects live on the top layer, so world
 * positions are converted to its space first, and the nodes remove themselves when done.
 */
#include "features/inventory/bag/GoodsFlights.h"

#include <numbers>

#include "base/Text.h"
#include "engine/ParticleSystem.h"
#include "features/inventory/bag/BagHooks.h"
#include "game/widgets/goods/GoodsItem.h"
#include "runtime/Hook.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"
#include "ui/basics/Nodes.h"

namespace GoodsFlights {
namespace {

constexpr float GAIN_STAGGER = 0.4f, EMISSION_SECONDS = 0.4f;
/// Numbers in the item table's `b1flyTarget`.
constexpr int64_t FLY_TO_BOTTOM = 100, FLY_TO_ICON_ABOVE = 200;

ParticleConfig lightPoints(int count) {
    return {.picture = "particle/goods.png",
            .maxParticles = count,
            .duration = EMISSION_SECONDS,
            .startSize = {25, 20},
            .additive = true};
}

ParticleConfig explosion() {
    ParticleConfig config = lightPoints(21);
    config.angle = {90, 360};
    config.life = {1, 0.2f};
    config.endColor = Color().withAlpha(204);
    config.speed = {250, 60};
    config.radialAcceleration = {-380, 0};
    config.removeWhenFinished = true;
    return config;
}

// The system stands at the target, and its points run inwards: a distance of 300 gives a start
// radius of 250 with 50 beside it, shrinking towards 0.
ParticleConfig drift(float distance, float angle) {
    ParticleConfig config = lightPoints(15);
    config.mode = ParticleConfig::Mode::Radius;
    config.angle = {-angle, 15};
    config.life = {0.5f, 1};
    config.startRadius = {distance - 50, 50};
    config.endRadius = {0, 45};
    config.rotationPerSecond = {-15, 0};
    return config;
}

}  // namespace

void showGoodsAnimation(const GoodsRecord& gained, int order) {
    const BagHooks& hooks = BagHooks::getInstance();
    // One blocker that answers true is enough to drop the flight; it is not made up for later.
    if (std::ranges::any_of(hooks.gainFlightBlockers, [](const auto& blocks) { return blocks(); })) return;
    const auto target = callHook(hooks.funcButtonPosition, "bag");
    if (!target) return;

    const auto goods = GoodsModel::createWithPGoods(
        makeRecord({.typeid_ = gained.typeid_, .tipin_level = gained.tipin_level, .is_suit = gained.is_suit}));
    // Over the panels, under the alerts: a modal question is never hidden by goods on their way. The layer is drawn
    // at the panels' scale, about the screen's centre; the way is given in its space.
    Node& layer = LayerManager::topLayer();
    // The curve uses the same control point twice, 15 above the centre, so the icon is drawn to
    // the middle of the screen before it turns to the button.
    const Vec2 centre = layer.convertToNodeSpace(VisibleRect::center()), bend{centre.x, centre.y + 15};
    const Vec2 end = layer.convertToNodeSpace(*target);
    auto& icon = ui::addChild(layer, Node::make<GoodsItem>(goods, GoodsItemOptions{.isShowNum = true, .scale = 0.7f}),
                              {centre.x, layer.convertToNodeSpace(VisibleRect::bottom()).y + 185}, anchor::CENTER, 100);
    icon.setName("gainedGoods");
    // The icon passes above the panels and must not take touches meant for them.
    icon.setTouchEnabled(false);
    // Invisible from the start, since a later icon waits out its delay on the layer: order 1
    // starts at once, order 3 after 0.8 seconds.
    icon.setOpacity(0);
    icon.runAction(act::sequence(act::delay((order - 1) * GAIN_STAGGER), act::fadeIn(0.5f),
                                 act::eased(Ease::SineIn, act::bezierTo(1, bend, bend, end)), act::removeSelf()));
}

void playUseGoodsViewEffect(int64_t typeId) {
    const BagHooks& hooks = BagHooks::getInstance();
    const std::string destination = GoodsModel::create(typeId)->itemConfig().b1flyTarget();
    if (destination.empty()) return;

    // A destination that is no number is the name of a function button. An empty optional compares
    // as less than a number, so toIcon is then false.
    const auto code = text::toInt(destination);
    const bool toIcon = code > FLY_TO_ICON_ABOVE;
    std::optional<Vec2> target;
    if (!code) {
        target = callHook(hooks.funcButtonPosition, destination);
    } else if (toIcon) {
        // The last two digits address the icon: 235 asks for 3 and 5. Numbers that fit no branch,
        // such as 150, leave the target empty and show nothing.
        target = callHook(hooks.activityIconPosition, *code % 100 / 10, *code % 10);
    } else if (code == FLY_TO_BOTTOM) {
        target = Vec2{VisibleRect::center().x, 10};
    }
    if (target) playLightPointEffect(*target, VisibleRect::center(), toIcon);
}

void playLightPointEffect(Vec2 target, Vec2 start, bool mirrored) {
    Node& layer = LayerManager::topLayer();
    target = layer.convertToNodeSpace(target);
    start = layer.convertToNodeSpace(start);
    const Vec2 way = target - start;
    const float distance = std::hypot(way.x, way.y);
    // The height is taken without its sign, so the angle lies between 0 and 180: a way of (-300,
    // 400) has distance 500 and an angle of about 127 degrees. `mirrored` turns the sign around.
    const float angle = std::atan2(std::abs(way.y), way.x) * 180 / std::numbers::pi_v<float>;

    auto& burst = ui::addChild(layer, ParticleSystem::create(explosion()), start);
    burst.setName("ExplosionEffect");
    // The points first spread freely; once emission ends, the way to the target becomes their
    // gravity and pulls them along it.
    burst.runAfter(EMISSION_SECONDS, [&burst, way] { burst.config().gravity = way; });
    // The timer runs on the layer, not on the burst, which removes itself. The drift's settings
    // are worked out now and kept by value.
    layer.runAfter(0.7f, [&layer, target, config = drift(distance, mirrored ? -angle : angle)] {
        auto& points = ui::addChild(layer, ParticleSystem::create(config), target);
        points.setName("DriftEffect");
        points.runAction(act::sequence(act::delay(1), act::removeSelf()));
    });
}

}  // namespace GoodsFlights
