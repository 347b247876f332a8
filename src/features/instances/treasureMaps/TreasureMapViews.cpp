/*
 * Builds the entry windows of the treasure maps. Each window fixes its map when it is constructed;
 * its build() then adds the shared rows through describe() and whatever is its own. The enter
 * button asks the window's refusal() at the moment of the tap, so it judges the role as it is
 * then, while the colours of the conditions are those of the time of building.
 */
#include "features/instances/treasureMaps/TreasureMapViews.h"

#include <fmt/format.h>

#include "features/instances/treasureMaps/TreasureMapModel.h"
#include "game/items/BagModel.h"
#include "game/items/QuickBuy.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneModule.h"
#include "game/util/Names.h"
#include "game/widgets/goods/CostRow.h"
#include "runtime/state/DataGlobal.h"

namespace {

constexpr int64_t REBIRTH_TEMPLE_HELP = 74, VIP_HELP = 75, MONTH_CARD_HELP = 104, DEMON_REALM_HELP = 170;

// Remade from the bag on each call, so the text and the colour change together when scrolls come
// or go.
Markup costLine(const config::Item& scroll) {
    const ui::HeldLine line = ui::heldLine(scroll);
    return HtmlUtil::colored(line.text, ui::metColor(line.met));
}

}  // namespace

void TreasureMapView::describe(const std::string& condition, bool isMet) {
    addTerm("进入条件：", condition, ui::metColor(isMet));
    addTerm("活动时间：", "全天", ui::color::green);
    setPicture("emblem", "#dungeon/treasureChest.png");
    showRewards(TreasureMapModel::mainRewardsOf(mapId_));
    placeEnterButton([this] {
        // The window stays open after a refusal, so that the player can still buy the scroll or
        // read the condition.
        if (const std::string why = refusal(); !why.empty()) return ui::showTip(HtmlUtil::escape(why));
        SceneModule::startChangeMap(mapId_);
        close();
    });
}

// Without an id in the request the window is that of the VIP map; the demon realm shares this
// class and differs by title and help.
VipDaBaoFBView::VipDaBaoFBView(const OpenCloseRequest& request) : TreasureMapView(request.id.value_or(VIP_MAP_ID)) {}

void VipDaBaoFBView::build() {
    setTitleTxt(mapId_ == VIP_MAP_ID ? "至尊VIP打宝地图" : "魔 界 地 图");
    // The colour of the condition comes from the same test that the button uses, so the two cannot
    // follow different rules.
    describe(fmt::format("至尊VIP{}", TreasureMapModel::superVipNeeded(mapId_)), refusal().empty());
    addTerm("进入消耗：", "无", ui::color::green);
    placeSecondButton("返回", [this] { close(); });
    placeHelpButton(mapId_ == DEMON_REALM_MAP_ID ? DEMON_REALM_HELP : VIP_HELP);
}

std::string VipDaBaoFBView::refusal() const {
    return myRole().super_vip_level() < TreasureMapModel::superVipNeeded(mapId_) ? "至尊VIP等级不足，无法进入" : "";
}

YueKaFBView::YueKaFBView() : TreasureMapView(MONTH_CARD_MAP_ID) {}

void YueKaFBView::build() {
    setTitleTxt("月 卡 打 宝");
    describe("月卡会员", refusal().empty());
    placeSecondButton("返回", [this] { close(); });
    placeHelpButton(MONTH_CARD_HELP);
}

std::string YueKaFBView::refusal() const {
    return dataGlobal().month_vip ? "" : "月卡会员才能进入该地图!";
}

void ScrollMapView::build() {
    // Only the grade colours this row. Using refusal() here would also mark the grade as unmet
    // when nothing but the scroll is lacking.
    describe(GameUtil::getFlyRaiseName(TreasureMapModel::gradeNeeded(mapId_)) + "以上",
             myRole().grade() >= TreasureMapModel::gradeNeeded(mapId_));
    const config::Item scroll = TreasureMapModel::costOf(mapId_);
    placeSecondButton("购买卷轴", [scroll] { offerQuickBuy(scroll.typeid_); });
    // A map without an entry cost gets no cost row and needs no watch on the bag.
    if (!scroll) return;
    auto& line = addTerm("进入消耗：", costLine(scroll), ui::color::green);
    // The row is held by reference, so it must live as long as the watch. A bought scroll turns
    // 0/1 into 1/1 without reopening the window.
    watch(BagModel::getInstance().listApplied, [&line, scroll] { line.setString(costLine(scroll)); });
}

std::string ScrollMapView::refusal() const {
    // The grade comes first: a role that lacks both is told of the grade, since a scroll alone
    // would not let it in.
    if (myRole().grade() < TreasureMapModel::gradeNeeded(mapId_)) return "转生等级不足，无法进入";
    const config::Item scroll = TreasureMapModel::costOf(mapId_);
    return scroll && heldInBag(scroll.typeid_) < scroll.num ? lackTip_ : "";
}

// The map is chosen once, from the grade at opening; a grade gained while the window is open
// counts from the next opening.
XuKongHaiYuFBView::XuKongHaiYuFBView()
    : ScrollMapView(TreasureMapModel::chooseVoidSeaMap(), "不能跳转地图：虚空海域凭证不足") {
    setTitleTxt("虚 空 海 域");
}

ZhuanShengFBView::ZhuanShengFBView() : ScrollMapView(REBIRTH_TEMPLE_MAP_ID, "不能跳转地图：转生神殿卷轴数量不足") {}

void ZhuanShengFBView::build() {
    setTitleTxt("转 生 神 殿");
    ScrollMapView::build();
    placeHelpButton(REBIRTH_TEMPLE_HELP);
}
