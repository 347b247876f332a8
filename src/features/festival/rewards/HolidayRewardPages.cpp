/*
 * Draws three reward pages of the holiday hub from the replies that MiscActivityModel holds. Each
 * page places its list first and then watches its part of the model, so a new reply rebuilds the
 * rows. A claim button only sends a request: no page marks a row as claimed itself, and the look
 * changes when the server's next state arrives. The rebate and the login share the ClaimList form,
 * while the consecutive recharge keeps a chosen tab and draws its own cells.
 */
#include "features/festival/rewards/HolidayRewardPages.h"

#include "base/Containers.h"
#include "features/festival/hub/MiscActivityModel.h"
#include "game/widgets/goods/ClaimList.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/jieri_denglu.send.h"
#include "proto/jieri_lianchonghaoli.send.h"
#include "proto/jieri_recharge.send.h"
#include "tables/itemVO.h"
#include "ui/lists/TableView.h"
#include "ui/tabs/TabBar.h"

namespace {

constexpr float ROW_WIDTH = 718;
/// The pictures of the days of a pay level stop here.
constexpr int64_t MOST_DAY_TITLES = 7;

MiscActivityModel& holidayRewardPagesModel() {
    return MiscActivityModel::getInstance();
}

/// The bind flag of a login reward is its item's own.
config::Item loginItem(const moxproto::p_jieri_item& record) {
    config::Item item{record.key(), record.val()};
    // A login record is read for its item and count alone, so the flag comes from the item table;
    // an item without a row there keeps the default of config::Item.
    if (const auto row = gameconfig::itemVO().find(record.key())) item.bind = row->bind() != 0;
    return item;
}

}  // namespace

void RechargeRebate::buildPage() {
    // The id handed to the claim is the one given to the ClaimRow below, and the server looks its
    // row up by it.
    auto& list = place("list", ClaimList::create({.onClaim = [](int64_t id) { send::m_jieri_recharge_fetch_tos(id); },
                                                  .claimCaption = "领取奖励",
                                                  .claimedLook = ClaimedLook::GreyButton,
                                                  .guide = true,
                                                  .rowWidth = ROW_WIDTH}));
    // The watcher holds a reference to the placed list, so the list must live for as long as
    // replies can arrive.
    watch(holidayRewardPagesModel().recharge_rebate, [&list](const moxproto::m_jieri_recharge_toc& reply) {
        // A reply without rows leaves the rows already drawn in place.
        if (reply.list().empty()) return;
        std::vector<ClaimRow> rows;
        for (const auto& row : reply.list()) {
            // The total and the need are only printed; whether the row can be claimed comes from
            // the server's state. With 1500 recharged, the row of 1000 reads ( 1500 / 1000 ) and
            // the row of 5000 reads ( 1500 / 5000 ).
            rows.push_back({.id = row.id(),
                            .title = HtmlUtil::join(
                                {"累计充值", HtmlUtil::colored(row.need_gold(), ui::color::yellow), "钻石可领取",
                                 HtmlUtil::format(" ( {} / {} ) ", reply.pay_total(), row.need_gold())}),
                            .rewards = GameUtil::toItems(row.items()),
                            .state = ClaimCodes{}(row.state()),
                            .threshold = row.need_gold(),
                            .recharge = true});
        }
        list.show(std::move(rows));
    });
}

void JieRiLogin::buildPage() {
    // Stands until a reply brings the real count.
    setText("days", "当前已经累计登录1天");
    auto& list = place("list", ClaimList::create({.onClaim = [](int64_t days) { send::m_jieri_denglu_fetch_tos(days); },
                                                  .claimCaption = "领取奖励",
                                                  .unmetCaption = "领取奖励",
                                                  .claimedLook = ClaimedLook::GreyButton,
                                                  .rowWidth = ROW_WIDTH}));
    watch(holidayRewardPagesModel().denglu_info, [this, &list](const moxproto::m_jieri_denglu_info_toc& reply) {
        // Set before the check for rows, so that the count is updated even by a reply that has
        // none.
        setText("days", fmt::format("当前已经累计登录{}天", reply.days()));
        if (reply.list().empty()) return;
        std::vector<ClaimRow> rows;
        for (const auto& row : reply.list()) {
            ItemList items;
            for (const auto& item : row.items()) items.push_back(loginItem(item));
            // The id is the number of days, not the place in the list: the server's rows are 1, 2,
            // 3 and 5, and a claim of the fourth row must send 5.
            rows.push_back({.id = row.days(),
                            .title = HtmlUtil::format("登录{}天", row.days()),
                            .rewards = std::move(items),
                            .state = ClaimCodes{}(row.state()),
                            .threshold = row.days()});
        }
        list.show(std::move(rows));
    });
}

