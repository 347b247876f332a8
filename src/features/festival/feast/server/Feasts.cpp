/*
 * Answers the feast's four requests from counters kept on the player: day counters mark the dishes
 * tasted, and holiday counters hold the completions and the claimed rewards. A taste writes the
 * day's marks, the eighth different mark raises the completions, and claims read those completions
 * as their threshold. After a paid or refused purchase and after a served taste the whole state
 * goes out again, so the client need not work out any change itself.
 */
#include "base/Random.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "features/festival/rewards/server/HolidayRewards.h"
#include "game/items/ItemConstant.h"
#include "proto/jieri_jidc.pb.h"

namespace devserver {
namespace {

/// The eight dishes, by their slot on the ring.
constexpr int64_t FIRST_DISH = 20503021;
constexpr int DISHES = 8;
/// The holiday's exchange ticket serves as the meal ticket.
constexpr int64_t MOST_COMPLETIONS = 3, BUY_FEE = 500;
// The price is for the whole bundle, not for one taste.
struct Bundle {
    int64_t tastes;
    int64_t price;
};
// One taste costs 100 diamonds alone or in the bundle of ten, and 20 in the bundle of a hundred.
// The number of tastes also serves as the bundle's key in a request, so no two rows may share it.
const std::vector<Bundle> BUNDLES = {{1, 100}, {10, 1000}, {100, 2000}};
// The completions are a threshold that claiming does not use up: with three of them all the rows
// can be claimed, each once.
struct Achievement {
    int64_t id;
    int64_t completions;
    int64_t item;
    int64_t num;
};
// The highest threshold equals MOST_COMPLETIONS. A row asking for more than that could not be
// reached.
const std::vector<Achievement> ACHIEVEMENTS = {{1, 1, 22700101, 5}, {2, 2, 22700102, 5}, {3, 3, 20503003, 1}};

/// The holiday feast: each taste takes a meal ticket or its share of the bundle's diamonds and serves a dish at
/// random; all eight in a day complete the 【食神】 achievement once, and completions can be bought. The completions
/// and the claimed rewards are of one holiday: the next starts at none.
class Feasts : public Domain {
    void init() override {
        on(&Feasts::sendInfo);
        on(&Feasts::taste);
        on(&Feasts::claim);
        on(&Feasts::buy);
    }

    Calendar::Cycle holiday() const { return server().calendar().cycle(HOLIDAY_DAYS); }

    // Returns a reference into the player's counters, so that ++completions(player) is itself the
    // stored change.
    int64_t& completions(Player& player) const { return player.ofCycle("jieri.feast.completions", holiday()); }

    // Each achievement has a counter of its own, such as "jieri.feast.claimed.2", so changing an
    // id in the table leaves the old claims behind under the old key.
    int64_t& claimed(Player& player, const Achievement& achievement) const {
        return player.ofCycle("jieri.feast.claimed." + std::to_string(achievement.id), holiday());
    }

    // Serves both as the handler of the client's request and as the push after a taste or a
    // purchase, which pass an empty request since nothing is read from it.
    void sendInfo(Player& player, const moxproto::m_jieri_jidc_info_tos&) {
        moxproto::m_jieri_jidc_info_toc info;
        for (const Achievement& achievement : ACHIEVEMENTS) {
            auto& row = *info.add_chengjiu_state_list();
            row.set_id(achievement.id);
            // 2 is claimed, 1 is claimable and 0 is not yet reached. The claim is looked at first
            // because the completions still meet the threshold after it.
            row.set_state(claimed(player, achievement) ? 2 : completions(player) >= achievement.completions ? 1 : 0);
            row.set_desc("达成" + std::to_string(achievement.completions) + "次【食神】成就");
            auto& reward = *row.add_list();
            reward.set_type_id(achievement.item);
            reward.set_num(achievement.num);
            info.add_chengjiu_preview_list(achievement.item);
        }
        for (int slot = 1; slot <= DISHES; ++slot) {
            auto& dish = *info.add_caipin_list();
            // Slots count from 1, so slot 1 is FIRST_DISH itself and slot 8 is 20503028. The third
            // value is 1 once the dish has been served today.
            dish.set_key(FIRST_DISH + slot - 1);
            dish.set_val(slot);
            dish.set_val2(player.daily("jieri.feast.dish." + std::to_string(slot)));
        }
        for (const Bundle& bundle : BUNDLES) {
            auto& fee = *info.add_fee_list();
            fee.set_key(bundle.tastes);
            fee.set_val(bundle.price);
        }
        info.set_chengjiu_cur_num(completions(player));
        info.set_chengjiu_max_num(MOST_COMPLETIONS);
        info.set_fee_type_id(ItemId::HOLIDAY_TOKEN);
        info.set_chengjiu_buy_fee(BUY_FEE);
        player.send(info);
    }

