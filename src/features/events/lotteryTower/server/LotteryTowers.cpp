#include <algorithm>

#include "base/Random.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Bag.h"
#include "proto/linglongtower.pb.h"
#include "tables/cfg_linglongtower_reward.h"

namespace devserver {
namespace {

constexpr int64_t FLOORS = 7;
/// Keys that a role may claim each day.
constexpr int64_t KEYS_A_DAY = 20;
constexpr int64_t LOTTERY_TOWERS_EVENT_DAYS = 3;
constexpr const char* LOTTERY_TOWERS_CLAIMED = "linglongtower.claimed";

}  // namespace

/// The lottery tower: keys to claim each day, and explorations that take the floor's price in keys, draw one of its
/// undrawn slots by weight, and climb a floor once the grand prize is drawn or the floor is empty; above the apex the
/// next cycle begins.
class LotteryTowers : public Domain {
    void init() override {
        on(&LotteryTowers::info);
        on(&LotteryTowers::fetch);
        on(&LotteryTowers::explore);
    }

    moxproto::m_linglongtower_info_toc& climb(Player& player) {
        auto& state = player.saved<moxproto::m_linglongtower_info_toc>("linglongtower");
        if (state.cur_lun() == 0) {
            state.set_cur_lun(1);
            state.set_cur_ceng(1);
        }
        return state;
    }

    static std::vector<gameconfig::cfg_linglongtower_rewardRow> floorOf(int64_t lun, int64_t ceng) {
        std::vector<gameconfig::cfg_linglongtower_rewardRow> rows;
        for (const auto row : gameconfig::cfg_linglongtower_reward())
            if (row.lun() == lun && row.ceng() == ceng) rows.push_back(row);
        return rows;
    }

    static int64_t lastLun() {
        int64_t most = 0;
        for (const auto row : gameconfig::cfg_linglongtower_reward()) most = std::max(most, row.lun());
        return most;
    }

    void info(Player& player, const moxproto::m_linglongtower_info_tos&) { sendInfo(player); }

    void sendInfo(Player& player) {
        auto reply = climb(player);
        reply.set_has_fetch_num(static_cast<int32_t>(player.leftToday(LOTTERY_TOWERS_CLAIMED, KEYS_A_DAY)));
        reply.set_end_time(Calendar::lastSecondOf(server().calendar().midnight(), LOTTERY_TOWERS_EVENT_DAYS));
        player.send(reply);
    }

    void fetch(Player& player, const moxproto::m_linglongtower_fetch_tos&) {
        moxproto::m_linglongtower_fetch_toc reply;
        int64_t& claimed = player.daily(LOTTERY_TOWERS_CLAIMED);
        const int64_t keys = KEYS_A_DAY - claimed;
        if (keys <= 0) {
            reply.set_err_code(ERR_ALREADY_FETCHED);
            return player.send(reply);
        }
        if (!domain<Bag>().add(player, key(), keys)) {
            reply.set_err_code(ERR_BAG_POS_NOT_ENOUGH);
            return player.send(reply);
        }
        claimed = KEYS_A_DAY;
        player.send(reply);
        sendInfo(player);
    }

    /// The key of the first cycle's first floor: every floor is priced in it.
    static int64_t key() {
        for (const auto row : gameconfig::cfg_linglongtower_reward())
            if (row.condition()) return row.condition().typeid_;
        return 0;
    }

    void explore(Player& player, const moxproto::m_linglongtower_do_tos&) {
        moxproto::m_linglongtower_do_toc reply;
        auto& state = climb(player);
        const auto rows = floorOf(state.cur_lun(), state.cur_ceng());
        std::vector<gameconfig::cfg_linglongtower_rewardRow> open;
        for (const auto& row : rows)
            if (std::ranges::none_of(state.log_list(), [&](const auto& log) {
                    return log.lun() == row.lun() && log.ceng() == row.ceng() && log.index() == row.index();
                }))
                open.push_back(row);
        if (state.cur_lun() > lastLun() || open.empty()) {
            reply.set_err_code(ERR_CONDITION_NOT_MET);
            return player.send(reply);
        }
        const auto priced = std::ranges::find_if(rows, [](const auto& row) { return bool(row.condition()); });
        if (priced != rows.end() && Bag::count(player, priced->condition().typeid_) < priced->condition().num) {
            reply.set_err_code(ERR_MATERIAL_NOT_ENOUGH);
            return player.send(reply);
        }
        const auto& drawn = *Random::byWeight(open, [](const auto& row) { return std::max<int64_t>(row.weight(), 1); });
        // The prize goes in before the keys go, so that a bag without room for it keeps the keys for another try.
        if (drawn.reward() && !domain<Bag>().add(player, {drawn.reward()})) {
            reply.set_err_code(ERR_BAG_POS_NOT_ENOUGH);
            return player.send(reply);
        }
        if (priced != rows.end()) domain<Bag>().remove(player, priced->condition().typeid_, priced->condition().num);
        auto& log = *state.add_log_list();
        log.set_lun(static_cast<int32_t>(drawn.lun()));
        log.set_ceng(static_cast<int32_t>(drawn.ceng()));
        log.set_index(static_cast<int32_t>(drawn.index()));
        // The grand prize, or the floor's last slot, lifts the role a floor.
        if (drawn.is_good() > 0 || open.size() == 1) {
            state.set_cur_ceng(state.cur_ceng() + 1);
            if (state.cur_ceng() > FLOORS) {
                state.set_cur_lun(state.cur_lun() + 1);
                state.set_cur_ceng(1);
            }
        }
        reply.set_ceng(log.ceng());
        reply.set_index(log.index());
        player.send(reply);
        sendInfo(player);
    }
};

DEVSERVER_DOMAIN(LotteryTowers);

}  // namespace devserver
