/*
 * Builds three reward windows from config rows and from the options they were opened with. The
 * creation gift and the daily reward turn a tap into a request to the server and hand out nothing
 * themselves. The expiry notice sends nothing; it holds back automatic questing while it is shown.
 * RewardViewsController opens them, and its gates ensure what the build methods take for granted.
 */
#include "features/quests/rewards/RewardViews.h"

#include "base/Text.h"
#include "features/instances/runtime/BossController.h"
#include "features/quests/guide/PlayerGuideModule.h"
#include "features/quests/mission/AutoMission.h"
#include "features/quests/mission/MissionController.h"
#include "features/quests/mission/MissionEvents.h"
#include "features/quests/mission/MissionModel.h"
#include "game/animation/Effects.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "game/widgets/goods/RewardStrip.h"
#include "game/widgets/tip/GoodsTip.h"
#include "proto/copy.send.h"
#include "runtime/state/GameGlobal.h"
#include "tables/everyDayFBVO.h"
#include "tables/mission.h"
#include "ui/notices/NotifyOnScreen.h"

namespace {

constexpr size_t GIFTS_SHOWN = 3;
constexpr float GIFT_CELL = 160;
constexpr float EXPIRED_CELL = 100;
constexpr int64_t EXP_ICON_TYPE_ID = 604004;

// An icon without an item, whose type is 0, shows no tip.
void showPlainTip(const GoodsPtr& goods, const Node& icon) {
    if (goods->p_goods().typeid_ != 0)
        GoodsTip::showGoodsTip(goods, {.hideButtons = true, .noCompare = true, .opener = &icon});
}

}  // namespace

CreateGiftView::CreateGiftView(const OpenCloseRequest& request)
    : mission_(optionsOf<EventType::OPEN_CLOSE_CREATEGIFT_MISSION_VIEW>(request)) {}

void CreateGiftView::build() {
    ui::dimScreenBehind(*this, 200);
    placeRewards();
    place("claim", ui::newCustomButton("#logingift/btn.png", [this] { handle_mission(); }));
    beckon(get("pointer"));
}

void CreateGiftView::placeRewards() {
    // Relies on a mission being present; the controller's gate turns down a request without one. A
    // mission without a config row gives an empty list and no cells.
    const auto row = gameconfig::mission().find(mission_->id);
    ItemList gifts = row ? row->reward4() : ItemList();
    // Cuts the list but never lengthens it: five gifts become three, while two stay two. A plain
    // resize to three would add blank items.
    gifts.resize(std::min(gifts.size(), GIFTS_SHOWN));

    auto& cells = place("rewards", ui::newRow(0));
    for (const config::Item& gift : gifts) {
        auto& cell = cells.addItem(ui::newNode({GIFT_CELL, GIFT_CELL}));
        ui::addCentered(cell, ui::newSpr("#logingift/itembg.png"));
        auto& icon = ui::addCentered(cell, ui::newGoodsIcon(gift));
        // The icon owns its callback, so the callback never outlives it.
        icon.setClickCallback([&icon](const GoodsPtr& goods) { showPlainTip(goods, icon); });
    }
}

void CreateGiftView::handle_mission() {
    // The server may have replaced the record while the gift was being looked at.
    const MissionPtr latest = missionModel().getListMission(mission_->id);
    // Falls back to the record the window was opened with if the list no longer has the quest. The
    // window closes whether or not anything was sent.
    if ((latest ? latest : mission_)->awaitsNpc()) MissionController::sendMissionDo(mission_->id);
    close();
}

void ActivityRewardView::build() {
    // Needs a row for the current map, which the controller checks before it opens this panel.
    const auto row = gameconfig::everyDayFBVO().at(gameGlobal().map.mapId);
    setTitleLabel("#common/fontTips.png");

    auto& prizes = place("prizes", ui::newRow(0));
    const auto addPrize = [&prizes](int64_t typeId, std::string caption) -> GoodsItem& {
        auto& prize = prizes.addItem(ui::newView("ActivityRewardView.prize"));
        ui::shrinkToFit(prize.setText("caption", std::move(caption)), prize.getWidth());
        return prize.place("icon", ui::newGoodsIcon(config::Item{typeId, 1}));
    };
    addPrize(EXP_ICON_TYPE_ID, "经验：" + text::number(row.award_exp()));
    // An empty list gives type 0. A type without a name adds no second prize, leaving the
    // experience alone.
    const int64_t typeId = row.award_item().empty() ? 0 : row.award_item().front();
    if (const std::string name = GameUtil::getItemName(typeId); !name.empty()) {
        // A prize with a count of 0 is still shown but does not react to taps.
        addPrize(typeId, name + "x" + text::number(row.award_itemNum())).setClickEnable(row.award_itemNum() != 0);
    }

    // The price is the second entry; a shorter list makes it 0.
    const int64_t price = row.muti_gold().size() < 2 ? 0 : row.muti_gold()[1];
    setText("price", text::number(price) + "钻石");
    place("free", ui::newBlueButton("免费领取", [] { send::m_copy_reward_tos(REWARD_SINGLE); }));
    place("triple", ui::newYellow1Button("#common/3blq.png", [price] {
              // Bound and unbound diamonds count together: with a price of 200, 100 and 99 are
              // refused, 100 and 100 pass.
              if (myRole().allGold() < price) return NotifyOnScreen::add("钻石不足!");
              send::m_copy_reward_tos(REWARD_TRIPLE);
          }));
}

JipinExpireView::JipinExpireView(const OpenCloseRequest& request)
    : BaseLayer({.touches = Touches::Everywhere}),
      expire_list_(optionsOf<EventType::OPEN_CLOSE_JIPIN_EXPIRE_VIEW>(request)) {}

void JipinExpireView::build() {
    ui::dimScreenBehind(*this, 220);
    place("effect", AnimationManager::showEffect("jipinzhanshi", {.dir = 0}));

    auto cells = ui::newRow(0);
    for (const int64_t typeId : expire_list_) {
        // Types that have no name get no cell.
        if (GameUtil::getItemName(typeId).empty()) continue;
        auto& cell = cells->addItem(ui::newNode({EXPIRED_CELL, EXPIRED_CELL}));
        ui::addCentered(cell, ui::newGoodsIcon(config::Item{typeId, 1}));
        ui::addCentered(cell, ui::newSpr("#jipinshow/yiguoqi.png"));
    }
    ui::shrinkToFit(place("items", std::move(cells)), getWidth());
}

void JipinExpireView::onEnter() {
    // Set while the notice is on screen and cleared again in onExit, so the two must stay a pair.
    playerGuide().STOP_AUTO_DO_MISSION = true;
}

void JipinExpireView::onExit() {
    // Asks for a module that already exists, so leaving does nothing if there is none.
    if (auto* guide = PlayerGuideModule::existing()) guide->STOP_AUTO_DO_MISSION = false;
}

void JipinExpireView::onTouchEnded(const Touch&) {
    close();
    autoFindTarget();
}
