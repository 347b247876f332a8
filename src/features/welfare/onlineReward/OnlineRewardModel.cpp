/*
 * Keeps the last reply in the order shown, with entries and table rows in two parallel lists. An
 * update splits both by the same test, joins the halves again and only then tells the watchers.
 */
#include "features/welfare/onlineReward/OnlineRewardModel.h"

void OnlineRewardModel::updateOnlineRewardData(int64_t reward_id, int64_t remain_cd,
                                               std::vector<OnlineRewardEntry> list, int64_t daily_time_) {
    cur_reward_id = reward_id;
    cur_remain_cd = remain_cd;
    daily_time = daily_time_;
    // Row i pairs with entry i; a reply with fewer entries than the table has rows pairs only so many.
    std::vector<OnlineRewardEntry> open, fetched;
    std::vector<Row> openRows, fetchedRows;
    const int64_t paired = std::min<int64_t>(getOnlineRewardCount(), std::ssize(list));
    for (int64_t i = 0; i < paired; ++i) {
        // One flag steers both lists, which keeps their positions matched. With 3 and 5 claimed
        // out of nine, the order becomes 1, 2, 4, 6, 7, 8, 9, 3, 5.
        const bool isFetched = list[i].status == CLAIM_CLAIMED;
        (isFetched ? fetched : open).push_back(list[i]);
        (isFetched ? fetchedRows : openRows).push_back(gameconfig::onlineReward().atRowNumber(i + 1));
    }
    cur_list = std::move(open);
    cur_list.insert(cur_list.end(), fetched.begin(), fetched.end());
    tab = std::move(openRows);
    tab.insert(tab.end(), fetchedRows.begin(), fetchedRows.end());
    // Comes last, so that watchers read finished lists.
    notifyChanged();
}

bool OnlineRewardModel::isHaveReward() const {
    return std::ranges::any_of(cur_list, [](const auto& entry) { return entry.status == CLAIM_CLAIMABLE; });
}
