/*
 * Answers the dragon-shield event's requests out of the player's own counters; the domain itself
 * holds no state. The builders jingji, login, lian, dial, shop and acc work out their sub-event
 * afresh at each call, and the info requests, the claims, the purchases and the dots all read
 * them, so these agree with each other. A claim looks its row up in a newly built state and has
 * Bag give the items; answer then sends the result, the state built again and the dots. Recharge
 * news adds to the day counts that lian reads.
 */
#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "base/Random.h"
#include "config/codes/ClaimStatus.h"
#include "config/codes/ShieldActKinds.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/core/LoginDays.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "proto/shield_act.pb.h"

namespace devserver {
namespace {

/// The event runs in weeks from the opening day; its login rows count the days of the week on which the role came in.
constexpr int64_t DRAGON_SHIELDS_EVENT_DAYS = 7;
/// The level of the role's dragon shield, which the wardrobe raises.
constexpr int64_t SHIELD_LEVEL = 3;
// The builder indexes LEVEL_REWARDS by level - 1, so a higher LEVELS needs as many more entries
// there, or the read runs past the array.
constexpr int64_t LEVELS = 6;

struct Reward {
    int64_t item;
    int64_t num;
};
constexpr Reward LEVEL_REWARDS[] = {{20000605, 2}, {20000606, 2}, {20000607, 3},
                                    {20000608, 3}, {4200006, 1},  {22700108, 1}};
// One entry for each day of the event's week: entry 0 is day 1. The login builder makes as many
// rows as there are entries, and a row past the seventh could not be reached within a seven-day
// week.
constexpr Reward LOGIN_REWARDS[] = {{20000605, 1}, {20000606, 1}, {20000607, 1}, {20000608, 1},
                                    {4200006, 1},  {22700108, 1}, {20603004, 1}};

// A row needs `day` counted days at `rmb`. The rows with the same rmb share one day counter, while
// each id has a claim mark of its own.
struct LianTier {
    int32_t id;
    int64_t rmb;
    int32_t day;
};
// The ids are part of the stored claim keys, as in "shield.lian.5", so renumbering the rows would
// move existing claims to other rewards. An rmb value used here must also be in the list that the
// recharge handler in init goes through.
constexpr LianTier LIAN_TIERS[] = {{1, 100, 1}, {2, 100, 2}, {3, 100, 3}, {4, 300, 1}, {5, 300, 2}, {6, 300, 3}};
// The amount itself is the claim's key, as in "shield.acc.5000", and also sets the reward's size;
// changing an amount therefore starts a row that nobody has claimed.
constexpr int64_t ACC_TIERS[] = {1000, 5000, 20000, 50000};

/// The dial: a draw each time so many diamonds are recharged, the first free; the price returns times the multiple.
constexpr int32_t MULTIPLES[] = {120, 150, 180, 200, 250, 300, 500, 1000};
constexpr int64_t DIAL_STEP = 5000;
// The cap counts the free draw: seven steps of DIAL_STEP, 35000 diamonds, already earn all eight.
constexpr int32_t MOST_DRAWS = 8;
constexpr int64_t DIAL_FEE = 100;

// Only PACK_NEW is checked and charged; PACK_OLD is just sent for display.
constexpr int64_t PACK_OLD = 2000, PACK_NEW = 680;
constexpr Reward PACK[] = {{20000605, 5}, {20000606, 5}, {20000607, 5}, {20000608, 5}, {4200006, 2}, {22700108, 2}};

// Builds the counter names: key("lianDays", 300) is "shield.lianDays.300". Progress is stored
// under these names, so a changed format would lose sight of what was claimed or counted before.
std::string key(std::string_view kind, int64_t row) {
    return fmt::format("shield.{}.{}", kind, row);
}

// The list carries val2 as 1 for each item, and claim turns a positive val2 into the third field
// of config::Item, the same true that shopBuy sets directly for the pack.
void addItem(google::protobuf::RepeatedPtrField<moxproto::p_shield_act_item>& list, Reward reward) {
    auto& item = *list.Add();
    item.set_key(reward.item);
    item.set_val(reward.num);
    item.set_val2(1);
}

}  // namespace

/// The dragon-shield event, in weeks from the opening day: six sub-events whose claims are marked for good (the login
/// rows' for the week), a dial whose draws follow the recharges, and a pack bought once. After every change the
/// sub-event's state and the dots go out again.
class DragonShields : public Domain {
    void init() override {
        on(&DragonShields::list);
        on(&DragonShields::jingjiInfo);
        on(&DragonShields::jingjiFetch);
        on(&DragonShields::loginInfo);
        on(&DragonShields::loginFetch);
        on(&DragonShields::lianInfo);
        on(&DragonShields::lianFetch);
        on(&DragonShields::dialInfo);
        on(&DragonShields::dialDo);
        on(&DragonShields::shopInfo);
        on(&DragonShields::shopBuy);
        on(&DragonShields::accInfo);
        on(&DragonShields::accFetch);
        // The first callback takes the day into the week's count, the second sends the dots that
        // may change with it.
        countLoginDays(
            server(), *this, [this](Player& player) { loginDays(player); }, [this](Player& player) { tip(player); });
        onNews({News::Recharge}, [this](Player& player) {
            // A tier counts a day once, on the first recharge that reaches it.
            for (const int64_t rmb : {int64_t{100}, int64_t{300}}) {
                // The mark is daily and the day count is not: a first recharge of 350 in a day
                // counts for both 100 and 300, and a second one that day counts for neither. The
                // counted days simply add up, so they need not be adjacent.
                int64_t& counted = player.daily(key("lianToday", rmb));
                if (counted == 0 && player.daily("recharge.money") >= rmb) {
                    counted = 1;
                    ++player.counters[key("lianDays", rmb)];
                }
            }
            tip(player);
        });
    }

