#include "base/Random.h"
#include "config/codes/PrayerOperations.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "features/festival/rewards/server/HolidayRewards.h"
#include "proto/jieri_qifu.pb.h"
#include "proto/jieri_qxjf.pb.h"

namespace devserver {
namespace {

constexpr int64_t TARGET = 30, ONE_PRICE = 20, TEN_PRICE = 180;
/// The progress reward, and what a prayer may give.
constexpr int64_t PROGRESS_REWARD = 21000202;
const std::vector<int64_t> PRAYER_ITEMS = {22700101, 22700102, 20503004, 20503001, 20503005, 20503006};

/// The magpie-bridge prayer: prayers paid in diamonds count towards a target whose reward is claimed once; each
/// prayer gives one of the prayer items at random. The prayers and the claim are of one holiday: the next starts at
/// none. The blessing in the main city only names what it can give.
class Prayers : public Domain {
    void init() override {
        on(&Prayers::sendInfo);
        on(&Prayers::pray);
        on(&Prayers::sendBlessing);
    }

    void onCreateVeteran(Player& player) override { prayers(player) = 27; }

    int64_t& prayers(Player& player) const { return ofHoliday(player, "jieri.qifu.time"); }
    int64_t& claimed(Player& player) const { return ofHoliday(player, "jieri.qifu.claimed"); }
    int64_t& ofHoliday(Player& player, const std::string& key) const {
        return player.ofCycle(key, server().calendar().cycle(HOLIDAY_DAYS));
    }

    void sendInfo(Player& player, const moxproto::m_jieri_qifu_info_tos&) {
        moxproto::m_jieri_qifu_info_toc info;
        info.set_is_reward(claimed(player) != 0);
        info.set_time(prayers(player));
        info.set_target(TARGET);
        for (int64_t item : PRAYER_ITEMS) info.add_reward_list(item);
        info.set_item_id(PROGRESS_REWARD);
        info.set_gold1(ONE_PRICE);
        info.set_gold2(TEN_PRICE);
        player.send(info);
    }

    void pray(Player& player, const moxproto::m_jieri_qifu_tos& request) {
        moxproto::m_jieri_qifu_toc reply;
        int64_t& times = prayers(player);
        int64_t& claim = claimed(player);
        moxproto::m_jieri_qifu_usebox_toc won;
        if (request.type() == PRAYER_CLAIM) {
            reply.set_err_code(domain<Bag>().giveOnce(player, claim, {{PROGRESS_REWARD, 1, true}}, times >= TARGET));
        } else if (request.type() == PRAY_ONCE || request.type() == PRAY_TEN) {
            const int count = request.type() == PRAY_ONCE ? 1 : 10;
            const int64_t price = count == 1 ? ONE_PRICE : TEN_PRICE;
            // The prizes go in before the diamonds go, so that a bag without room for them takes nothing.
            if (const int error = Roles::lacks(player, MONEY_TYPE_GOLD, price)) {
                reply.set_err_code(error);
            } else if (const auto items = prizesOf(count); !domain<Bag>().add(player, items)) {
                reply.set_err_code(ERR_BAG_POS_NOT_ENOUGH);
            } else {
                domain<Roles>().pay(player, MONEY_TYPE_GOLD, price);
                times += count;
                for (const config::Item& item : items) {
                    auto& entry = *won.add_items();
                    entry.set_key(item.typeid_);
                    entry.set_val(1);
                    entry.set_val2(1);
                }
            }
        } else {
            reply.set_err_code(ERR_CONDITION_NOT_MET);
        }
        reply.set_is_reward(claim != 0);
        reply.set_target(TARGET);
        reply.set_time(times);
        player.send(reply);
        if (won.items_size() > 0) player.send(won);
    }

    /// What that many prayers give: one of the prayer items each, at random.
    static std::vector<config::Item> prizesOf(int count) {
        std::vector<config::Item> items;
        for (int i = 0; i < count; ++i) items.push_back({Random::pick(PRAYER_ITEMS), 1, true});
        return items;
    }

    void sendBlessing(Player& player, const moxproto::m_jieri_qxjf_info_tos&) {
        moxproto::m_jieri_qxjf_info_toc info;
        for (int64_t item : PRAYER_ITEMS) info.add_item_list(item);
        player.send(info);
    }
};

}  // namespace

DEVSERVER_DOMAIN(Prayers);

}  // namespace devserver
