/*
 * Draws the rows of the three sub-activities that have any. The two list tabs keep their own copy
 * of the rows, sort it and rebuild the list on each reply or claim; the rebirth tab draws a single
 * row and asks the model again when its button is tapped. A claim button just sends its request:
 * the row changes once the model signals the claim and the page calls updateTableView. newJjrTab
 * picks the class by type.
 */
#include "features/events/jinjieri/JjrTabs.h"

#include <map>

#include "base/Text.h"
#include "engine/Label.h"
#include "game/recharge/RechargeController.h"
#include "game/role/RoleModel.h"
#include "game/util/Decorations.h"
#include "game/util/Numbers.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/jinjieri.send.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Durations.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/ProgressBar.h"
#include "ui/controls/UIButton.h"
#include "ui/lists/TableView.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlUtil.h"
#include "ui/text/Labels.h"

namespace {

using moxproto::p_jinjieri_row;
using JjrTabsModel = JinJieRiModel;

constexpr const char* CLAIMED_MARK = "#openServerAct/yilingqu.png";
constexpr float GLOW_SCALE = 0.8f;
constexpr int64_t TOP_PERCENT = 100;

/// A growth line of the advancement rebate, by its wear position.
struct GrowthLine {
    const char* name;
    // Part of the picture's name: 2 gives advance_2.png.
    int picture;
    // The tab as RoleModel numbers it; it is turned into a real index before the panel is opened.
    int roleTab;
    // Below this role level the button shows a tip and does not lead on.
    int openLevel;
};

// The pointer leads into a static map and stays valid while the program runs. It is null for a
// condition type that is not in the table.
const GrowthLine* lineOf(int64_t conditionType) {
    static const std::map<int64_t, GrowthLine> lines{
        {123, {"翅膀", 4, 2, 79}},  {124, {"坐骑", 2, 1, 2}},   {125, {"符箓", 3, 3, 79}},  {140, {"魔环", 21, 4, 79}},
        {169, {"灵火", 18, 5, 79}}, {170, {"灵魂", 19, 6, 79}}, {171, {"经脉", 20, 7, 79}},
    };
    const auto found = lines.find(conditionType);
    return found == lines.end() ? nullptr : &found->second;
}

/// The server says 1 for claimable and 0 for not reached; the lists order them the other way round.
int64_t displayState(int64_t state) {
    // Swaps 0 and 1 and leaves 2, so an ascending sort gives claimable (0), not reached (1),
    // claimed (2).
    return state == 0 ? 1 : state == 1 ? 0 : state;
}

ItemList rewardsOf(const p_jinjieri_row& row) {
    ItemList items;
    for (const auto& goods : row.goods_list()) items.push_back({goods.type_id(), goods.num(), goods.is_bind() == 1});
    return items;
}

void leadTo(EventType panel, const OpenCloseRequest& request = {}) {
    openPanel(panel, request);
    closePanel(EventType::OPEN_CLOSE_OPEN_JINJIERI_VIEW);
}

void goAdvance(const GrowthLine& line) {
    // The level is tested before the tab. At level 50 the mount line, open from 2, goes on to the
    // tab check, while the wing line, open from 79, stops here with a tip.
    if (myRole().level() < line.openLevel) return ui::showTip("功能尚未开启");
    if (!RoleModel::getInstance().isPanelTabOpened(line.roleTab))
        return ui::showTip(HtmlUtil::format("还未激活{}", std::string(line.name)));
    leadTo(EventType::OPEN_CLOSE_PRACETICE_VIEW, {.index = RoleModel::getPanelTabRealIndex(line.roleTab)});
}

/// The mark or button of a row by its display state.
std::unique_ptr<Node> markOf(const p_jinjieri_row& row, std::function<void()> claim, std::function<void()> go = {}) {
    const int64_t state = displayState(row.state());
    if (state == JjrTabsModel::CLAIMED) return ui::newSpr(CLAIMED_MARK);
    // This 0 is the display state, which is the server's 1, so the row can be claimed.
    if (state == 0) {
        auto button = ui::newYellow1Button("领取奖励", std::move(claim));
        button->kind(ButtonKind::Claims);
        return button;
    }
    // Rows not reached end up here. The advancement list passes a way to go for a known line; the
    // recharge list passes none and gets the grey, disabled button.
    if (go) return ui::newYellow1Button("前往进阶", std::move(go));
    auto unmet = ui::newYellow1Button("领取奖励");
    unmet->setGrey(true);
    unmet->enable(false);
    return unmet;
}

}  // namespace