    // The dots go out on entry without a request, so the player sees what is waiting before any
    // page is opened.
    void onEnterGame(Player& player) override { tip(player); }

    Calendar::Cycle week() const { return server().calendar().cycle(DRAGON_SHIELDS_EVENT_DAYS); }

    /// The days of this week on which the role has been in the game, today among them.
    int64_t loginDays(Player& player) const { return player.daysCameIn("shield.login", week()); }

    /// A login row is claimed once a week of the event.
    int64_t& loginClaimed(Player& player, int64_t day) const { return player.ofCycle(key("login", day), week()); }

    void list(Player& player, const moxproto::m_shield_act_list_tos&) {
        moxproto::m_shield_act_list_toc reply;
        constexpr std::array<std::pair<int, const char*>, 6> menus{{{SHIELD_MENU_JINGJI, "神盾进阶"},
                                                                    {SHIELD_MENU_LOGIN, "登录有礼"},
                                                                    {SHIELD_MENU_LIAN_PAY, "连续充值"},
                                                                    {SHIELD_MENU_DIAL, "幸运罗盘"},
                                                                    {SHIELD_MENU_SHOP, "特惠礼包"},
                                                                    {SHIELD_MENU_ACC_PAY, "累计充值"}}};
        // All six sub-events share the bounds of the current week, so their periods start and end
        // together.
        for (const auto& [type, name] : menus) {
            auto& menu = *reply.add_list();
            menu.set_type(type);
            menu.set_name(name);
            menu.set_start_time(week().start);
            menu.set_end_time(week().end);
            menu.set_desc(
                fmt::format("活动期间完成<font color='#6fe06a'>{}</font>的条件即可领取奖励，每档限领一次。", name));
        }
        player.send(reply);
    }

    // A claim mark outranks the condition, so a claimed row stays claimed even if its condition no
    // longer holds.
    static int32_t stateOf(int64_t claimed, bool reached) {
        return claimed > 0 ? CLAIM_CLAIMED : reached ? CLAIM_CLAIMABLE : CLAIM_UNMET;
    }

