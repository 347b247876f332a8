#include <algorithm>
#include <map>
#include <string>

#include "config/codes/ClaimStatus.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "proto/online.pb.h"
#include "tables/onlineReward.h"

namespace devserver {
namespace {

constexpr int ONLINE_QUERY = 1, ONLINE_FETCH = 2;
/// The seconds of today's earlier stays in the game; the stay under way is counted from its start.
constexpr const char* ONLINE_SECONDS_TODAY = "onlineReward.seconds";
/// The veteran has been in the game twenty minutes today: the first three rewards are reached.
constexpr int64_t VETERAN_SECONDS_TODAY = 20 * 60;

std::string fetchedMark(int64_t rewardId) {
    return "onlineReward." + std::to_string(rewardId);
}

/// The online-time rewards: a reward is reached by the role's time in the game today, counted from midnight (UTC+8)
/// over every stay, and each is fetched once a day, into the bag. As a new day begins, each role in the game is told
/// its list anew, so that yesterday's gifts, and their red dot, go with the hours that reached them.
class OnlineTimes : public Domain {
    void init() override {
        on(&OnlineTimes::request);
        againOnNewDay(&OnlineTimes::tell);
    }

    void onCreateVeteran(Player& player) override { player.daily(ONLINE_SECONDS_TODAY) = VETERAN_SECONDS_TODAY; }

    void onEnterGame(Player& player) override { stayStarts_.try_emplace(player.id, now() - clockMoved()); }

    void onLogout(Player& player) override {
        player.daily(ONLINE_SECONDS_TODAY) = secondsToday(player);
        stayStarts_.erase(player.id);
    }

    /// A stay begun yesterday counts from midnight. A developer's move of the clock (`day`, `time`) moves the stay's
    /// start with it, so that the stay counts as long as it has lasted, from the login.
    int64_t secondsToday(Player& player) const {
        int64_t seconds = player.daily(ONLINE_SECONDS_TODAY);
        if (const auto stay = stayStarts_.find(player.id); stay != stayStarts_.end()) {
            const int64_t started = stay->second + clockMoved();
            seconds += std::max<int64_t>(0, now() - std::max(started, server().calendar().midnight()));
        }
        return seconds;
    }
    int64_t clockMoved() const { return server().calendar().moved(); }

    int status(Player& player, const gameconfig::onlineRewardRow& row, int64_t seconds) const {
        if (player.daily(fetchedMark(row.rewardID()))) return CLAIM_CLAIMED;
        return seconds >= row.onlineMinute() * 60 ? CLAIM_CLAIMABLE : CLAIM_UNMET;
    }

    void request(Player& player, const moxproto::m_online_reward_tos& request) {
        if (request.op_type() == ONLINE_FETCH) return fetch(player, request.reward_id());
        tell(player);
    }

    void tell(Player& player) {
        const int64_t seconds = secondsToday(player);
        moxproto::m_online_reward_toc reply;
        reply.set_op_type(ONLINE_QUERY);
        reply.set_daily_time(seconds);
        for (const auto& row : gameconfig::onlineReward()) {
            auto& entry = *reply.add_list();
            entry.set_reward_id(row.rewardID());
            entry.set_status(status(player, row, seconds));
        }
        player.send(reply);
    }

    void fetch(Player& player, int64_t rewardId) {
        const auto row = gameconfig::onlineReward().find(rewardId);
        if (!row) return refuse<moxproto::m_online_reward_toc>(player, ERR_CONDITION_NOT_MET);
        const int shown = status(player, *row, secondsToday(player));
        if (shown == CLAIM_CLAIMED) return refuse<moxproto::m_online_reward_toc>(player, ERR_ALREADY_FETCHED);
        if (shown != CLAIM_CLAIMABLE) return refuse<moxproto::m_online_reward_toc>(player, ERR_CONDITION_NOT_MET);
        std::vector<config::Item> items;
        for (int cell = 1; cell <= gameconfig::onlineRewardRow::rewardItemColumns; ++cell)
            if (const config::Item item = row->rewardItem(cell); item.typeid_ > 0)
                items.push_back({item.typeid_, std::max<int64_t>(item.num, 1), item.bind});
        if (!domain<Bag>().add(player, items))
            return refuse<moxproto::m_online_reward_toc>(player, ERR_BAG_POS_NOT_ENOUGH);
        player.daily(fetchedMark(rewardId)) = 1;
        moxproto::m_online_reward_toc reply;
        reply.set_op_type(ONLINE_FETCH);
        player.send(reply);
    }

    /// When each role in the game began its stay, by role id, less the clock's move at the time.
    std::map<int64_t, int64_t> stayStarts_;
};

}  // namespace

DEVSERVER_DOMAIN(OnlineTimes);

}  // namespace devserver
