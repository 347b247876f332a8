/*
 * Builds small visual extras for views: a glow on a button, the super-VIP badge and a sideways
 * shift for scaled screens. The glow's tag on the button is its only record, so adding and
 * removing it need no state elsewhere.
 */
#include "game/util/Decorations.h"

#include "base/Text.h"
#include "game/animation/Effects.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/state/GameGlobal.h"
#include "ui/basics/Nodes.h"

namespace GameUtil {
namespace {
constexpr int BUTTON_GLOW_TAG = 9898;
constexpr int64_t HIGHEST_SVIP_BADGE = 15;
}  // namespace

void addEffToBtn(Node& button, std::optional<Vec2> position, float scaleX, float scaleY) {
    // A second call leaves the present glow as it is; a new position or scale takes effect only
    // after removeEffFormBtn.
    if (button.getChildByTag(BUTTON_GLOW_TAG)) return;
    auto& glow =
        AnimationManager::showEffect("anniutexiao", button, {.position = position.value_or(button.getCenter())});
    glow.setScale(scaleX, scaleY);
    glow.setTag(BUTTON_GLOW_TAG);
}

void removeEffFormBtn(Node& button) {
    button.removeChildByTag(BUTTON_GLOW_TAG);
}

std::unique_ptr<Node> getSVipNode(int64_t level) {
    auto badge = ui::newNode({80, 20});
    if (level <= 0) return badge;
    // Levels above 15 show the picture of level 15.
    const std::string picture = "#common/vipicon" + text::number(std::min(level, HIGHEST_SVIP_BADGE)) + ".png";
    ui::addChild(*badge, ui::newSpr(picture), {22, 5});
    AnimationManager::showEffect("svipeffect", *badge, {.position = {20, -15}, .zOrder = 4, .needblend = true});
    return badge;
}

Vec2 getOffsetByScale() {
    // Half the width lost to scaling: at scale 0.8 a design width of 1000 gives 100.
    return {(1 - Display::scale()) * GameGlobal::designResolutionW / 2, 0};
}

}  // namespace GameUtil