    moxproto::m_shield_act_jingji_info_toc jingji(Player& player) {
        moxproto::m_shield_act_jingji_info_toc reply;
        for (int64_t level = 1; level <= LEVELS; ++level) {
            auto& row = *reply.add_list();
            row.set_level(static_cast<int32_t>(level));
            // With SHIELD_LEVEL at 3, rows 1 to 3 are claimable until claimed and rows 4 to 6 are
            // unmet.
            row.set_state(stateOf(player.counters[key("level", level)], level <= SHIELD_LEVEL));
            addItem(*row.mutable_item_list(), LEVEL_REWARDS[level - 1]);
            // The second item grows with the level: row 4 gives 3 of 20000608 and 4 of 20603004.
            addItem(*row.mutable_item_list(), {20603004, level});
        }
        return reply;
    }

    moxproto::m_shield_act_login_info_toc login(Player& player) {
        moxproto::m_shield_act_login_info_toc reply;
        // The number of days counts, not which ones: a role that came in on the first, third and
        // sixth day of the week has 3, which reaches rows 1, 2 and 3.
        const int64_t cameIn = loginDays(player);
        for (int64_t day = 1; day <= std::ssize(LOGIN_REWARDS); ++day) {
            auto& row = *reply.add_list();
            row.set_day(static_cast<int32_t>(day));
            row.set_state(stateOf(loginClaimed(player, day), day <= cameIn));
            addItem(*row.mutable_item_list(), LOGIN_REWARDS[day - 1]);
        }
        return reply;
    }

    moxproto::m_shield_act_lian_pay_info_toc lian(Player& player) {
        moxproto::m_shield_act_lian_pay_info_toc reply;
        for (const auto& tier : LIAN_TIERS) {
            auto& row = *reply.add_list();
            row.set_id(tier.id);
            row.set_rmb(tier.rmb);
            row.set_day(tier.day);
            row.set_state(
                stateOf(player.counters[key("lian", tier.id)], player.counters[key("lianDays", tier.rmb)] >= tier.day));
            addItem(*row.mutable_item_list(), {22700108, tier.day});
            // The row with id 5 (300, two days) gives 2 of 22700108 and 300 / 50 = 6 of 20000608.
            // The division is whole, so an rmb below 50 would give none.
            addItem(*row.mutable_item_list(), {20000608, tier.rmb / 50});
        }
        return reply;
    }

    moxproto::m_shield_act_dial_info_toc dial(Player& player) {
        moxproto::m_shield_act_dial_info_toc reply;
        const int64_t paid = player.counters["recharge.gold"];
        // The 1 is the free draw. With 12000 recharged this is 1 + 12000 / 5000 = 3 draws; the
        // minimum is taken in 64 bits, so the narrowing cast cannot overflow on a large sum.
        const auto earned = static_cast<int32_t>(std::min<int64_t>(MOST_DRAWS, 1 + paid / DIAL_STEP));
        const auto made = static_cast<int32_t>(player.counters["shield.dial"]);
        reply.set_cur_num(made);
        reply.set_total_num(earned);
        // The fee is for the next draw and rises by 100 with each one made: 0 for the first, 100
        // for the second, 300 for the fourth.
        reply.set_fee(made == 0 ? 0 : DIAL_FEE * made);
        // What is still to be recharged for one more draw: at 12000 with 3 earned, 5000 * 3 -
        // 12000 = 3000. Once the cap is reached nothing more can be earned, so it is 0.
        reply.set_diff_pay(earned >= MOST_DRAWS ? 0 : DIAL_STEP * earned - paid);
        reply.set_add_num(1);
        for (const int32_t multiple : MULTIPLES) reply.add_multi_list(multiple);
        return reply;
    }

    moxproto::m_shield_act_shop_info_toc shop(Player& player) {
        moxproto::m_shield_act_shop_info_toc reply;
        reply.set_old_price(PACK_OLD);
        reply.set_new_price(PACK_NEW);
        // The pack is either claimed or unmet, never claimable, which is why tip tests it for not
        // being claimed instead of using anyClaimable.
        reply.set_state(player.counters["shield.pack"] > 0 ? CLAIM_CLAIMED : CLAIM_UNMET);
        for (const auto& reward : PACK) addItem(*reply.mutable_item_list(), reward);
        return reply;
    }

