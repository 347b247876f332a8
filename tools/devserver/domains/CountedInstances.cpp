/*
 * Keeps three daily counters for each role and map: entries used, entries bought, and sweeps whose
 * reward is still waiting. Entering and sweeping both spend an entry through the same check, while
 * buying raises the limit they are checked against. A reward comes either from a won run or from a
 * waiting sweep, and both go through one routine that takes the price, fills the bag and gives the
 * experience. The handlers answer with an error code, 0 for success, and those that touch the
 * counters send the counts anew.
 */
#include "base/Containers.h"
#include "config/derived/Instances.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Instances.h"
#include "devserver/domains/Roles.h"
#include "devserver/domains/Switches.h"
#include "proto/copy.pb.h"

#include <fmt/format.h>

namespace devserver {
namespace {

using Instance = gameconfig::everyDayFBVORow;
namespace CopyType = gameconfig::CopyType;

constexpr int SWEEP = 1, SINGLE_REWARD = 1;
// The waves that an instance of type WAVES is stretched to, whatever number its plan came with,
// unless it had none.
constexpr size_t WAVE_COUNT = 5;

const Instance* find(int64_t mapId) {
    return gameconfig::allEveryDayFBVO().find(mapId);
}

/// The star-soul instance counts its entries in its own messages.
bool isCounted(int64_t mapId) {
    // The hooks and handlers dereference find() without a check of their own, and rely on this
    // having been true for the map.
    return find(mapId) && find(mapId)->copyType() != CopyType::STAR_SOUL;
}

// Gives a reference into the player's daily values, so callers change the count in place. The key
// joins the kind of count and the map, as in "copy.used.7".
int64_t& counter(Player& player, std::string_view what, int64_t mapId) {
    return player.daily(fmt::format("copy.{}.{}", what, mapId));
}

/// The entries of everyDayFBVO's instances: free, bought and swept ones, and the reward of each.
class CountedInstances : public Domain {
    void init() override {
        on(&CountedInstances::sendCounts);
        againOnNewDay(&CountedInstances::sendCounts);
        on(&CountedInstances::buy);
        on(&CountedInstances::sweep);
        on(&CountedInstances::claim);
        domain<Instances>().addKind({
            .covers = isCounted,
            .admit = [](Player& player, int64_t mapId) { return useEntry(player, *find(mapId)); },
            .plan =
                [](Player&, InstanceRun& run) {
                    // The first wave is copied before the call, because assign() must not be given
                    // a reference into the vector it is replacing.
                    if (find(run.mapId)->copyType() == CopyType::WAVES && !run.waves.empty())
                        run.waves.assign(WAVE_COUNT, Wave(run.waves.front()));
                },
            .started = [this](Player& player, InstanceRun& run) { describe(player, run); },
        });
    }

    // With 2 free entries and 1 bought, the third entry passes at 2 used and a fourth is refused
    // at 3.
    static bool hasEntry(Player& player, const Instance& instance) {
        return counter(player, "used", instance.mapId()) <
               instance.freeNum() + counter(player, "bought", instance.mapId());
    }

    // Checks and spends in one step; a refusal leaves the count as it was.
    static int useEntry(Player& player, const Instance& instance) {
        if (!hasEntry(player, instance)) return ERR_TIMES_NOT_ENOUGH;
        ++counter(player, "used", instance.mapId());
        return 0;
    }

    void sendCounts(Player& player, const moxproto::m_copy_progress_tos&) {
        moxproto::m_copy_progress_toc reply;
        for (const auto& [mapId, instance] : gameconfig::allEveryDayFBVO()) {
            // The list is flat, three numbers to an instance: map, used, bought. Instances that
            // are not counted here are listed too.
            for (const int64_t number : {mapId, counter(player, "used", mapId), counter(player, "bought", mapId)})
                reply.add_enter_list(number);
        }
        player.send(reply);
    }

    void describe(Player& player, const InstanceRun& run) {
        std::map<int64_t, int64_t> needed;
        if (!run.waves.empty()) {
            // Groups of one monster type are added up, so 3 and 4 of the same type are told as 7.
            // Only the first wave is told.
            for (const MonsterGroup& group : run.waves.front()) needed[group.typeId] += group.count;
        }
        moxproto::m_copy_enter_toc reply;
        reply.set_map_id(run.mapId);
        reply.set_remain_time(run.seconds);
        // Every run in waves tells them, one of a single wave too: the rabbit god's side panel shows "1/1".
        if (!run.waves.empty()) {
            // A run that has not begun its first wave, at 0, is shown as being in wave 1.
            reply.set_cur_wave_num(static_cast<int>(std::max<size_t>(run.wave, 1)));
            reply.set_total_wave_num(static_cast<int>(run.waves.size()));
        }
        for (const auto& [typeId, count] : needed) {
            // Again three numbers to an entry: the type, how many are needed, and 0.
            for (const int64_t number : {typeId, count, int64_t{0}}) reply.add_monster_list(number);
        }
        player.send(reply);
        sendCounts(player, {});
    }

    void buy(Player& player, const moxproto::m_copy_buy_tos& request) {
        moxproto::m_copy_buy_toc reply;
        reply.set_map_id(request.map_id());
        reply.set_err_code(isCounted(request.map_id()) ? buyEntry(player, *find(request.map_id()))
                                                       : ERR_CONDITION_NOT_MET);
        player.send(reply);
        sendCounts(player, {});
    }