    // Everything that can refuse a taste comes before the payment: an unknown bundle, too few
    // diamonds, then a full bag.
    void taste(Player& player, const moxproto::m_jieri_jidc_pinchang_tos& request) {
        moxproto::m_jieri_jidc_pinchang_toc reply;
        const auto bundle = std::ranges::find(BUNDLES, request.num(), &Bundle::tastes);
        if (bundle == BUNDLES.end()) {
            reply.set_err_code(ERR_CONDITION_NOT_MET);
            return player.send(reply);
        }
        // Tickets are used first, up to one for each taste, and diamonds cover the rest.
        const int64_t tickets = std::min(Bag::count(player, ItemId::HOLIDAY_TOKEN), bundle->tastes);
        // The tastes without a ticket pay their share of the price, rounded up. Ten tastes with 3
        // tickets give (1000 * 7 + 9) / 10 = 700; with 10 tickets the sum is 9 / 10 = 0, so
        // nothing is due.
        const int64_t diamonds = (bundle->price * (bundle->tastes - tickets) + bundle->tastes - 1) / bundle->tastes;
        if (const int error = Roles::lacks(player, MONEY_TYPE_GOLD, diamonds)) {
            reply.set_err_code(error);
            return player.send(reply);
        }
        // The slots are kept in the order drawn, repeats included, because both the day's marks
        // and the reply are made from them once the dishes are in the bag.
        std::vector<int64_t> served;
        std::vector<config::Item> dishes;
        for (int64_t i = 0; i < bundle->tastes; ++i) {
            served.push_back(Random::between(1, DISHES));
            dishes.push_back({FIRST_DISH + served.back() - 1, 1, true});
        }
        // The dishes go in before anything is paid, so that a bag without room for them takes nothing.
        if (!domain<Bag>().add(player, dishes)) {
            reply.set_err_code(ERR_BAG_POS_NOT_ENOUGH);
            return player.send(reply);
        }
        if (diamonds > 0) domain<Roles>().pay(player, MONEY_TYPE_GOLD, diamonds);
        if (tickets > 0) domain<Bag>().remove(player, ItemId::HOLIDAY_TOKEN, tickets);
        for (const int64_t slot : served) {
            // Set to 1 rather than counted up: a dish served twice still fills one place of the
            // eight.
            player.daily("jieri.feast.dish." + std::to_string(slot)) = 1;
            reply.add_item_list(FIRST_DISH + slot - 1);
        }
        int64_t& completedToday = player.daily("jieri.feast.completed");
        bool all = true;
        for (int slot = 1; slot <= DISHES; ++slot)
            all = all && player.daily("jieri.feast.dish." + std::to_string(slot));
        // The day's flag stops later tastes from counting again while all eight marks stand. At
        // the cap neither the flag nor the count changes.
        if (all && !completedToday && completions(player) < MOST_COMPLETIONS) {
            completedToday = 1;
            ++completions(player);
        }
        player.send(reply);
        sendInfo(player, {});
    }

    void claim(Player& player, const moxproto::m_jieri_jidc_chengjiu_fetch_tos& request) {
        moxproto::m_jieri_jidc_chengjiu_fetch_toc reply;
        reply.set_id(request.id());
        const auto achievement = std::ranges::find(ACHIEVEMENTS, request.id(), &Achievement::id);
        if (achievement == ACHIEVEMENTS.end()) {
            reply.set_err_code(ERR_CONDITION_NOT_MET);
        } else {
            // The claimed counter is handed over by reference together with the condition, and the
            // code that comes back goes to the client as it is.
            reply.set_err_code(domain<Bag>().giveOnce(player, claimed(player, *achievement),
                                                      {{achievement->item, achievement->num, true}},
                                                      completions(player) >= achievement->completions));
        }
        player.send(reply);
    }

    void buy(Player& player, const moxproto::m_jieri_jidc_chengjiu_buy_tos&) {
        moxproto::m_jieri_jidc_chengjiu_buy_toc reply;
        // The cap is tested before the payment, so a player with three completions is refused
        // without being charged. A bought completion leaves the day's flag alone, and the eight
        // dishes can still earn one that day.
        if (completions(player) >= MOST_COMPLETIONS) {
            reply.set_err_code(ERR_TIMES_NOT_ENOUGH);
        } else if (const int error = domain<Roles>().pay(player, MONEY_TYPE_GOLD, BUY_FEE)) {
            reply.set_err_code(error);
        } else {
            ++completions(player);
        }
        player.send(reply);
        sendInfo(player, {});
    }
};

}  // namespace

DEVSERVER_DOMAIN(Feasts);

}  // namespace devserver