    moxproto::m_shield_act_acc_pay_info_toc acc(Player& player) {
        moxproto::m_shield_act_acc_pay_info_toc reply;
        const int64_t paid = player.counters["recharge.gold"];
        reply.set_total_pay_gold(paid);
        for (const int64_t gold : ACC_TIERS) {
            auto& row = *reply.add_list();
            row.set_pay_gold(gold);
            row.set_state(stateOf(player.counters[key("acc", gold)], paid >= gold));
            // The amounts are whole thousands, so 20000 gives 20 of 22700108; an amount below 1000
            // would round down to none.
            addItem(*row.mutable_item_list(), {22700108, gold / 1000});
            addItem(*row.mutable_item_list(), {4200006, 1});
        }
        return reply;
    }

    /// The sub-events with something to claim or draw.
    void tip(Player& player) {
        const auto anyClaimable = [](const auto& rows) {
            return std::ranges::any_of(rows, [](const auto& row) { return row.state() == CLAIM_CLAIMABLE; });
        };
        // The message lists every sub-event that has a dot now, not just the changes, and goes out
        // even when the list is empty.
        moxproto::m_shield_act_tip_toc push;
        if (anyClaimable(jingji(player).list())) push.add_type_list(SHIELD_MENU_JINGJI);
        if (anyClaimable(login(player).list())) push.add_type_list(SHIELD_MENU_LOGIN);
        if (anyClaimable(lian(player).list())) push.add_type_list(SHIELD_MENU_LIAN_PAY);
        if (const auto draws = dial(player); draws.total_num() > draws.cur_num()) push.add_type_list(SHIELD_MENU_DIAL);
        // The pack keeps its dot until it is bought, whether or not the role has the diamonds for
        // it.
        if (shop(player).state() != CLAIM_CLAIMED) push.add_type_list(SHIELD_MENU_SHOP);
        if (anyClaimable(acc(player).list())) push.add_type_list(SHIELD_MENU_ACC_PAY);
        player.send(push);
    }

    /// Marks a claimable row claimed and gives its items: 0, or the reason it may not be claimed.
    template <class Rows, class Match>
    int claim(Player& player, const Rows& rows, Match match, int64_t& claimed) {
        const auto row = std::ranges::find_if(rows, match);
        // The key comes from the request, so it may match no row, such as level 9; this ends the
        // claim before an item is given.
        if (row == rows.end()) return ERR_CONDITION_NOT_MET;
        std::vector<config::Item> items;
        for (const auto& item : row->item_list()) items.push_back({item.key(), item.val(), item.val2() > 0});
        // The row's state was built before the claim, so it tells whether the row could be claimed
        // at that moment. `claimed` refers to the stored counter of that same row; the caller must
        // pass a match and a counter made from the same key.
        return domain<Bag>().giveOnce(player, claimed, items, row->state() == CLAIM_CLAIMABLE);
    }

    // The result goes first, and a failure sends nothing more, since no state has changed. Callers
    // build `info` in a statement after the claim, so it already shows the new mark.
    template <class Reply, class Info>
    void answer(Player& player, int code, Info info) {
        Reply reply;
        reply.set_err_code(code);
        player.send(reply);
        if (code != 0) return;
        player.send(info);
        tip(player);
    }

    void jingjiInfo(Player& player, const moxproto::m_shield_act_jingji_info_tos&) { player.send(jingji(player)); }
    void loginInfo(Player& player, const moxproto::m_shield_act_login_info_tos&) { player.send(login(player)); }
    void lianInfo(Player& player, const moxproto::m_shield_act_lian_pay_info_tos&) { player.send(lian(player)); }
    void dialInfo(Player& player, const moxproto::m_shield_act_dial_info_tos&) { player.send(dial(player)); }
    void shopInfo(Player& player, const moxproto::m_shield_act_shop_info_tos&) { player.send(shop(player)); }
    void accInfo(Player& player, const moxproto::m_shield_act_acc_pay_info_tos&) { player.send(acc(player)); }

