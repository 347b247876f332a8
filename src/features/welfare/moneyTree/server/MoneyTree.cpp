/*
 * Answers the money tree's requests on the local server: the state, a shake and the clearing of
 * the cool-down. The free shakes used and the cool-down's end live in the player's daily values,
 * while the limit and the month card come from the role's attributes. An accepted shake or clear
 * sends its own reply first and then the whole state through info().
 */
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "proto/caishen.pb.h"

namespace devserver {
namespace {

constexpr int64_t FIRST_FREE_SHAKES = 3, COOL_DOWN = 300, FORCE_COST = 20, FREE_INGOTS = 5000, FORCED_INGOTS = 8000;
constexpr int64_t SECONDS_A_DIAMOND = 60;
constexpr const char* FREE_SHAKES = "caishen.free";
constexpr const char* COOL_DOWN_END = "caishen.cdEnd";

/// The money tree: free shakes a day (more with the super VIP level), each followed by a cool-down that a month card
/// waives and diamonds clear, and forced shakes for diamonds at any time.
class MoneyTree : public Domain {
    void init() override {
        on(&MoneyTree::info);
        on(&MoneyTree::shake);
        on(&MoneyTree::clearCoolDown);
    }

    // Super VIP level 2 gives 3 + 2 = 5 free shakes.
    static int64_t maxTimes(Player& player) { return FIRST_FREE_SHAKES + Roles::of(player).attr().super_vip_level(); }
    // An end that has passed, or a stored 0, gives a negative difference, which counts as no
    // cool-down.
    int64_t coolDown(Player& player) { return std::max<int64_t>(0, player.daily(COOL_DOWN_END) - now()); }

    void info(Player& player, const moxproto::m_caishen_info_tos&) {
        moxproto::m_caishen_info_toc reply;
        reply.set_cd(coolDown(player));
        reply.set_used_times(static_cast<int32_t>(player.daily(FREE_SHAKES)));
        reply.set_max_times(static_cast<int32_t>(maxTimes(player)));
        reply.set_force_cost_gold(FORCE_COST);
        player.send(reply);
    }

    void shake(Player& player, const moxproto::m_caishen_fetch_tos& request) {
        using Reply = moxproto::m_caishen_fetch_toc;
        int64_t cost = 0;
        if (request.is_force()) {
            // A result other than 0 is the error of the payment and ends the request before any
            // ingots are given. The forced branch touches neither the free count nor the
            // cool-down.
            if (const int error = domain<Roles>().pay(player, MONEY_TYPE_GOLD, FORCE_COST))
                return refuse<Reply>(player, error);
            cost = FORCE_COST;
        } else {
            // Both checks come before the count goes up, so a refused shake uses none up.
            if (player.daily(FREE_SHAKES) >= maxTimes(player)) return refuse<Reply>(player, ERR_TIMES_NOT_ENOUGH);
            if (coolDown(player) > 0) return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
            ++player.daily(FREE_SHAKES);
            const bool monthCard = Roles::of(player).attr().month_vip_level() > 0;
            // With a month card the end is 0, so the next free shake can follow at once.
            player.daily(COOL_DOWN_END) = monthCard ? 0 : now() + COOL_DOWN;
        }
        const int64_t ingots = request.is_force() ? FORCED_INGOTS : FREE_INGOTS;
        domain<Roles>().addMoney(player, MONEY_TYPE_SILVER, ingots);
        Reply reply;
        reply.set_is_force(request.is_force());
        reply.set_cost_gold(cost);
        reply.set_silver(ingots);
        player.send(reply);
        // Runs after the daily values have changed, so the state carries the new count and
        // cool-down.
        info(player, {});
    }

    void clearCoolDown(Player& player, const moxproto::m_caishen_clear_cd_tos&) {
        using Reply = moxproto::m_caishen_clear_cd_toc;
        const int64_t left = coolDown(player);
        // Refused before the payment, so a clear that comes after the cool-down has ended costs
        // nothing.
        if (left <= 0) return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
        // A started minute costs a whole diamond: the full 300 seconds give 359 / 60 = 5. The
        // panel's question uses the same sum, and the two must stay alike for it to name the price
        // that is taken.
        const int64_t price = (left + SECONDS_A_DIAMOND - 1) / SECONDS_A_DIAMOND;
        if (const int error = domain<Roles>().pay(player, MONEY_TYPE_GOLD, price)) return refuse<Reply>(player, error);
        // Reached only once the price is paid; 0 makes coolDown() return 0 in the state sent
        // below.
        player.daily(COOL_DOWN_END) = 0;
        player.send(Reply());
        info(player, {});
    }
};

}  // namespace

DEVSERVER_DOMAIN(MoneyTree);

}  // namespace devserver
