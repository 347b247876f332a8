/*
 * Draws the check-in panel from the record kept in the model. The build step lays out days, tabs
 * and buttons, draws what is already known and asks the server for a fresh record; each
 * celebration event then runs updateView, which picks a tab and lets changeTab show its rewards.
 * Tabs count from 1, so 0 can stand for no choice.
 */
#include "features/festival/nationalDay/NationalSigninView.h"

#include <fmt/format.h>

#include "base/Containers.h"
#include "features/festival/nationalDay/NationalSigninController.h"
#include "features/festival/nationalDay/NationalSigninModel.h"
#include "game/util/CelebrationRecords.h"
#include "game/widgets/goods/RewardStrip.h"
#include "ui/controls/Buttons.h"
#include "ui/tabs/TabBar.h"

namespace {

constexpr int TYPE = NationalSigninModel::NATIONAL_DAY;
constexpr Size REWARDS{578, 90};
constexpr float REWARD_STEP = 98;

std::string dayCell(int day) {
    return fmt::format("day{}", day);
}

}  // namespace

NationalSigninView::NationalSigninView()
    : BasePanel({.style = 2, .bgImg = "#nationalSignin/bg.png", .closeButton = false}) {}

void NationalSigninView::build() {
    for (auto row : gameconfig::jieri_qiandao())
        if (row.jieri_type() == TYPE) targets_.push_back(row);
    // Ascending ids let updateView take the first target above the total as the nearest one. The
    // id is both the number of check-ins needed and what a claim sends.
    std::ranges::stable_sort(targets_, {}, &gameconfig::jieri_qiandaoRow::id);

    place("close", ui::newCloseButton([] { closePanel(EventType::OPEN_CLOSE_NATIONALSIGNIN_VIEW); }));
    setText("rule", "2016年10月1日-7日，75级以上", ui::color::green);
    setText("ruleMore", "玩家每天签到，累计天数达成目标即可领取", ui::color::white);
    for (int day = 1; day <= DAYS; ++day) {
        auto& cell = place(dayCell(day), ui::newView("NationalSigninView.day"));
        cell.setText("date", fmt::format("10月\n{}号", day));
        cell.get<Node>("today").setVisible(false);
        cell.get<Node>("tick").setVisible(false);
    }
    std::vector<std::string> labels;
    for (const auto& row : targets_) labels.push_back(fmt::format("签到{}次", row.id()));
    tabs_ = place("tabs",
                  Node::make<TabBar>(TabBarOptions{.labels = labels, .onSelect = [this](int tab) { changeTab(tab); }}));
    checkIn_ = place("checkIn",
                     ui::newGreen1Button("签到", [] { NationalSigninController::m_festival_checkin_do_tos(TYPE); }));
    claim_ = place("claim", ui::newYellow1Button("领取奖励", [this] {
                       if (const auto* row = nth(targets_, selected_))
                           NationalSigninController::m_festival_checkin_fetch_tos(TYPE, row->id());
                   }));
    // Listening starts before the request at the end goes out. The event's records are ignored,
    // since updateView reads the model.
    listen<EventType::INIT_CELEBRATION_DATA>([this](const std::vector<CelebrationRecord>&) { updateView(); });
    updateView();
    NationalSigninController::m_festival_checkin_info_tos(TYPE);
}

bool NationalSigninView::isClaimable(int tab) const {
    const auto* row = nth(targets_, tab);
    return row && std::ranges::count(claimable_, row->id()) > 0;
}

void NationalSigninView::updateView() {
    const auto* record = NationalSigninModel::getInstance().getDataByType(TYPE);
    // On a first opening no record may have come yet; the panel then stays as built until the
    // event.
    if (!record) return;
    const int64_t total = record->check_date_size();
    claimable_.assign(record->reward_list().begin(), record->reward_list().end());
    for (int day = 1; day <= DAYS; ++day) {
        auto& cell = get<BaseLayer>(dayCell(day));
        cell.get<Node>("today").setVisible(day == record->day());
        if (std::ranges::count(record->check_date(), day) > 0) cell.get<Node>("tick").setVisible(true);
    }
    checkIn_->setString(record->is_today_checked() ? "已签到" : "签到");
    checkIn_->setGrey(record->is_today_checked());
    claim_->setGrey(!isClaimable(selected_));

    // A claimable target comes to the front, else the next one to reach.
    int chosen = 0;
    const int count = static_cast<int>(targets_.size());
    // A selected tab that can be claimed is kept, so an update does not move the player away from
    // it.
    if (isClaimable(selected_)) chosen = selected_;
    for (int tab = 1; tab <= count && chosen == 0; ++tab)
        if (isClaimable(tab)) chosen = tab;
    // With targets 1, 2, 3 and 5 and three check-ins, an empty reward_list leads here to the tab
    // of target 5.
    for (int tab = 1; tab <= count && chosen == 0; ++tab)
        if (targets_[static_cast<size_t>(tab - 1)].id() > total) chosen = tab;
    // Nothing to claim and no target left to reach: the selected tab stays, its claim button
    // already greyed above.
    if (chosen == 0) return;
    // The tab is already selected, but its rewards and claim button must still follow the new
    // record, so changeTab is called directly.
    if (tabs_->getSelectedIndex() == chosen) return changeTab(chosen);
    tabs_->select(chosen);
}

void NationalSigninView::changeTab(int tab) {
    selected_ = tab;
    const auto* row = nth(targets_, tab);
    // The preview is placed anew under the same name at each change of tab.
    auto& rewards = place("rewards", ui::newRewardPreview(REWARDS, {.gap = REWARD_STEP - 80}));
    ItemList items;
    // Reward columns without an item id are skipped; a tab without a row shows an empty list.
    if (row)
        for (int n = 1; n <= gameconfig::jieri_qiandaoRow::rewardColumns; ++n)
            if (row->reward(n) > 0) items.push_back({row->reward(n), row->num(n)});
    rewards.show(items);
    claim_->setGrey(!isClaimable(tab));
}
