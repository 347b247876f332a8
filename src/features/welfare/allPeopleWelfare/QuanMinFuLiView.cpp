/*
 * Shows the tiers of the all-people welfare and sends the claims. Opening the page asks the server
 * for the state, and `updateView` redraws from the watched field of `OpenServerGiftModel`. A claim
 * changes nothing on the page by itself: its row turns to 已领取 when a state arrives that marks the
 * tier as fetched.
 */
#include "features/welfare/allPeopleWelfare/QuanMinFuLiView.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Text.h"
#include "features/welfare/openServerGift/OpenServerGiftModel.h"
#include "game/role/RoleModel.h"
#include "proto/org_activity.send.h"
#include "tables/quanminfuli.h"
#include "ui/controls/ButtonKind.h"
#include "ui/notices/NotifyOnScreen.h"

namespace {

using Entry = moxproto::p_org_activity;

// Names the first amount above 0, in the order experience, ingots, diamonds, which is also the
// order in which the development server pays. With exp 500 and gold 20 it gives 500经验 and leaves
// the diamonds out; with no amount at all it gives 0钻石.
std::string rewardText(const gameconfig::quanminfuliRow& row) {
    if (row.exp() > 0) return fmt::format("{}经验", row.exp());
    if (row.silver() > 0) return fmt::format("{}元宝", row.silver());
    return fmt::format("{}钻石", row.gold());
}

void claim(const Entry& entry, const gameconfig::quanminfuliRow& row) {
    // Only the level is checked here: at level 100 a tier that asks 300 brings the notice and
    // sends nothing. Whether the tier is open is left to the server.
    if (myRole().level() < row.role_lv_required())
        return NotifyOnScreen::add(HtmlUtil::format("需要达到{}级才能领取！", row.role_lv_required()));
    send::m_org_activity_fetch_tos(entry.activity_id());
}

void quanMinFuLiViewFillRow(TableCell& cell, const Entry& entry) {
    const auto row = gameconfig::quanminfuli().find(entry.activity_id());
    // Set both ways, so that a cell hidden for an entry without a table row shows again when it is
    // filled with one that has a row.
    cell.setVisible(row.has_value());
    if (!row) return;
    cell.setText("level", fmt::format("至尊VIP{}", row->vipLevel()), ui::color::yellow);
    cell.setText("reward", rewardText(*row), ui::color::green);
    cell.setText("claimants", fmt::format("{}/{}", entry.fetched_amount(), row->max()));
    // The handler runs after this call has ended, so it holds copies: `row` is a local and `entry`
    // a reference.
    auto& button = cell.place("claim", ui::newGreen3Button(entry.is_fetched() ? "已领取" : "领取福利",
                                                           [entry, row = *row] { claim(entry, row); }));
    button.kind(ButtonKind::Claims).setGrey(entry.is_fetched());
    button.enable(!entry.is_fetched());
}

}  // namespace

void QuanMinFuLiView::build() {
    setText("maxVip", "0", ui::color::green);
    watch(OpenServerGiftModel::getInstance().quanminfuli, &QuanMinFuLiView::updateView);
    send::m_org_activity_info_tos();
}

void QuanMinFuLiView::updateView() {
    const auto& reply = OpenServerGiftModel::getInstance().getQuanMiFuLi();
    // Before the first reply the 0 from `build` stays.
    if (!reply) return;
    std::vector<Entry> entries(reply->datas().begin(), reply->datas().end());
    // The tiers show by rising id, whatever order the reply has.
    std::ranges::stable_sort(entries, {}, &Entry::activity_id);
    // The list is made once, by the first reply with entries. A later empty reply still reaches
    // `show`, so old tiers are not kept by skipping it.
    if (!list_ && !entries.empty())
        list_ = place("list", ui::newList<Entry>({.cell = "QuanMinFuLiView.row", .gap = 4, .scrollBar = true},
                                                 quanMinFuLiViewFillRow));
    if (list_) list_->show(entries);
    setText("maxVip", text::number(reply->max_vip_lv()), ui::color::green);
}
