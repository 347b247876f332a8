/*
 * Turns a tab's record into a list of claimable rows for three tabs: diamonds recharged, treasure
 * hunts and diamonds spent. They share one path: rowsOf joins the record's parallel lists into
 * rows, a callback of the tab words them, and show hands them to the tab's ClaimList. The tabs
 * differ in the titles, in what a claim sends and in where an unmet row leads.
 */
#include "features/events/celebration/CelebrationRowTabs.h"

#include "base/Text.h"
#include "features/events/celebration/CelebrationController.h"
#include "features/events/celebration/CelebrationModel.h"
#include "game/widgets/goods/ClaimList.h"
#include "proto/festival_activity.pb.h"
#include "runtime/events/Dispatcher.h"
#include "ui/text/MultiLabel.h"

namespace {

using Record = moxproto::m_festival_activity_info_toc;

constexpr float CELEBRATION_ROW_TABS_ROW_WIDTH = 710;

template <class List>
int64_t at(const List& list, int i) {
    // The record's lists run side by side but need not be equally long; a missing entry reads as 0
    // instead of past the end.
    return i < list.size() ? list.Get(i) : 0;
}

/// A row for each reward list of the record, with the id, state, progress and condition at its place.
std::vector<ClaimRow> rowsOf(const Record& record, const std::function<void(ClaimRow&, int64_t condition)>& dress) {
    std::vector<ClaimRow> rows;
    for (int i = 0; i < record.rewards_size(); ++i) {
        // The reward lists decide how many rows there are. The threshold is the row's place in the
        // record, 0 for the first, and not the condition that it asks for.
        ClaimRow row{.id = at(record.ids(), i),
                     .rewards = GameUtil::toItems(record.rewards(i).list()),
                     .state = ClaimCodes{}(at(record.status(), i)),
                     .progress = fmt::format("进度：{}/{}", at(record.progress(), i), at(record.conditions(), i)),
                     .threshold = i};
        // Called after the defaults are set, so that a tab can replace the id or clear the
        // progress as well as write the title.
        dress(row, at(record.conditions(), i));
        rows.push_back(std::move(row));
    }
    return rows;
}

void show(BaseLayer& tab, Handle<ClaimList>& list, const ClaimListOptions& options, std::vector<ClaimRow> rows) {
    // The list is created with the first record and kept in the caller's handle. Later calls only
    // swap the rows, so options passed then have no effect.
    if (!list) list = tab.place("list", ClaimList::create(options));
    list->show(std::move(rows));
}

}  // namespace

void CelebrationRechargeRowsTab::takeRecord(const Record& record) {
    // A record without rewards leaves the tab as it is: no list is created, and one already shown
    // keeps its rows.
    if (record.rewards().empty()) return;
    auto rows = rowsOf(record, [](ClaimRow& row, int64_t condition) {
        row.title = HtmlUtil::format("累计充值{}钻石", condition);
        row.progress.clear();
    });
    show(*this, tableview_,
         {.onClaim =
              [](int64_t id) {
                  CelebrationController::m_festival_activity_fetch_tos(
                      CelebrationType::CELEBRATION_TYPE_CUMULATIVE_RECHARGE, id);
              },
          .onGo = [](int64_t) { celebration::recharge(); },
          .goCaption = "立即充值",
          .claimCaption = "领取奖励",
          .rowWidth = CELEBRATION_ROW_TABS_ROW_WIDTH,
          .sorted = false},
         std::move(rows));
}

void CelebrationTreasureRowsTab::takeRecord(const Record& record) {
    // A row is claimed by the number of hunts that it asks for.
    auto rows = rowsOf(record, [](ClaimRow& row, int64_t condition) {
        // This replaces the id taken from the record. With conditions of 10, 30 and 50 the second
        // row sends 30 to the server when claimed.
        row.id = condition;
        row.title = HtmlUtil::format("寻宝{}次", condition);
    });
    show(*this, tableview_,
         {.onClaim =
              [](int64_t hunts) {
                  CelebrationController::m_festival_activity_fetch_tos(CelebrationType::CELEBRATION_TYPE_TREASURE_GIFTS,
                                                                       hunts);
              },
          .onGo = [](int64_t) { openPanel(EventType::OPEN_CLOSE_FIND_TREASURE_VIEW); },
          .goCaption = "前往探宝",
          .claimCaption = "领取奖励",
          .rowWidth = CELEBRATION_ROW_TABS_ROW_WIDTH},
         std::move(rows));
}

void CelebrationConsumeRowsTab::build() {
    // Placed before any record comes, because takeRecord looks this label up by name and changes
    // only its second segment, the number between caption and coin.
    place("spent",
          ui::newMultiLabel({{"已消费：", ui::color::white}, {"0", ui::color::green}, {.picture = "#common/gold.png"}},
                            {.fontSize = 23}));
}

void CelebrationConsumeRowsTab::takeRecord(const Record& record) {
    get<MultiLabel>("spent").setString(text::number(record.consume_total()), 2);
    auto rows = rowsOf(record, [](ClaimRow& row, int64_t condition) {
        row.title =
            HtmlUtil::format("累计消费{}可领", HtmlUtil::font(HtmlUtil::format("{}钻石", condition), "#ffff00"));
        row.progress.clear();
    });
    // There is no onGo here, since an unmet row leads nowhere; it bears the same caption as a
    // claimable one.
    show(*this, tableview_,
         {.onClaim =
              [](int64_t id) {
                  CelebrationController::m_festival_activity_fetch_tos(
                      CelebrationType::CELEBRATION_TYPE_CONSUMPTION_GIFTS, id);
              },
          .claimCaption = "领取奖励",
          .unmetCaption = "领取奖励",
          .claimedLook = ClaimedLook::GreyButton,
          .rowWidth = CELEBRATION_ROW_TABS_ROW_WIDTH},
         std::move(rows));
}