void HolidayEvenChargeView::buildPage() {
    place("list", ui::newList<MiscActivityModel::LianChong>(
                      {.cell = "HolidayEvenChargeView.row", .gap = 4}, [](TableCell& cell, const auto& entry) {
                          // Bounds the picture's number only: day 9 would show the picture of day
                          // 7, while its claim still sends 9.
                          const int64_t day = std::clamp<int64_t>(entry.day(), 1, MOST_DAY_TITLES);
                          cell.setPicture("title", fmt::format("#miscActivity/lianchong_day{}.png", day));
                          cell.place("rewards", ui::newRewardPreview({384, 84}, {.gap = 12}))
                              .show(GameUtil::toItems(entry.item_list()));
                          const ClaimState state = ClaimCodes{}(entry.state());
                          cell.setShown({"claimed"}, state == ClaimState::Claimed);
                          // The day and the pay level are copied into the handler, because the
                          // entry is only borrowed for this drawing and the press comes later.
                          auto& claim = cell.place(
                              "claim", ui::newGreen1Button("领取奖励", [day = entry.day(), pay = entry.pay()] {
                                  send::m_jieri_lianchonghaoli_fetch_tos(day, pay);
                              }));
                          // A claimed row shows its mark in place of the button; an unmet one
                          // keeps the button, greyed.
                          claim.setVisible(state != ClaimState::Claimed);
                          claim.setGrey(state != ClaimState::Claimable);
                      }));
    watch(holidayRewardPagesModel().lianchong_info, &HolidayEvenChargeView::refresh);
    // Draws what the model already holds. The list has to be placed by now, since showTier looks
    // it up by name.
    refresh();
}

void HolidayEvenChargeView::refresh() {
    const auto& pays = holidayRewardPagesModel().getLianChongTabBarInfo();
    // Past this point there is at least one level, so the tab bar has a label and the bound on the
    // selection below is never under 1.
    if (pays.empty()) return;
    std::vector<std::string> labels;
    for (int64_t pay : pays) {
        // A level's label is the tag on its first day, such as 每日充值500; without a day 1 the bare
        // amount stands in.
        const auto* days = findIn(holidayRewardPagesModel().getLianChongInfo(), pay);
        const auto* first = days ? findIn(*days, int64_t{1}) : nullptr;
        labels.push_back(first ? first->tag() : std::to_string(pay));
    }
    if (!tiers_) {
        tiers_ = place("tiers", ui::newTabBar({.labels = labels, .onSelect = [this](int index) {
                                                   if (index == tier_ && find("list")) return showTier();
                                                   tier_ = index;
                                                   showTier();
                                               }}));
    } else {
        tiers_->setLabels(labels);
        // Tabs count from 1, so the last one equals the number of labels: with tab 3 chosen and
        // two levels left, tab 2 is selected.
        tiers_->setSelectedIndex(std::min<int>(tier_, static_cast<int>(labels.size())));
    }
    // A claim can change a row's state while the tab stays the same, so the rows are drawn again
    // on each refresh that has levels.
    showTier();
}

void HolidayEvenChargeView::showTier() {
    const auto& pays = holidayRewardPagesModel().getLianChongTabBarInfo();
    const int64_t* pay = nth(pays, tier_);
    std::vector<MiscActivityModel::LianChong> rows;
    // A tab without a level, or a level without days, leaves the rows empty, and the list is then
    // cleared instead of keeping those of another tab.
    if (const auto* days = pay ? findIn(holidayRewardPagesModel().getLianChongInfo(), *pay) : nullptr) {
        // The days run in order as far as they go without a gap.
        for (int64_t day = 1; const auto* entry = findIn(*days, day); ++day) rows.push_back(*entry);
    }
    get<ListView<MiscActivityModel::LianChong>>("list").show(rows);
}