void JjrRowsTab::updateView(const JjrInfo& info) {
    if (info.rows.empty()) return;
    // A copy of its own lets the tab reorder the rows and mark them claimed without touching the
    // model's.
    rows_ = info.rows;
    redraw();
}

void JjrRowsTab::updateTableView(int64_t id) {
    const auto row = std::ranges::find(rows_, id, &p_jinjieri_row::id);
    // A claim may name a row that this tab does not hold, for instance before its first reply;
    // nothing is redrawn then.
    if (row == rows_.end()) return;
    row->set_state(JjrTabsModel::CLAIMED);
    redraw();
}

void JjrRowsTab::redraw() {
    // Rows 1 claimed, 2 not reached and 3 claimable get the keys (2,1), (1,2) and (0,3), and so
    // appear as 3, 2, 1.
    std::ranges::stable_sort(rows_, {}, [](const p_jinjieri_row& row) {
        return std::pair(displayState(row.state()), static_cast<int64_t>(row.id()));
    });
    place("list", ui::newList<p_jinjieri_row>(
                      {.cell = cellName(), .gap = 4},
                      [this](TableCell& cell, const p_jinjieri_row& row) {
                          // The subclass fills what is special to its rows; the reward strip is
                          // common to both lists.
                          fillRow(cell, row);
                          cell.placeOnce("rewards", [] { return ui::newRewardStrip(); }).show(rewardsOf(row));
                      }))
        .show(rows_);
}

void JjrRechargeView::build() {
    // The texts and numbers set here stand until the first reply with rows, since updateView
    // leaves an empty one alone.
    setText("again", "再充值");
    setText("amount", "30元", ui::color::green);
    setText("toGet", "，即可获得");
    setText("gift", "修为丹礼包", ui::color::yellow);
    bar_ = place("bar", ui::newProgress({.size = {420, 22}}));
    bar_->setString("0/3000");
    setText("timeLeft", "0天0时0分0秒", ui::color::green);
    auto& recharge =
        place("recharge", ui::newRed1Button("立即充值", [] { leadTo(EventType::OPEN_CLOSE_RECHARGE_VIEW); }));
    GameUtil::addEffToBtn(recharge, std::nullopt, GLOW_SCALE, GLOW_SCALE);
    setText("ratio", "(" + GameUtil::getPayRatioStr() + ")");
}

void JjrRechargeView::updateView(const JjrInfo& info) {
    if (info.rows.empty()) return;
    // The goal is searched by id, while the list below is ordered by state, so this sort works on
    // a separate copy. The first unreached row is the nearest goal as long as the conditions rise
    // with the id.
    std::vector<p_jinjieri_row> byId = info.rows;
    std::ranges::stable_sort(byId, {}, &p_jinjieri_row::id);
    const int64_t end = byId.front().end_time();
    countdown_.until(
        end,
        {.onSecond = [this](int64_t left) { setText("timeLeft", GameUtil::getFormatTimes(left), ui::color::green); },
         .onEnd = [this] { setText("timeLeft", GameUtil::getFormatTimes(0), ui::color::green); }});
    // The next row to reach, or the last once all are reached.
    const auto next = std::ranges::find_if(byId, [&](const auto& row) { return row.condition() > info.pay_gold; });
    const p_jinjieri_row& target = next == byId.end() ? byId.back() : *next;
    // 150 paid of 300 gives 50. The cast avoids an integer division, which would give 0, and a
    // condition of 0 counts as full, so nothing is divided by it.
    bar_->setPercentage(target.condition() > 0 ? static_cast<double>(info.pay_gold) / target.condition() * TOP_PERCENT
                                               : TOP_PERCENT);
    bar_->setString(fmt::format("{}/{}", info.pay_gold, target.condition()));
    // With 500 paid towards 300 the difference is -200; the lower bound turns it into 0.
    setText("amount", RechargeController::getRmbByGold(std::max<int64_t>(target.condition() - info.pay_gold, 0)) + "元",
            ui::color::green);
    setText("gift", target.libao(), ui::color::yellow);
    // The base class keeps and draws the rows. Without this call only the part above the list
    // would change.
    JjrRowsTab::updateView(info);
}

