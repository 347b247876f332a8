/*
 * Runs the countdown after a death and offers the ways to relive. When the time is up it asks for
 * the safe relive by itself; the buttons ask sooner, and both go through ReliveController. A press
 * does not close the panel: it listens for REBORTH_SUCCESS and closes then. The ancient
 * battlefield gets the countdown alone, without buttons.
 */
#include "features/instances/relive/BossRebornView.h"

#include <fmt/format.h>

#include "config/derived/Recharge.h"
#include "features/instances/InstanceEvents.h"
#include "features/instances/relive/ReliveController.h"
#include "features/instances/runtime/BossModel.h"
#include "game/role/RoleModel.h"
#include "runtime/state/GameGlobal.h"
#include "tables/mapClientVO.h"
#include "ui/controls/ProgressBar.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr int64_t COUNTDOWN_SECONDS = 20;
/// The `relive_type` of a death after which nobody relives in place.
constexpr int ONLY_SAFE_RELIVE = 2;

// A role without a VIP level gets the general text. A level that has no row is shown with 0 free
// relives. Both texts end in a link named "vip".
Markup vipHint() {
    const int level = myRole().free_vip_level();
    if (level <= 0) return "VIP每日赠送免费复活次数" + HtmlUtil::link("（提升VIP）", "vip", true);
    const auto* row = gameconfig::free_vipByLevel().find(level);
    const int64_t times = row ? row->relive_times() : 0;
    return HtmlUtil::format("VIP{}每日赠送{}次免费复活次数", level, times) +
           HtmlUtil::link("（提升VIP获取更多次数）", "vip", true);
}

ui::ButtonPtr newChoice(std::string caption, ReliveType type) {
    return ui::newBlue2Button(std::move(caption), [type] { ReliveController::toReborn(type); });
}

}  // namespace

void BossRebornView::build() {
    setTitleTxt("复 活 再 战", 30);
    getCloseBtn().setGreyEffect(true);
    listen<EventType::REBORTH_SUCCESS>(&BossRebornView::close);

    const int64_t mapId = gameGlobal().map.mapId;
    const bool hasChoice = mapId != ANCIENT_BATTLEFIELD_MAP_ID;
    // The ancient battlefield takes its time from its map row; other maps wait 20 seconds.
    total_ = hasChoice ? COUNTDOWN_SECONDS : gameconfig::mapClientVO().at(mapId).relivetime();
    // The bar and total_ must both be there before the countdown starts, because showCount uses
    // them.
    place("curjjbg", ui::newProgress({.bar = "#common/bar_red.png"}));
    countdown_.lasting(static_cast<double>(total_), {.onSecond = [this](int64_t left) { showCount(left); },
                                                     .onEnd =
                                                         [this] {
                                                             // Brings text and bar to zero before the request,
                                                             // without relying on a last onSecond call for it.
                                                             showCount(0);
                                                             ReliveController::toReborn(RELIVE_SAFE);
                                                         }});
    if (hasChoice) placeChoices();
}

void BossRebornView::placeChoices() {
    // Here the safe button stands alone: the diamond price and the VIP hint belong to the choice
    // of reliving in place, so the method returns before them.
    if (BossModel::getInstance().getCurRoleRebornStyle() == ONLY_SAFE_RELIVE) {
        place("onlySafe", newChoice("安全复活", RELIVE_SAFE));
        setText("onlySafeTip", "当前地图不可原地复活，安全复活再战斗！");
        return;
    }
    place("inPlace", newChoice("原地复活", RELIVE_IN_PLACE));
    place("safe", newChoice("安全复活", RELIVE_SAFE));
    place("diamondsLbl", ui::newMultiLabel({{"50000", ui::color::yellow}, {"钻石"}}));
    // The VIP hint carries a single link, so the handler ignores which one was touched.
    const auto openVip = [](const std::string&) { openPanel(EventType::OPEN_CLOSE_VIP_VIEW); };
    place("tipLabel", ui::newHtmlLabel(vipHint(), {.onLink = openVip}));
}

void BossRebornView::showCount(int64_t secondsLeft) {
    setText("sceondeLbl", fmt::format("{}s后安全复活", secondsLeft));
    // With 5 of 20 seconds left the bar stands at 25. The divisor is at least 1, so a relive time
    // of 0 in the map row causes no division by zero.
    get<ProgressBar>("curjjbg").setPercentage(100.0 * secondsLeft / std::max<int64_t>(total_, 1));
}
