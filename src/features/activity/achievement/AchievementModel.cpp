/*
 * Keeps the claim state of each configured achievement and the list of medals held, and works out
 * the red-dot counts from them. The constructor fills the table from the configuration, and
 * updateAchievementInfo then writes the server's states into it. Counts are worked out anew at
 * each call, the medal's also from the points in ExchangeShopModel and the role's ingots;
 * rewardNotice tells watchers to read them again.
 */
#include "features/activity/achievement/AchievementModel.h"

#include <algorithm>

#include "config/derived/Core.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "game/role/RoleModel.h"

namespace {

/// The second field of a cost, when it is there.
std::optional<int64_t> amountOf(const std::vector<int64_t>& cost) {
    if (cost.size() < 2) return std::nullopt;
    return cost[1];
}

}  // namespace

AchievementModel::AchievementModel() {
    for (const auto& [category, rows] : gameconfig::achievementConfig())
        for (const auto& row : rows) tAchiData[category].push_back({row});
}

void AchievementModel::updateAchievementInfo(const std::vector<AchievementStatus>& records) {
    for (const AchievementStatus& record : records) {
        const auto found = tAchiData.find(record.classify_id);
        // Records whose category or event id is not configured are passed over; none adds an
        // entry.
        if (found == tAchiData.end()) continue;
        for (auto& entry : found->second)
            if (entry.row.eventID() == record.achieve_id) entry.reward_status = record.reward_status;
    }
    statusApplied_ = true;
    rewardNotice.emit();
}

const std::vector<AchievementEntry>& AchievementModel::getAchievementClassifyID(int64_t category) {
    // An unknown category gets an empty list here, so there is always one to return a reference
    // to. The sort is done in place: a reference taken earlier sees the new order.
    auto& entries = tAchiData[category];
    std::ranges::stable_sort(entries, {}, [](const AchievementEntry& entry) {
        return std::pair{claimRank(entry.reward_status), entry.row.eventID()};
    });
    return entries;
}

int AchievementModel::getAchievementRedNumClassifyID(int64_t category) const {
    const auto found = tAchiData.find(category);
    if (found == tAchiData.end()) return 0;
    return static_cast<int>(std::ranges::count(found->second, int{CLAIM_CLAIMABLE}, &AchievementEntry::reward_status));
}

int AchievementModel::getHeroTipNum() const {
    if (!statusApplied_) return 0;
    int count = 0;
    for (int category = 1; category <= CATEGORIES; ++category) count += getAchievementRedNumClassifyID(category);
    return count;
}

int AchievementModel::getScoreTipNum() const {
    // With all ten medals held there is none left to buy.
    if (std::ssize(medalRewardList) >= MEDALS) return 0;
    const auto cost = ExchangeShopModel::getItemConsumeInfo(getMedalNextID(), true, false, true);
    const auto points = amountOf(cost.tDeduct1);
    const auto ingots = amountOf(cost.tDeduct3);
    // A cost that lacks either amount counts as one that cannot be paid, not as free.
    if (!points || !ingots) return 0;
    const int64_t held = myRole().attr().silver() + myRole().attr().silver_bind();
    return *points <= ExchangeShopModel::getInstance().getScoreByType(ScoreType::CHENGJIU) && *ingots <= held;
}

void AchievementModel::setMedalRewardList(std::vector<int64_t> deals) {
    // getMedalNextID takes the last element for the highest medal, so the list has to be sorted.
    std::ranges::sort(deals);
    medalRewardList = std::move(deals);
    medal_already_get_list.emit(medalRewardList);
    updateTipNum();
}

// Medal ids run on by one: with 1110001 and 1110002 held the next is 1110003. Once all ten are
// held, the last one itself is returned.
int64_t AchievementModel::getMedalNextID() const {
    if (medalRewardList.empty()) return FIRST_MEDAL;
    if (std::ssize(medalRewardList) >= MEDALS) return medalRewardList.back();
    return medalRewardList.back() + 1;
}

void AchievementModel::updateTipNum() {
    const int count = isNotice();
    // Nothing has been announced at first, so the first call emits even for a count of 0.
    if (announced_ == count) return;
    announced_ = count;
    rewardNotice.emit();
}
