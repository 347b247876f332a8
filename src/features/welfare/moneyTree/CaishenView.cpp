/*
 * Shows the money tree and sends its shakes. build() places the controls, watches the model's
 * record and asks for a fresh one. Each record runs updateView(), which redraws the counts, the
 * price and the free button and restarts the count-down in cd_. A tap on the free button then
 * leads to a shake, to the offer of clearing the cool-down or to a tip.
 */
#include "features/welfare/moneyTree/CaishenView.h"

#include "base/Text.h"
#include "features/welfare/moneyTree/CaishenController.h"
#include "features/welfare/moneyTree/CaishenModel.h"
#include "game/role/RoleModel.h"
#include "game/widgets/money/MoneyLabel.h"
#include "proto/caishen.send.h"
#include "runtime/Helper.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "ui/basics/Colors.h"
#include "ui/controls/ButtonKind.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int MONTH_CARD_TAB = 4;
constexpr int64_t SECONDS_A_DIAMOND = 60;

CaishenModel& caishenViewModel() {
    return CaishenModel::getInstance();
}

}  // namespace

void CaishenView::build() {
    setTitleTxt("摇钱树");
    place("money", ui::newMoneyBar({.showGold = true, .showSilver = true}));
    place("freeLine",
          ui::newMultiLabel(
              {{"剩余免费次数："}, {"0", ui::color::yellow}, {"/", ui::color::yellow}, {"1", ui::color::yellow}}));
    place("free", ui::newRed1Button("免 费", [this] { tapFree(); })).kind(ButtonKind::Claims);
    setText("cd", "", ui::color::green).setVisible(false);
    place("force", ui::newYellow1Button("强 征", CaishenController::getRewardForce)).kind(ButtonKind::Buys);
    place("price", ui::newMultiLabel({{"强征费用:"}, {"0", ui::color::yellow}, {.picture = "#common/gold.png"}}));
    // The watch that hides the offer stands inside the branch, because its two nodes exist only
    // when they were placed here.
    if (!dataGlobal().month_vip) {
        place("monthCard", ui::newMultiLabel({{"月卡会员", ui::color::green}, {"摇钱无冷却时间"}}));
        place("becomeMember", ui::opensPanel(ui::newRed1Button("成为会员"), EventType::OPEN_CLOSE_RECHARGE_VIEW,
                                             {.index = MONTH_CARD_TAB}));
        // A month card bought meanwhile takes the offer away.
        watch(RoleModel::getInstance(), [this] {
            if (myRole().month_vip_level() > 0) setShown({"monthCard", "becomeMember"}, false);
        });
    }
    watch(caishenViewModel().m_data, [this] { updateView(); });
    send::m_caishen_info_tos();
}

void CaishenView::updateView() {
    const auto& data = *caishenViewModel().m_data;
    const int64_t left = caishenViewModel().leftTimes();
    auto& line = get<MultiLabel>("freeLine");
    const Color color = left > 0 ? ui::color::yellow : ui::color::red;
    // The label's parts count from 1: part 2 is the shakes left, 3 the slash and 4 the shakes
    // allowed. A negative remainder shows as 0.
    line.setString(text::number(std::max<int64_t>(left, 0)), 2);
    line.setString(text::number(data.max_times()), 4);
    for (int part = 2; part <= 4; ++part) line.setTextColor(color, part);
    get<MultiLabel>("price").setString(text::number(data.force_cost_gold()), 2);
    // Grey, yet it still says why it does nothing.
    get<UIButton>("free").setGreyEffect(left <= 0);
    // Stops the count-down of the previous record before the early returns, so that its callbacks
    // do not write over this one.
    cd_.stop();
    if (left <= 0) return;
    // Captures this alone, since onEnd keeps a copy and runs it after updateView() has returned.
    const auto showCaption = [this](bool cooling) {
        find<Node>("cd")->setVisible(cooling);
        get<UIButton>("free").setString(cooling ? "" : "免 费");
    };
    if (caishenViewModel().cdEnd == 0) return showCaption(false);
    showCaption(true);
    cd_.until(caishenViewModel().cdEnd,
              {.onSecond = [this](int64_t seconds) { setText("cd", Helper::int2time(seconds)); },
               .onEnd = [showCaption] { showCaption(false); }});
}

void CaishenView::tapFree() {
    // The panel's own request fills it in at once.
    if (!caishenViewModel().hasData) return;
    // Checked before the cool-down, so that no diamonds are asked for a clear when no free shake
    // would follow.
    if (caishenViewModel().leftTimes() <= 0) return ui::showTip("免费次数已用完");
    if (cd_.running()) return offerClear();
    CaishenController::getReward();
}

void CaishenView::offerClear() {
    const int64_t seconds = cd_.secondsLeft();
    if (seconds <= 0) return ui::showTip("无需清除");
    // Rounds up, so that a started minute costs a whole diamond: 60 seconds give 119 / 60 = 1 and
    // 61 give 120 / 60 = 2. The amount is for the question only; the request carries no price, and
    // the server works out its own.
    const int64_t diamonds = (seconds + SECONDS_A_DIAMOND - 1) / SECONDS_A_DIAMOND;
    ui::confirm(HtmlUtil::format("您确定花费{}钻石清除该CD么？", diamonds), CaishenController::clearCD);
}
