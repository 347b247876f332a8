/*
 * Shows the worn soul bead beside the next one and sends either the upgrade request or the player
 * to a purchase of soul value. build() places the named children once; redraw() then refills them
 * from the models when the role or the equipment changes and stores the level, the soul value and
 * the need. upgrade() and addGuide() work from those stored figures, so redraw() has to run before
 * either.
 */
#include "features/forge/godStone/SealBeadView.h"

#include <algorithm>

#include "base/Text.h"
#include "config/derived/Shops.h"
#include "features/forge/godStone/GodStoneController.h"
#include "features/forge/godStone/GodStoneModel.h"
#include "features/forge/godStone/LevelCard.h"
#include "features/growth/shenqi/ShenQiEvents.h"
#include "features/growth/shenqi/ShenQiModel.h"
#include "features/inventory/shop/ShopController.h"
#include "game/animation/Effects.h"
#include "game/items/ItemEvents.h"
#include "game/items/ShopEvents.h"
#include "game/role/RoleModel.h"
#include "tables/itemVO.h"
#include "ui/basics/Atlases.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/ProgressBar.h"
#include "ui/notices/GuideTip.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int64_t SEAL_BEAD_VIEW_KIND = EQUIP_POS_SOUL_BEAD;
constexpr int64_t SOUL_ITEM_OFFER = 20010075, DISCOUNT_SHOP = ShenQiModel::SOUL_BEAD_DISCOUNT_SHOP;
constexpr int64_t DISCOUNT_GIFT_TYPE = 14, GUIDE_LEVEL_LIMIT = 200, MOST_SOUL_ITEMS = 1000;

std::vector<std::string> attrs() {
    static const char* const ATTACK_OF_CLASS[] = {"attack", "magic", "daoshu"};
    // A category outside 1 to 3 is pulled to the nearest end, so the index stays within the three
    // names: 0 reads "attack", 5 reads "daoshu".
    const int category = std::clamp(myRole().attr().category(), 1, 3);
    return {ATTACK_OF_CLASS[category - 1], "defense", "mofang", "crit", "crit_damage"};
}

GodStoneModel& sealBeadViewModel() {
    return GodStoneModel::getInstance();
}

}  // namespace

void SealBeadView::build() {
    ui::usePlist(*this, "godStone");
    place("cur", ui::newView("SealBeadView.card"));
    place("next", ui::newView("SealBeadView.card"));
    place("bar", ui::newProgress());
    place("upgrade", ui::newRed1Button("升 级", [this] { upgrade(); })).kind(ButtonKind::Changes);
    // The packs glow beneath their touch area.
    AnimationManager::showEffect("shenlibao", place("discountGlow", ui::newNode()));
    place("discount", ui::opensPanel(ui::newCustomButton("#godStone/discount.png"),
                                     EventType::OPEN_CLOSE_SHENQI_ZHEKOUBUY_VIEW, {.type = DISCOUNT_GIFT_TYPE}));
    ShopController::requestShopItems(DISCOUNT_SHOP);
    // Needs the cards and the bar above in place, since redraw() fetches them by name.
    redraw();
    watch(RoleModel::getInstance(), &SealBeadView::redraw);
    listen<EventType::ROLE_EQUIP_CHANGED>(&SealBeadView::redraw);
    listen<EventType::XIANGOU_FLESHUI_HUNZHU>([this] {
        // Taken down first, so that a listing without stock leaves no guide behind.
        removeChildByName("guide");
        addGuide();
    });
}

void SealBeadView::redraw() {
    const UpgradeLevels levels = sealBeadViewModel().getCurLevelAndNextConfig(SEAL_BEAD_VIEW_KIND);
    // At the top the model gives the present level as the next one too.
    const bool atTop = levels.nextLevel == levels.curLevel;
    showLevelCard(get<BaseLayer>("cur"),
                  {.level = levels.curLevel, .typeId = levels.curId, .greyed = levels.curLevel == 0, .attrs = attrs()},
                  text::number(levels.curLevel) + "级魂珠");
    showLevelCard(
        get<BaseLayer>("next"),
        {.level = levels.nextLevel, .typeId = levels.nextId, .greyed = !atTop, .atTop = atTop, .attrs = attrs()},
        text::number(levels.nextLevel) + "级魂珠");
    const auto& rows = sealBeadViewModel().getMountLevelConfigByKind(SEAL_BEAD_VIEW_KIND);
    const auto row = rows.find(levels.curLevel);
    level_ = levels.curLevel;
    gathered_ = GodStoneModel::essenceOf(SEAL_BEAD_VIEW_KIND).value_or(0);
    // The need belongs to the level being left: 2400 at bead 2. Without a row it is 0, and
    // upgrade() then leaves the decision to the server.
    need_ = row == rows.end() ? 0 : row->second.needExp();
    get<ProgressBar>("bar").setValue(gathered_, need_);
    setText("cost", text::number(levels.gold),
            myRole().allSilver() >= levels.gold ? ui::color::yellow : ui::color::red);
    if (!ShenQiModel::getInstance().getDiscountDataByShopId(DISCOUNT_SHOP).empty()) {
        removeChildByName("guide");
        addGuide();
    }
}

// Only adds; callers remove the old guide before, or it would outlast its reason.
void SealBeadView::addGuide() {
    if (gathered_ < need_ && ShenQiModel::getInstance().hasDiscountOnOffer(DISCOUNT_SHOP) && level_ < GUIDE_LEVEL_LIMIT)
        place("guide", ui::newGuideTip({.dir = 6, .say = "购买折扣礼包"}));
}

void SealBeadView::upgrade() {
    if (gathered_ >= need_) return GodStoneController::m_equip_upgrade_request_tos(SEAL_BEAD_VIEW_KIND);
    const auto* offer = gameconfig::shop3().find(SOUL_ITEM_OFFER);
    if (!offer) return;
    const auto item = gameconfig::itemVO().find(offer->typeId()).value_or(gameconfig::itemVORow());
    // The soul value that one item adds; an item that adds none is not offered.
    const int64_t perItem = item.attack();
    // Also keeps the division below from a zero divisor.
    if (perItem <= 0) return;
    // Rounded up, so the last started item counts whole: 2400 − 1500 = 900 missing at 100 each
    // gives (900 + 99) / 100 = 9, and 901 would give 10.
    const int64_t count = std::min((need_ - gathered_ + perItem - 1) / perItem, MOST_SOUL_ITEMS);
    GoodsBuyOptions options = GoodsBuyOptions::of(*offer, true);
    // The same bound as for the count, so the preset number fits.
    options.maxNum = MOST_SOUL_ITEMS;
    options.num = count;
    options.tips = "魂值不足，是否购买" + text::number(count) + "个" + item.name();
    openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(std::move(options));
}