void JjrRechargeView::fillRow(TableCell& cell, const p_jinjieri_row& row) const {
    // The row's text is the server's own rich text.
    cell.setHtml("desc", HtmlUtil::fromServer(row.show_name()));
    // The button outlives this call, so it captures the id by value and not the row.
    cell.place("mark", markOf(row, [id = row.id()] { send::m_jinjieri_meiri_fetch_tos(id); }));
}

void JjrJinJieView::fillRow(TableCell& cell, const p_jinjieri_row& row) const {
    const GrowthLine* line = lineOf(row.condition_type());
    // An unknown condition type sets no line picture and, further down, leaves go empty, so an
    // unreached row gets the disabled button.
    if (line) cell.setPicture("line", fmt::format("#openServerAct/advance_{}.png", line->picture));
    cell.place("stage",
               ui::newLabelAtlas(text::number(row.condition_value()), {.picture = "number/openservernum.png"}));
    cell.setHtml("desc", HtmlUtil::fromServer(row.show_name()));
    std::function<void()> go;
    if (line) go = [line = *line] { goAdvance(line); };
    cell.place("mark", markOf(
                           row, [id = row.id()] { send::m_jinjieri_jinjie_fetch_tos(id); }, go));
}

void JjrZhuanShengView::build() {
    setPicture("target", "#openServerAct/zsTips3.png");
}

void JjrZhuanShengView::updateView(const JjrInfo& info) {
    if (info.rows.empty()) return;
    // Just the first row is shown; further rows in the reply are ignored.
    const p_jinjieri_row& row = info.rows.front();
    // A button's text and id are fixed when it is made, so each reply replaces the button.
    ui::removeSelf(button_);
    // Condition 3 looks for zsTips3; if there is no such picture, the one already shown stays.
    if (const auto target = ui::ownPicture("#openServerAct/", fmt::format("zsTips{}", row.condition())))
        setPicture("target", *target);
    const ItemList rewards = rewardsOf(row);
    if (!rewards.empty()) place("reward", ui::newGoodsIcon(rewards.front()));
    // A tap reads the state that the model has then.
    button_ = place("go", ui::newRed1Button(row.state() == 0 ? "前往转生" : "领取奖励", [id = row.id()] {
                        const JjrInfo* held = JjrTabsModel::getInstance().getInfoByType(JjrTabsModel::JJR_TYPE_LEVEL);
                        const auto found = held ? std::ranges::find(held->rows, id, &p_jinjieri_row::id)
                                                : std::vector<p_jinjieri_row>::const_iterator{};
                        // The test of held has to come first: without it, found is a default
                        // iterator that belongs to no vector and must not be compared.
                        if (!held || found == held->rows.end()) return;
                        if (found->state() == 0) return leadTo(EventType::OPEN_CLOSE_REALM_VIEW);
                        if (found->state() == JjrTabsModel::CLAIMABLE) send::m_jinjieri_level_fetch_tos(id);
                    }));
    // Grey is for the eye here. What stops a second claim is the state check in the tap handler.
    button_->setGrey(row.state() == JjrTabsModel::CLAIMED);
}

// The tab shows one row, so the id is not needed. A claim can arrive before the first reply, when
// there is no button yet.
void JjrZhuanShengView::updateTableView(int64_t) {
    if (button_) button_->setGrey(true);
}

// A null result is a normal answer, and the caller has to test for it before placing the tab.
std::unique_ptr<JjrTab> newJjrTab(int64_t type) {
    switch (type) {
        case JjrTabsModel::JJR_TYPE_MEIRI: return std::make_unique<JjrRechargeView>();
        case JjrTabsModel::JJR_TYPE_JINJIE: return std::make_unique<JjrJinJieView>();
        case JjrTabsModel::JJR_TYPE_LEVEL: return std::make_unique<JjrZhuanShengView>();
        default: return nullptr;
    }
}