    /// Every role may buy one, whatever its VIP level allows.
    int buyEntry(Player& player, const Instance& instance) {
        // The table's columns are picked by name, from vip0BuyNum to vip3BuyNum, so a level of 5
        // reads vip3BuyNum.
        const int vip = std::clamp(Roles::of(player).attr().vip_level(), 0, 3);
        int64_t& bought = counter(player, "bought", instance.mapId());
        if (bought >= std::max<int64_t>(instance.cell(fmt::format("vip{}BuyNum", vip)).asInt(), 1))
            return ERR_TIMES_NOT_ENOUGH;
        // The entry is counted only once it is paid for; a failed payment changes no count.
        if (const int error = domain<Roles>().pay(player, MONEY_TYPE_BGOLD, instance.need_gold())) return error;
        ++bought;
        return 0;
    }

    void sweep(Player& player, const moxproto::m_copy_sweep_tos& request) {
        if (!isCounted(request.map_id())) return refuse<moxproto::m_copy_sweep_toc>(player, ERR_CONDITION_NOT_MET);
        const Instance& instance = *find(request.map_id());
        moxproto::m_copy_sweep_toc reply;
        reply.set_action_type(request.action_type());
        reply.set_map_id(request.map_id());
        // Any action other than SWEEP claims the reward of an earlier sweep.
        reply.set_err_code(request.action_type() == SWEEP ? startSweep(player, instance)
                                                          : claimSweep(player, instance, request.reward_type()));
        player.send(reply);
        sendCounts(player, {});
    }

    int startSweep(Player& player, const Instance& instance) {
        const moxproto::p_role_attr& role = Roles::of(player).attr();
        if (role.level() < instance.sweepLevel()) return ERR_LEVEL_NOT_ENOUGH;
        // Asked before the payment, so that no gold is taken for a sweep that has no entry left.
        // The entry itself is spent at the end, when the payment has gone through.
        if (!hasEntry(player, instance)) return ERR_TIMES_NOT_ENOUGH;
        // Any month card sweeps the daily instances for free; the others ask for a level of it.
        const bool isFree = instance.copyType() == CopyType::DAILY
                                ? role.month_vip_level() > 0
                                : role.month_vip_level() >= instance.freeSweepVipLevel();
        const int64_t price = isFree ? 0 : celebrating() ? instance.jieri_weituo_gold() : instance.weituo_gold();
        if (const int error = domain<Roles>().pay(player, MONEY_TYPE_BGOLD, price)) return error;
        // The sweep gives nothing yet: it leaves one reward waiting, which a later request claims
        // at the multiple it chooses.
        ++counter(player, "swept", instance.mapId());
        return useEntry(player, instance);
    }

    int claimSweep(Player& player, const Instance& instance, int rewardType) {
        int64_t& waiting = counter(player, "swept", instance.mapId());
        if (waiting == 0) return ERR_ALREADY_FETCHED;
        // The waiting reward is struck off only after it was given, so a role short of gold or of
        // bag space can claim it again later.
        if (const int error = reward(player, instance, rewardType)) return error;
        --waiting;
        return 0;
    }

    void claim(Player& player, const moxproto::m_copy_reward_tos& request) {
        InstanceRun* run = domain<Instances>().runOf(player);
        if (!run || run->state != InstanceRun::Won || !find(run->mapId))
            return refuse<moxproto::m_copy_reward_toc>(player, ERR_CONDITION_NOT_MET);
        const Instance& instance = *find(run->mapId);
        moxproto::m_copy_reward_toc reply;
        reply.set_copy_type(static_cast<int>(instance.copyType()));
        // A run already rewarded never reaches the payment again.
        reply.set_err_code(run->rewarded ? ERR_ALREADY_FETCHED : reward(player, instance, request.reward_type()));
        // Set only on success, so a failed claim can be repeated; once set it stays set, even
        // though a second claim answers with an error.
        run->rewarded |= reply.err_code() == 0;
        player.send(reply);
    }

    /// While the celebration (庆典活动) runs, sweeps and multiples are at its prices, as the client shows them.
    bool celebrating() const { return domain<Switches>().isOn(ActIconConstant::QINGDIAN_ACTIVITY); }

    /// `muti_gold` (`jieri_muti_gold` in a celebration) is the multiple and its price.
    int reward(Player& player, const Instance& instance, int rewardType) {
        const std::vector<int64_t> offer = celebrating() ? instance.jieri_muti_gold() : instance.muti_gold();
        // Without a usable offer, a request for the multiple falls back to the single reward at no
        // price. An offer of 2 and 50 gives double goods and experience for 50.
        const bool isMultiple = rewardType != SINGLE_REWARD && offer.size() >= 2 && offer[0] > 1;
        const int64_t times = isMultiple ? offer[0] : 1;
        std::vector<config::Item> items;
        for (const int64_t typeId : instance.award_item())
            items.push_back({typeId, instance.award_itemNum() * times, true});

        Roles& roles = domain<Roles>();
        const int64_t price = isMultiple ? offer[1] : 0;
        if (const int error = roles.pay(player, MONEY_TYPE_BGOLD, price)) return error;
        if (!domain<Bag>().add(player, items)) {
            // The gold is taken before the bag is tried, so a bag that refuses the goods means
            // giving it back. Experience comes last, when nothing can fail any more.
            roles.addMoney(player, MONEY_TYPE_BGOLD, price);
            return ERR_BAG_POS_NOT_ENOUGH;
        }
        roles.addExp(player, instance.award_exp() * times);
        return 0;
    }
};

}  // namespace

DEVSERVER_DOMAIN(CountedInstances);

}  // namespace devserver
