#include "ui/notices/GameEffects.h"

#include "base/Random.h"
#include "engine/ParticleSystem.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"
#include "ui/basics/Nodes.h"

namespace GameEffects {
namespace {

void flyCoin(std::string_view picture, float spinDegrees) {
    constexpr float FLIGHT_SECONDS = 0.8f;
    constexpr int SWERVE = 50;
    constexpr Vec2 FROM_CORNER{120, 45};
    // On the top layer, which is scaled about the screen's centre on a narrow screen; the coin curves between the
    // screen's bottom left corner and a little beyond its target.
    Node& layer = LayerManager::topLayer();
    const Vec2 corner = layer.convertToNodeSpace(VisibleRect::leftBottom());
    const Vec2 target = corner + FROM_CORNER;
    const auto controlPoint = [corner] {
        return corner + Vec2{static_cast<float>(Random::between(0, std::lround(FROM_CORNER.x) + SWERVE)),
                             static_cast<float>(Random::between(0, std::lround(FROM_CORNER.y) + SWERVE))};
    };
    const Action flight = act::parallel(act::bezierTo(FLIGHT_SECONDS, controlPoint(), controlPoint(), target),
                                        act::scaleTo(FLIGHT_SECONDS, 0.2f), act::skewBy(FLIGHT_SECONDS, spinDegrees));

    auto& coin = ui::addChild(layer, ui::newSpr(picture), layer.convertToNodeSpace(VisibleRect::center()));
    coin.setName("coin");
    coin.setOpacity(0);
    coin.runAction(act::sequence(act::fadeIn(0.5f), flight, act::removeSelf()));
}

ParticleSystem* showShower(std::string_view plist, const Handle<Node>& node, float seconds, float width) {
    if (!node) return nullptr;
    auto shower = ParticleSystem::create(plist);
    shower->config().duration = seconds;
    shower->config().positionVariance.x = width / 2;
    shower->config().removeWhenFinished = true;
    return &ui::addChild(*node, std::move(shower), {node->getCenter().x, node->getHeight()});
}

}  // namespace

void showGoldEffect() {
    flyCoin("#common/bigGold.png", 0);
}

void showSliverEffect() {
    flyCoin("#common/bigSliver.png", 1080);
}

ParticleSystem* showDropSilverEffect(const Handle<Node>& node, float seconds, float width) {
    return showShower("particle/gold.plist", node, seconds, width);
}

ParticleSystem* showDropSnowEffect(const Handle<Node>& node, float seconds, float width) {
    return showShower("particle/snow.plist", node, seconds, width);
}

}  // namespace GameEffects