    // The four fetch handlers share this shape: the rows, the match and the counter for claim,
    // then the rebuilt state for answer. Login differs in its counter, which belongs to the week
    // and so opens again in the next one.
    void jingjiFetch(Player& player, const moxproto::m_shield_act_jingji_fetch_tos& request) {
        const int code = claim(
            player, jingji(player).list(), [&](const auto& row) { return row.level() == request.level(); },
            player.counters[key("level", request.level())]);
        answer<moxproto::m_shield_act_jingji_fetch_toc>(player, code, jingji(player));
    }

    void loginFetch(Player& player, const moxproto::m_shield_act_login_fetch_tos& request) {
        const int code = claim(
            player, login(player).list(), [&](const auto& row) { return row.day() == request.day(); },
            loginClaimed(player, request.day()));
        answer<moxproto::m_shield_act_login_fetch_toc>(player, code, login(player));
    }

    void lianFetch(Player& player, const moxproto::m_shield_act_lian_pay_fetch_tos& request) {
        const int code = claim(
            player, lian(player).list(), [&](const auto& row) { return row.id() == request.id(); },
            player.counters[key("lian", request.id())]);
        answer<moxproto::m_shield_act_lian_pay_fetch_toc>(player, code, lian(player));
    }

    void accFetch(Player& player, const moxproto::m_shield_act_acc_pay_fetch_tos& request) {
        const int code = claim(
            player, acc(player).list(), [&](const auto& row) { return row.pay_gold() == request.pay_gold(); },
            player.counters[key("acc", request.pay_gold())]);
        answer<moxproto::m_shield_act_acc_pay_fetch_toc>(player, code, acc(player));
    }

    void shopBuy(Player& player, const moxproto::m_shield_act_shop_buy_tos&) {
        int code = 0;
        if (player.counters["shield.pack"] > 0) {
            // Gold is checked before the bag is touched, because the items go in before the price
            // is taken. A shortage leaves its error in `code`; 0 from lacks lets the purchase go
            // on.
            code = ERR_ALREADY_FETCHED;
        } else if (!(code = Roles::lacks(player, MONEY_TYPE_GOLD, PACK_NEW))) {
            std::vector<config::Item> items;
            for (const auto& reward : PACK) items.push_back({reward.item, reward.num, true});
            if (!domain<Bag>().add(player, items)) {
                code = ERR_BAG_POS_NOT_ENOUGH;
            } else {
                code = domain<Roles>().pay(player, MONEY_TYPE_GOLD, PACK_NEW);
                player.counters["shield.pack"] = 1;
            }
        }
        answer<moxproto::m_shield_act_shop_buy_toc>(player, code, shop(player));
    }

    void dialDo(Player& player, const moxproto::m_shield_act_dial_do_tos&) {
        moxproto::m_shield_act_dial_do_toc reply;
        const auto state = dial(player);
        // The counts are checked before the fee, so a role without draws left is not charged.
        if (state.total_num() <= state.cur_num()) {
            reply.set_err_code(ERR_TIMES_NOT_ENOUGH);
            return player.send(reply);
        }
        // A code other than 0 ends the draw here, before a multiple is picked or the draw is
        // counted.
        if (const int code = domain<Roles>().pay(player, MONEY_TYPE_GOLD, state.fee())) {
            reply.set_err_code(code);
            return player.send(reply);
        }
        // Each draw picks from the whole list, so a multiple drawn before can come again.
        const int32_t multiple = MULTIPLES[Random::between(0, std::ssize(MULTIPLES) - 1)];
        // What the draw cost comes back times the multiple, in bound diamonds; the free first draw returns the step.
        const int64_t base = state.fee() > 0 ? state.fee() : DIAL_FEE;
        // The multiples are in hundredths: a fee of 300 at 250 returns 750, and the free draw at
        // 150 returns 150, on a base of DIAL_FEE. Multiplying before the whole division keeps the
        // fraction of the multiple.
        domain<Roles>().addMoney(player, MONEY_TYPE_BGOLD, base * multiple / 100);
        // Counted before the state is sent, so the client gets the new number of draws and the
        // next fee.
        ++player.counters["shield.dial"];
        reply.set_multiple(multiple);
        player.send(reply);
        player.send(dial(player));
        tip(player);
    }
};

DEVSERVER_DOMAIN(DragonShields);

}  // namespace devserver
