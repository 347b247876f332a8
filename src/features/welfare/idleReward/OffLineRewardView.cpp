/*
 * Shows the current idle record and the depot, and turns taps into requests to the server. Both
 * panels read from the one shared model, and new data comes back to the view through the model's
 * fields that it watches. The view is filled once when it is built; after that a new record renews
 * its totals and new goods redraw its depot. Experience is not claimed in the view itself but in a
 * second dialog, which offers the free and the paid claim.
 */
#include "features/welfare/idleReward/OffLineRewardView.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "features/welfare/idleReward/IdleRewardController.h"
#include "features/welfare/idleReward/IdleRewardModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/offline.send.h"
#include "runtime/util/Durations.h"
#include "tables/itemVO.h"
#include "ui/basics/Stack.h"
#include "ui/controls/ButtonKind.h"
#include "ui/lists/ScrollView.h"
#include "ui/lists/TableView.h"
#include "ui/notices/GuideTip.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlLabel.h"

namespace {

constexpr int DEPOT_COLUMNS = 4;
constexpr float LOG_WIDTH = 330;
constexpr char NOTHING_TO_COLLECT[] = "当前没有经验可提取";

IdleRewardModel& offLineRewardViewModel() {
    return IdleRewardModel::getInstance();
}

/// Diamonds for three times the experience, by the tier's price of 10000 seconds.
int64_t triplePrice() {
    // Multiplying first keeps the part of the time below 10000 seconds: 3 gold and 25000 seconds
    // give 75000 / 10000 = 7, where dividing first would give 6. Without a tier the price is 0.
    const auto tier = IdleRewardModel::tier();
    return tier ? tier->gold() * offLineRewardViewModel().offLineInfor->offline_time() / 10000 : 0;
}

Markup logLine(int64_t itemId) {
    const auto item = gameconfig::itemVO().find(itemId);
    // An item that the table does not know still gets its line, only without a name.
    if (!item) return HtmlUtil::escape("获得了");
    return HtmlUtil::join({"获得了", HtmlUtil::fontOfGrade(item->name(), item->color(), 20)});
}

}  // namespace

void OffLineRewardView::build() {
    setTitleTxt("挂机收益");
    place("claim", ui::newGreen1Button("领取经验", [this] { claimExp(); })).kind(ButtonKind::Claims);
    place("takeTen", ui::newGreen1Button("提取十件", [this] { takeTen(); })).kind(ButtonKind::Claims);
    buildLog();
    // The claim button must be in place by now, because the limit bubble hangs on it.
    fleshViewByGetExp();
    watch(offLineRewardViewModel().offLineGoods, &OffLineRewardView::showDepot);
    watch(offLineRewardViewModel().recordArrived, [this] { fleshViewByGetExp(); });
    // Asked for last, when showDepot already watches the goods.
    send::m_offline_depot_info_tos();
}

void OffLineRewardView::buildLog() {
    // The log is built once with the view: a later record renews the totals and the bubble, not
    // these lines.
    const auto& ids = offLineRewardViewModel().offLineInfor->ids();
    if (ids.empty()) {
        setText("noLog", "本次挂机没有获得装备", ui::color::red);
        return;
    }
    auto column = ui::newColumn(6);
    for (int64_t id : ids) column->addItem(ui::newHtmlLabel(logLine(id), {.width = LOG_WIDTH, .fontSize = 20}));
    place("log", ui::newScrollview(std::move(column)));
}

void OffLineRewardView::showDepot() {
    const auto& depot = *offLineRewardViewModel().offLineGoods;
    if (!depot) return;
    setText("capacity", fmt::format("{}/{}", depot->goods_lst_size(), depot->depot_num()), ui::color::green);
    // The table's callback shares this list, so the list outlives the function; the next change of
    // the goods places a new table with a new list.
    const auto cells = std::make_shared<std::vector<GoodsPtr>>(offLineRewardViewModel().getDepotModel());
    grid_ =
        &place("grid", ui::newSimpleTableview({.cell = "OffLineRewardView.cell",
                                               .columns = DEPOT_COLUMNS,
                                               .count = static_cast<int>(cells->size()),
                                               .updateCell = [cells](TableCell& cell, int index) {
                                                   // Cell indices start at 1, so cell 1 shows the first
                                                   // of the goods.
                                                   cell.placeOnce("icon",
                                                                  [] { return ui::newGoodsIcon(GoodsModel::create()); })
                                                       .setModel(cells->at(index - 1));
                                               }}));
}

void OffLineRewardView::fleshViewByGetExp() {
    const auto& record = *offLineRewardViewModel().offLineInfor;
    setText("time", GameUtil::getBuffTimeFormat(record.offline_time()), ui::color::green);
    setText("exp", text::number(record.offline_exp()), ui::color::green);
    showLimitBubble();
}

void OffLineRewardView::showLimitBubble() {
    auto& claim = get<UIButton>("claim");
    // The old bubble goes first, so that a record below the limit leaves none and another one at
    // the limit does not add a second.
    if (auto* bubble = claim.getChildByName("guideTip")) bubble->removeFromParent();
    if (offLineRewardViewModel().offLineInfor->offline_time() < IdleRewardModel::IDLE_TIME_LIMIT) return;
    ui::pointAtRightEnd(claim, {.dir = 3, .say = "累计时间已达上限，领取后才可继续挂机！", .isTouchEnable = true});
}

void OffLineRewardView::takeTen() {
    // The model picks the ids; when it has none left, a tip is shown and no request goes out.
    const auto ids = offLineRewardViewModel().nextWithdrawal();
    if (ids.empty()) return ui::showTip("已全部提取完毕！");
    send::m_offline_depot_fetch_tos(ids);
}

void OffLineRewardView::claimExp() {
    if (offLineRewardViewModel().offLineInfor->offline_exp() <= 0) return ui::showTip(NOTHING_TO_COLLECT);
    IdleRewardController::openClaimDialog();
}

void IdleClaimDialog::build() {
    setTitleTxt("挂机收益");
    const auto& record = *IdleRewardModel::getInstance().offLineInfor;
    setText("time", GameUtil::getBuffTimeFormat(record.offline_time()), ui::color::green);
    setText("exp", text::number(record.offline_exp()), ui::color::green);
    setText("price", fmt::format("消耗{}钻石", triplePrice()), ui::color::green);
    // What the server refuses without a word, the dialog refuses with one.
    const auto collect = [](int type) {
        // The record is read at the tap, not when the dialog was built, so the check follows a
        // record that came in between.
        if (IdleRewardModel::getInstance().offLineInfor->offline_exp() <= 0) return ui::showTip(NOTHING_TO_COLLECT);
        send::m_offline_hang_fetch_tos(type);
    };
    place("free", ui::newGreen1Button("免费领取", [collect] { collect(IdleRewardController::FREE); }))
        .kind(ButtonKind::Claims);
    place("triple", ui::newYellow1Button("三倍领取", [collect] { collect(IdleRewardController::TRIPLE); }))
        .kind(ButtonKind::Buys);
}
