/*
 * Draws the reward rows of a sub-activity and sends the claims made from them. RegressionTab keeps
 * its own sorted copy of the rows; updateView replaces it, updateTableView changes one state in
 * it, and both end in redraw, which fills the cells from that copy. The kind given at construction
 * decides a row's mark, the lists its rewards come from and the request that a press sends. A
 * press changes no row by itself: the row turns claimed when the owner calls updateTableView.
 */
#include "features/events/regression/HonorRegressionTabs.h"

#include "features/events/regression/HonorRegressionModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/regression.send.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/TableView.h"
#include "ui/text/HtmlUtil.h"

namespace {

using moxproto::p_regression_item;
using moxproto::p_regression_row;
using HonorRegressionTabsModel = HonorRegressionModel;

constexpr float HONOR_REGRESSION_TABS_ICON_GAP = 95 - 64;
constexpr const char* CLAIMED_STAMP = "#regression/ylq2.png";
constexpr const char* UNMET_STAMP = "#regression/wdc.png";

// The message carries the bound flag as a number, and only 1 counts as bound.
ItemList itemsOf(const google::protobuf::RepeatedPtrField<p_regression_item>& entries) {
    ItemList items;
    for (const auto& entry : entries) items.push_back({entry.type_id(), entry.num(), entry.is_bind() == 1});
    return items;
}

// COME_BACK ends in the default and sends nothing, as its rows get no button. A new kind with
// claims needs its request here, or its button does nothing.
void claim(int64_t kind, int64_t type) {
    switch (kind) {
        case HonorRegressionTabsModel::SEVEN_DAY: return send::m_regression_seven_day_fetch_tos(type);
        case HonorRegressionTabsModel::FIRST_PAY: return send::m_regression_first_pay_fetch_tos(type);
        case HonorRegressionTabsModel::TOTAL_PAY: return send::m_regression_total_pay_fetch_tos(type);
        default: return;
    }
}

/// The mark of a row's state: the come-back gifts are given by the server, so there a reached row reads claimed.
std::unique_ptr<Node> markOf(int64_t kind, const p_regression_row& row) {
    if (kind == HonorRegressionTabsModel::COME_BACK)
        return ui::newSpr(row.state() == HonorRegressionTabsModel::CLAIMABLE ? CLAIMED_STAMP : UNMET_STAMP);
    if (row.state() == HonorRegressionTabsModel::CLAIMABLE) {
        // The kind and the row's type are copied into the handler, so a later press does not reach
        // back to the row that the cell was filled from.
        auto button = ui::newYellow1Button("领取奖励", [kind, type = row.type()] { claim(kind, type); });
        button->kind(ButtonKind::Claims);
        return button;
    }
    return ui::newSpr(row.state() == HonorRegressionTabsModel::CLAIMED ? CLAIMED_STAMP : UNMET_STAMP);
}

void honorRegressionTabsFillRow(TableCell& cell, int64_t kind, const p_regression_row& row) {
    // The row's text is the server's own rich text.
    cell.setHtml("desc", HtmlUtil::fromServer(row.desc()));
    cell.place("mark", markOf(kind, row));
    // The daily recharge keeps its rewards in list1 and list2, while the other kinds use list;
    // reading the wrong field would show an empty strip.
    const bool extra = kind == HonorRegressionTabsModel::TOTAL_PAY;
    // The strip is made without items and gets them from show at each fill.
    cell.placeOnce("rewards", [] { return ui::newRewardStrip({}, {.gap = HONOR_REGRESSION_TABS_ICON_GAP}); })
        .show(itemsOf(extra ? row.list1() : row.list()));
    // The extra rewards of returning players, in the daily recharge only.
    cell.placeOnce("extra", [] { return ui::newRewardStrip({}, {.gap = HONOR_REGRESSION_TABS_ICON_GAP}); })
        .show(extra ? itemsOf(row.list2()) : ItemList{});
    cell.setShown({"extraCaption", "extra"}, extra);
}

}  // namespace

void RegressionTab::updateView(const std::vector<p_regression_row>& rows) {
    // Leaves before the copy is touched, so an answer that carries figures but no rows does not
    // wipe the list.
    if (rows.empty()) return;
    data_ = rows;
    // Rows sent with sort_id 3, 1, 2 are shown as 1, 2, 3. The sort is stable, so rows with the
    // same sort_id keep the order of the answer.
    std::ranges::stable_sort(data_, {}, &p_regression_row::sort_id);
    redraw();
}

// Changes the state in the tab's copy without asking the server again. A type that no row has
// leaves the states as they are.
void RegressionTab::updateTableView(int64_t type) {
    const auto row = std::ranges::find(data_, type, &p_regression_row::type);
    if (row != data_.end()) row->set_state(HonorRegressionTabsModel::CLAIMED);
    redraw();
}

void RegressionTab::redraw() {
    if (data_.empty()) return;
    // The cell callback takes the kind by value and needs nothing else of the tab.
    place("list", ui::newList<p_regression_row>({.cell = "RegressionTab.row"},
                                                [kind = kind_](TableCell& cell, const p_regression_row& row) {
                                                    honorRegressionTabsFillRow(cell, kind, row);
                                                }))
        .show(data_);
}

// The kind passed up decides what a tab shows, whatever its class is called:
// HonorRegressionDailyRecharge has the login rows, HonorRegressionDailyConsume the first recharge
// gift and HonorRegressionLimitBuy the daily recharge.
HonorRegressionComeBack::HonorRegressionComeBack() : RegressionTab(HonorRegressionTabsModel::COME_BACK) {}
HonorRegressionDailyRecharge::HonorRegressionDailyRecharge() : RegressionTab(HonorRegressionTabsModel::SEVEN_DAY) {}
HonorRegressionDailyConsume::HonorRegressionDailyConsume() : RegressionTab(HonorRegressionTabsModel::FIRST_PAY) {}
HonorRegressionLimitBuy::HonorRegressionLimitBuy() : RegressionTab(HonorRegressionTabsModel::TOTAL_PAY) {}

std::unique_ptr<RegressionTab> newRegressionTab(int64_t kind) {
    switch (kind) {
        case HonorRegressionTabsModel::COME_BACK: return std::make_unique<HonorRegressionComeBack>();
        case HonorRegressionTabsModel::SEVEN_DAY: return std::make_unique<HonorRegressionDailyRecharge>();
        case HonorRegressionTabsModel::FIRST_PAY: return std::make_unique<HonorRegressionDailyConsume>();
        case HonorRegressionTabsModel::TOTAL_PAY: return std::make_unique<HonorRegressionLimitBuy>();
        // The caller must check for null before it places the tab, as RegressionPage does.
        default: return nullptr;
    }
}
