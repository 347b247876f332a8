#include "features/mainScreen/skillBar/BombButton.h"

#include "base/Text.h"
#include "config/derived/Shops.h"
#include "game/battle/Targeting.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "game/items/ShopEvents.h"
#include "ui/notices/GuideTip.h"

namespace {

constexpr float PRESS_SECONDS = 0.2f;

}

void openQuickBuy(int64_t goodsId) {
    if (const auto* row = gameconfig::shop3().find(goodsId)) {
        openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(GoodsBuyOptions::of(*row));
    }
}

BombButton::BombButton(BombItem bomb) : BaseLayer({.touches = Touches::Inside}), bomb_(std::move(bomb)) {
    setAnchorPoint(anchor::CENTER);
}

void BombButton::build() {
    setPicture("icon", fmt::format("moduleImgs/activity/{}_icon.png", bomb_.picture));
    setPicture("plate", fmt::format("moduleImgs/activity/{}.png", bomb_.picture));
    refresh();
    listen<EventType::BAG_GOODS_CHANGE>(&BombButton::refresh);
    if (bomb_.goodsId == 0) return;
    // On the icon's left half: the hand hangs to the right of its spot, and would hide the count at the lower right.
    constexpr float LEFT_OF_THE_COUNT = 32;
    pointer_ = ui::addChild(*this, ui::newGuideTip({.noBigLight = true}), getCenter() - Vec2(LEFT_OF_THE_COUNT, 0),
                            anchor::CENTER);
    pointer_->setScale(0.8f);
}

int64_t BombButton::held() const {
    return BagModel::getInstance().getAllGoodsBy410(bomb_.typeId);
}

void BombButton::refresh() {
    const bool offered = held() == 0 && bomb_.goodsId != 0;
    // The link is only a look: the whole button takes the touch.
    setHtml("count", offered ? Markup("<u><a href='event:'><font color='#f2edca'>购买</font></a></u>")
                             : HtmlUtil::format("{}", held()))
        .setTouchEnabled(false);
    for (const char* picture : {"icon", "plate"}) get(picture).setGrey(held() == 0);
}

bool BombButton::onTouchBegan(const Touch&) {
    stopAllActions();
    setScale(1);
    runAction(act::scaleTo(PRESS_SECONDS, 0.9f));
    ui::removeSelf(pointer_);
    return true;
}

void BombButton::onTouchEnded(const Touch& touch) {
    stopAllActions();
    runAction(act::scaleTo(PRESS_SECONDS, 1));
    if (!hitTest(touch.location)) return;
    if (held() > 0) {
        throwBomb();
    } else {
        openQuickBuy(bomb_.goodsId);
    }
}

void BombButton::throwBomb() const {
    using namespace ElementsManager;
    // A locked player would be kept as the target, and a bomb is for monsters only.
    if (const SceneElement* locked = getLockTarget(); locked && locked->eletype != TYPE_MONSTER) clearLockedTarget();
    const SceneElement* target = getOneTargetToAttackByAutoFight().ele;
    if (!target) return ui::showTip("请选择目标");
    callHook(skillBarHooks().m_jieri_nianshou_bomb_tos, bomb_.typeId, target->id);
}
