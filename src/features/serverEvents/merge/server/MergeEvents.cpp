/*
 * Answers the merge activities' requests on the local server and keeps what each role has earned
 * and taken in named counters of the player. News of recharges and spending feeds the ladder
 * counters, which the info replies and the claims read back through the same helpers, so both
 * judge a rung alike. Exchanges and gifts come from tables in the code and are counted per day,
 * while ladder, castellan and recharge gift claims are kept without a daily reset. Handlers that
 * give something check first, change the bag next, and then send the panel's info again so that
 * the client shows the new state.
 */
#include <map>

#include <array>

#include "base/Text.h"
#include "config/codes/ClaimStatus.h"
#include "config/codes/MergeActKinds.h"
#include "config/codes/RoleConstants.h"
#include "config/derived/Recharge.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Chat.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Payments.h"
#include "devserver/domains/Roles.h"
#include "devserver/domains/Switches.h"
#include "features/guild/citySiege/server/SiegeNews.h"
#include "proto/hefu.pb.h"
#include "proto/merge.pb.h"
#include "proto/pay_rebate.pb.h"
#include "proto/siege.pb.h"
#include "tables/hefu_all.h"
#include "tables/hefu_danri.h"
#include "tables/hefu_jinjie.h"
#include "tables/hefu_xiaofeisongli.h"
#include "tables/siege.h"

namespace devserver {
namespace {

// The merge's own day is day 1 and isFirstCastellan compares with a strict "greater than", so day
// 3 itself still gives false and day 4 is the first to give true.
constexpr int64_t FIRST_SIEGE_DAY = 3;
// Goes into every siege reply of claimFirstCastellan, refusals included, so that the client can
// tell which siege operation is being answered.
constexpr int32_t FIRST_CASTELLAN_REWARD = siege::FIRST_CASTELLAN_OPERATION;
/// The kind of recharge rebate that is the merge's daily recharge gift, a tier a day since the merge.
constexpr int32_t RECHARGE_GIFT = 7;
/// The row of `showOff` that tells everybody in the game that the merged server's events have begun, with a link to
/// their panel.
constexpr int64_t MERGE_NEWS = 1210;

/// The local server's nirvana gifts and exchanges: what each gives, costs and allows.
struct Gift {
    // Sent to the client, matched against the request in buy and built into the name of the daily
    // counter, so a changed id starts a new count.
    int64_t id;
    const char* name;
    std::vector<config::Item> items;
    // Purchases allowed to one role in a day, compared with boughtOf.
    int limit;
    // Only sent for display: buy neither checks nor takes it.
    int64_t fee;
    // Passed on to the client as it is; the reply itself keeps the order of the table.
    int sort;
};
// The list is built on the first call and then shared. It has to be returned by reference: buy
// compares an iterator from one call with the end() of another, which is valid only within one and
// the same vector.
const std::vector<Gift>& gifts() {
    static const std::vector<Gift> list = {
        {1, "涅槃礼包", {{20505014, 20, true}}, 1, 600, 1},  {2, "魂珠礼包", {{23500603, 10, true}}, 2, 650, 2},
        {3, "荣耀礼包", {{22700108, 5, true}}, 3, 3000, 3},  {4, "徽记礼包", {{20505001, 30, true}}, 1, 1200, 4},
        {5, "精铁礼包", {{20505002, 30, true}}, 2, 1800, 5},
    };
    return list;
}
// One trade of bag items for other items. The entries of the fee are all due together, not a
// choice between them.
struct Exchange {
    int64_t id;
    // The bind flag here only reaches the client; exchange counts and removes the fee by item type
    // and number alone.
    std::vector<config::Item> fee;
    std::vector<config::Item> reward;
    // Trades allowed to one role in a day, compared with exchangedOf.
    int limit;
};
// Shared and returned by reference for the same reason as gifts(): exchange searches one call's
// result and compares with the end() of another.
const std::vector<Exchange>& exchanges() {
    static const std::vector<Exchange> list = {
        {1, {{20505014, 5, true}}, {{23500603, 2, true}}, 5},
        {2, {{20505014, 10, true}}, {{22700108, 1, true}}, 3},
        {3, {{20505014, 20, true}, {20505001, 10, true}}, {{20505002, 20, true}}, 1},
    };
    return list;
}

/// The merge activities on the local server: the ladders follow the role's recharges and spending since the merge, and
/// the nirvana gifts and exchanges count what the role has taken.
class MergeEvents : public Domain {
    void init() override {
        on(&MergeEvents::sendInfo);
        on(&MergeEvents::claim);
        on(&MergeEvents::sendExchanges);
        on(&MergeEvents::exchange);
        on(&MergeEvents::sendGifts);
        on(&MergeEvents::buy);
        on(&MergeEvents::sendShopStatus);
        on(&MergeEvents::sendRanks);
        on(&MergeEvents::sendAdvanceSale);
        on(&MergeEvents::buyAdvance);
        on(&MergeEvents::sendActivity);
        on(&MergeEvents::sendRechargeGift);
        on(&MergeEvents::claimRechargeGift);
        // The order of these lines matters: count raises the ladder before sendInfo reads it, so
        // the info pushed to the client already holds the new payment. One recharge leads to both
        // the ladder's info and, on a merged server, the daily gift's.
        server().changed.connect(*this, [this](Player& player, News subject) {
            if (subject == News::Recharge) count(player, mergeAct::RECHARGE, Payments::RECHARGED_GOLD);
            if (subject == News::Spend) count(player, mergeAct::CONSUME_GIFT, Payments::SPENT_GOLD);
            if (subject == News::Recharge) sendInfo(player, ofType(mergeAct::RECHARGE));
            if (subject == News::Recharge && domain<Switches>().isMerged()) sendRechargeGift(player, giftKind());
            if (subject == News::Spend) sendInfo(player, ofType(mergeAct::CONSUME_GIFT));
            // With a new day the gift moves on to the next tier and to a new daily recharge sum,
            // so the client is told without having asked.
            if (subject == News::Day && domain<Switches>().isMerged()) sendRechargeGift(player, giftKind());
            if (subject == News::FirstCastellanClaim) claimFirstCastellan(player);
        });
        // A client asks for the daily recharge gift only as it enters a merged server, so a merge under way tells it.
        domain<Switches>().mergedChanged.connect(*this, [this] {
            // The signal carries no value, so the switch is read here; when the merge has just
            // been turned off, neither the gift's info nor the news goes out.
            if (!domain<Switches>().isMerged()) return;
            for (Player* player : server().playersInGame()) sendRechargeGift(*player, giftKind());
            domain<Chat>().showOff(MERGE_NEWS, {});
        });
    }

    // Builds the request a client would send, so that the server's own pushes run through the same
    // handler. The pay type has to be set, as sendRechargeGift refuses any other kind.
    static moxproto::m_pay_rebate_info_tos giftKind() {
        moxproto::m_pay_rebate_info_tos request;
        request.set_pay_type(RECHARGE_GIFT);
        return request;
    }

    // The same device for the ladders: it lets the news and claim push a ladder's info through
    // sendInfo.
    static moxproto::m_hefu_info_tos ofType(int64_t type) {
        moxproto::m_hefu_info_tos request;
        request.set_type(static_cast<int32_t>(type));
        return request;
    }

    // One step of a ladder, the common shape into which ladderOf brings the rows of two different
    // tables. The target is measured against progressOf.
    struct Rung {
        int64_t id, target;
        std::vector<config::Item> rewards;
    };

    // Only rows for the agent "default" are taken. A type other than the two ladders gives an
    // empty list, which sendInfo sends without rungs and claim refuses. The recharge ladder takes
    // its rung id from activity(), and that id ends up in the claim counter's name.
    static std::vector<Rung> ladderOf(int64_t type) {
        std::vector<Rung> rungs;
        if (type == mergeAct::RECHARGE)
            for (const auto& row : gameconfig::hefu_danri())
                if (row.agent() == "default") rungs.push_back({row.activity(), row.gold(), row.reward_id()});
        if (type == mergeAct::CONSUME_GIFT)
            for (const auto& row : gameconfig::hefu_xiaofeisongli())
                if (row.agent() == "default") rungs.push_back({row.id(), row.target(), row.reward()});
        return rungs;
    }

    /// What the role has recharged or spent for a ladder of the merge: counted from the merge, while it runs.
    int64_t* countedSinceMerge(Player& player, int64_t type) const {
        // Null means that there is no merge to count for, so callers must test the pointer before
        // they read or write through it.
        if (!domain<Switches>().isMerged()) return nullptr;
        // The type in the name keeps the two ladders apart. The pointer leads into the player's
        // own store, so adding through it is all that count needs to do.
        return &player.counted("merge.progress." + text::number(type), server().calendar().mergedTime());
    }

    /// The ladder counts what the payments since the last news paid; those before the merge or after its ladder has
    /// ended count for none of its rungs.
    void count(Player& player, int64_t type, const std::string& paid) {
        // Called before the checks, even if nothing will be added: payments made before the merge
        // must be taken as heard now, or the first news after the merge would add them too. With
        // 300 paid before and 200 after, the ladder gets 200.
        const int64_t more = Payments::paidSinceHeard(player, paid, "merge");
        if (int64_t* counted = countedSinceMerge(player, type); counted && endTimeOf(type) > 0) *counted += more;
    }

    // Gives 0 when the server has not merged, so sendInfo can answer at that time without a check
    // of its own.
    int64_t progressOf(Player& player, int64_t type) const {
        const int64_t* counted = countedSinceMerge(player, type);
        return counted ? *counted : 0;
    }

    // Both type and id are in the name because the ladders come from separate tables and may use
    // the same rung ids. It returns a reference so that claim can hand the stored counter itself
    // to giveOnce.
    static int64_t& claimedOf(Player& player, int64_t type, int64_t id) {
        return player.counters["merge.claimed." + text::number(type) + "." + text::number(id)];
    }

    /// The seconds until the last day of the activity ends; 0 when it is over, not listed today or the server has not
    /// merged. Its days are those since the merge, the merge's own day the first.
    int64_t endTimeOf(int64_t type) const {
        const auto& calendar = server().calendar();
        const int day = calendar.daysSinceMerge();
        for (const auto& row : gameconfig::hefu_all()) {
            const auto days = row.start_end_date();
            // Both ends are included: for days 1 to 5, day 5 still passes and day 6 skips the row.
            // The size is tested before the two entries are read, and the first row that passes
            // decides.
            if (row.type() != type || days.size() < 2 || day < days[0] || day > days[1]) continue;
            // The cycle is as long as the activity's last day number, so what is left of it runs
            // to the end of that day. For a last day of 5, on day 3 that is the rest of day 3 and
            // days 4 and 5.
            return calendar.cycleSinceMerge(days[1]).left;
        }
        return 0;
    }

    // Also answers for a ladder that is over: the rungs are still listed, with an end time of 0.
    void sendInfo(Player& player, const moxproto::m_hefu_info_tos& request) {
        moxproto::m_hefu_info_toc info;
        info.set_type(request.type());
        info.set_end_time(endTimeOf(request.type()));
        const int64_t progress = progressOf(player, request.type());
        info.set_progress(progress);
        for (const auto& rung : ladderOf(request.type())) {
            auto& entry = *info.add_reward_list();
            entry.set_key(rung.id);
            // The claim is tested before the progress, so a rung once taken stays claimed whatever
            // the counter says. With a target of 500, a progress of 499 is unmet and 500 is
            // claimable, the same comparison that claim makes.
            entry.set_val(claimedOf(player, request.type(), rung.id) > 0 ? CLAIM_CLAIMED
                          : progress >= rung.target                      ? CLAIM_CLAIMABLE
                                                                         : CLAIM_UNMET);
        }
        player.send(info);
    }

    // Gives one rung's rewards. The rungs are held in a local because the found iterator points
    // into them until the rewards have been given.
    void claim(Player& player, const moxproto::m_hefu_fetch_tos& request) {
        const auto rungs = ladderOf(request.type());
        const auto rung = std::ranges::find(rungs, request.id(), &Rung::id);
        // An ended ladder refuses even rungs that were reached in time but not claimed.
        if (rung == rungs.end() || endTimeOf(request.type()) <= 0)
            return refuse<moxproto::m_hefu_fetch_toc>(player, ERR_ACTIVITY_NOT_OPEN);
        // giveOnce gets the claim counter by reference, the rewards and whether the target is met.
        // Any code but 0 is a refusal, which is passed to the client unchanged.
        if (const int code = domain<Bag>().giveOnce(player, claimedOf(player, request.type(), request.id()),
                                                    rung->rewards, progressOf(player, request.type()) >= rung->target))
            return refuse<moxproto::m_hefu_fetch_toc>(player, code);
        player.send(moxproto::m_hefu_fetch_toc());
        sendInfo(player, ofType(request.type()));
    }

    // Turns items into the key and value triples of the protocol: {20505014, 20, true} becomes key
    // 20505014, val 20 and val2 1. It appends, so the target list should be empty beforehand.
    static void fill(google::protobuf::RepeatedPtrField<moxproto::p_hefu_item>& into,
                     const std::vector<config::Item>& items) {
        for (const auto& item : items) {
            auto& entry = *into.Add();
            entry.set_key(item.typeid_);
            entry.set_val(item.num);
            entry.set_val2(item.bind ? 1 : 0);
        }
    }

    // A daily counter, unlike claimedOf, which makes the limit one per day. It is a reference into
    // the player's store.
    static int64_t& exchangedOf(Player& player, int64_t id) {
        return player.daily("merge.exchanged." + text::number(id));
    }

    // Nothing of the request is read, which is why exchange can call this with an empty one to
    // refresh the panel.
    void sendExchanges(Player& player, const moxproto::m_hefu_exchange_info_tos&) {
        moxproto::m_hefu_exchange_info_toc info;
        for (const auto& exchange : exchanges()) {
            auto& entry = *info.add_list();
            entry.set_id(exchange.id);
            fill(*entry.mutable_fee_items(), exchange.fee);
            fill(*entry.mutable_reward_items(), exchange.reward);
            entry.set_exchange_num(static_cast<int32_t>(exchangedOf(player, exchange.id)));
            entry.set_exchange_num_limit(exchange.limit);
        }
        player.send(info);
    }

    void exchange(Player& player, const moxproto::m_hefu_exchange_do_tos& request) {
        const auto found = std::ranges::find(exchanges(), request.exchange_id(), &Exchange::id);
        if (found == exchanges().end()) return refuse<moxproto::m_hefu_exchange_do_toc>(player, ERR_ACTIVITY_NOT_OPEN);
        int64_t& done = exchangedOf(player, found->id);
        if (done >= found->limit) return refuse<moxproto::m_hefu_exchange_do_toc>(player, ERR_TIMES_NOT_ENOUGH);
        // Every part of the fee is checked before any of it is taken. For exchange 3, holding 20
        // of 20505014 but only 9 of 20505001 refuses the trade with the bag unchanged.
        for (const auto& fee : found->fee)
            if (Bag::count(player, fee.typeid_) < fee.num)
                return refuse<moxproto::m_hefu_exchange_do_toc>(player, ERR_MATERIAL_NOT_ENOUGH);
        // The room is judged together with the fees about to leave the bag, so that the space they
        // free can serve the reward.
        std::vector<Bag::Taken> fees;
        for (const auto& fee : found->fee) fees.push_back({.typeId = fee.typeid_, .num = fee.num});
        if (!domain<Bag>().fits(player, found->reward, fees))
            return refuse<moxproto::m_hefu_exchange_do_toc>(player, ERR_BAG_POS_NOT_ENOUGH);
        // The fees must go before the reward comes, since fits counted on their leaving. All
        // refusals lie above this point, so a trade is never left half done by one of them.
        for (const auto& fee : found->fee) domain<Bag>().remove(player, fee.typeid_, fee.num);
        domain<Bag>().addFitted(player, found->reward);
        // Raises the stored count through the reference, before sendExchanges reads it for the
        // client.
        ++done;
        player.send(moxproto::m_hefu_exchange_do_toc());
        sendExchanges(player, {});
    }

    // Has a name prefix of its own, so gift 1 and exchange 1 are counted apart.
    static int64_t& boughtOf(Player& player, int64_t id) { return player.daily("merge.bought." + text::number(id)); }

    void sendGifts(Player& player, const moxproto::m_hefu_shop_info_tos&) {
        moxproto::m_hefu_shop_info_toc info;
        for (const auto& gift : gifts()) {
            auto& entry = *info.add_list();
            entry.set_gift_id(gift.id);
            entry.set_gift_name(gift.name);
            fill(*entry.mutable_reward_items(), gift.items);
            entry.set_buy_num(static_cast<int32_t>(boughtOf(player, gift.id)));
            entry.set_buy_num_limit(gift.limit);
            entry.set_fee(gift.fee);
            entry.set_sort(gift.sort);
        }
        player.send(info);
    }

    /// A purchase for money, which the local server takes as paid.
    void buy(Player& player, const moxproto::m_hefu_shop_buy_tos& request) {
        const auto found = std::ranges::find(gifts(), request.gift_id(), &Gift::id);
        if (found == gifts().end()) return refuse<moxproto::m_hefu_shop_buy_toc>(player, ERR_ACTIVITY_NOT_OPEN);
        int64_t& bought = boughtOf(player, found->id);
        // For a limit of 3, a count of 2 still passes and becomes 3, and the next request that day
        // is refused.
        if (bought >= found->limit) return refuse<moxproto::m_hefu_shop_buy_toc>(player, ERR_TIMES_NOT_ENOUGH);
        // The count is raised only after the items are in the bag, so a full bag does not use up
        // one of the day's purchases.
        if (!domain<Bag>().add(player, found->items))
            return refuse<moxproto::m_hefu_shop_buy_toc>(player, ERR_BAG_POS_NOT_ENOUGH);
        ++bought;
        player.send(moxproto::m_hefu_shop_buy_toc());
        sendGifts(player, {});
    }

    // Replies with a message whose fields are all left at their defaults; sendRanks below does the
    // same, so the client gets an answer to both requests.
    void sendShopStatus(Player& player, const moxproto::m_merge_shop_status_tos&) {
        player.send(moxproto::m_merge_shop_status_toc());
    }

    void sendRanks(Player& player, const moxproto::m_hefu_consume_rank_tos&) {
        player.send(moxproto::m_hefu_consume_rank_toc());
    }

    void sendAdvanceSale(Player& player, const moxproto::m_merge_jinjie_info_tos&) {
        moxproto::m_merge_jinjie_info_toc sale;
        // Both values are 0 until an advancement is bought, and buyAdvance takes an id above 0 as
        // the sign that one has been.
        sale.set_jinjie_id(player.counters["merge.jinjie.id"]);
        sale.set_jinjie_level(player.counters["merge.jinjie.level"]);
        player.send(sale);
    }

    /// One advancement at half price during the event, paid in diamonds.
    void buyAdvance(Player& player, const moxproto::m_merge_jinjie_buy_tos& request) {
        const auto rows = gameconfig::hefu_jinjie();
        // Id and level must both match, as the pair names the row.
        const auto row = std::ranges::find_if(
            rows, [&](const auto& r) { return r.id() == request.jinjie_id() && r.level() == request.jinjie_level(); });
        if (row == rows.end()) return refuse<moxproto::m_merge_jinjie_buy_toc>(player, ERR_ACTIVITY_NOT_OPEN);
        // One counter serves all rows, so a role that has bought any advancement is refused every
        // other one too.
        if (player.counters["merge.jinjie.id"] > 0)
            return refuse<moxproto::m_merge_jinjie_buy_toc>(player, ERR_ALREADY_FETCHED);
        // The diamonds are checked before the goods are added but paid only afterwards. That way
        // neither a short purse nor a full bag leaves the role with goods unpaid or a payment
        // without goods.
        if (const int code = Roles::lacks(player, MONEY_TYPE_GOLD, (*row).sale()))
            return refuse<moxproto::m_merge_jinjie_buy_toc>(player, code);
        if (!domain<Bag>().add(player, (*row).goods(), 1, true))
            return refuse<moxproto::m_merge_jinjie_buy_toc>(player, ERR_BAG_POS_NOT_ENOUGH);
        domain<Roles>().pay(player, MONEY_TYPE_GOLD, (*row).sale());
        player.counters["merge.jinjie.id"] = request.jinjie_id();
        player.counters["merge.jinjie.level"] = request.jinjie_level();
        player.send(moxproto::m_merge_jinjie_buy_toc());
        sendAdvanceSale(player, {});
    }

    /// The local server has one player, whose guild takes the royal city in the first siege of the merge, held on its
    /// third day: from the day after, the player is the first castellan.
    bool isFirstCastellan(const Player&) const { return server().calendar().daysSinceMerge() > FIRST_SIEGE_DAY; }

    // Read by sendActivity for the status and handed to giveOnce by claimFirstCastellan, so both
    // go by one counter.
    static int64_t& castellanClaimedOf(Player& player) { return player.counters["merge.castellan.claimed"]; }

    // Keyed by the day since the merge and not kept as a daily counter, because sendRechargeGift
    // has to list the claims of earlier days as well.
    static int64_t& giftClaimedOf(Player& player, int64_t day) {
        return player.counters["merge.rechargeGift." + text::number(day)];
    }

    /// The daily recharge gift of a merged server: today's recharge against the tier of today's server day.
    void sendRechargeGift(Player& player, const moxproto::m_pay_rebate_info_tos& request) {
        if (request.pay_type() != RECHARGE_GIFT)
            return refuse<moxproto::m_pay_rebate_info_toc>(player, ERR_ACTIVITY_NOT_OPEN);
        moxproto::m_pay_rebate_info_toc info;
        info.set_pay_type(RECHARGE_GIFT);
        info.set_pay_money(player.daily(Payments::RECHARGED_GOLD));
        // Lists only the days taken: on day 4, with the gifts of days 1 and 3 claimed, the client
        // gets 1 and 3.
        for (int64_t day = 1; day <= server().calendar().daysSinceMerge(); ++day)
            if (giftClaimedOf(player, day) > 0) info.add_fetch_lst(day);
        player.send(info);
    }

    // Gives today's tier: the common rewards plus those of the role's class. The request's pay_id
    // is both the row's key and the day since the merge.
    void claimRechargeGift(Player& player, const moxproto::m_pay_rebate_fetch_tos& request) {
        const auto* kind = gameconfig::payRebate2().find(RECHARGE_GIFT);
        const auto* row = kind ? kind->find(request.pay_id()) : nullptr;
        // Only the current day's tier can be claimed, so a missed day is lost. This line also
        // guards row, which is read from here on.
        if (request.pay_type() != RECHARGE_GIFT || !row || request.pay_id() != server().calendar().daysSinceMerge())
            return refuse<moxproto::m_pay_rebate_fetch_toc>(player, ERR_ACTIVITY_NOT_OPEN);
        std::vector<config::Item> items = row->reward();
        // Binding the temporary array to a const reference keeps it alive to the end of the
        // method, so the ranges inserted below stay valid.
        const auto& byClass = std::array{row->warriorReward(), row->magicianReward(), row->taoismReward()};
        const int category = Roles::of(player).attr().category();
        // Categories count from 1 and the array from 0: category 2 takes index 1, the magician's
        // rewards. A category outside 1 to 3 gets the common rewards alone.
        if (category >= 1 && category <= static_cast<int>(byClass.size()))
            items.insert(items.end(), byClass[category - 1].begin(), byClass[category - 1].end());
        // Runs after the class rewards have been joined on, so the row's bind setting replaces
        // that of every item given.
        for (auto& item : items) item.bind = row->bind();
        // The emptiness test has to come first, as front() on an empty list is undefined. A row
        // without a needed amount counts as not met.
        const bool met = !row->needPay().empty() && player.daily(Payments::RECHARGED_GOLD) >= row->needPay().front();
        if (const int code = domain<Bag>().giveOnce(player, giftClaimedOf(player, request.pay_id()), items, met))
            return refuse<moxproto::m_pay_rebate_fetch_toc>(player, code);
        moxproto::m_pay_rebate_fetch_toc reply;
        reply.set_pay_type(RECHARGE_GIFT);
        reply.set_pay_id(request.pay_id());
        player.send(reply);
        sendRechargeGift(player, giftKind());
    }

    void sendActivity(Player& player, const moxproto::m_merge_activity_tos&) {
        moxproto::m_merge_activity_toc info;
        // Up to day 3 both fields stay unset, so the client gets a reply that names no role as
        // able to claim.
        if (isFirstCastellan(player)) {
            info.set_can_fetch_role(player.id);
            info.set_siege_fetch(castellanClaimedOf(player) > 0 ? CLAIM_CLAIMED : CLAIM_CLAIMABLE);
        }
        player.send(info);
    }

    /// The siege's operation 10, which the siege hands on: the first castellan's reward is the merge's.
    void claimFirstCastellan(Player& player) {
        // Answers with the siege's message, since the client's request was a siege operation. The
        // op type is set before the lambda below captures the reply, so refusals carry it as well.
        moxproto::m_siege_operate_toc reply;
        reply.set_op_type(FIRST_CASTELLAN_REWARD);
        const auto mergeEventsRefuse = [&](int code) {
            reply.set_err_code(code);
            player.send(reply);
        };
        const auto siege = gameconfig::siege().find(1);
        if (!isFirstCastellan(player) || !siege) return mergeEventsRefuse(ERR_CONDITION_NOT_MET);
        // Exactly one bound item of the configured type is given. The castellan condition was
        // checked above, so giveOnce is handed only the counter and the item, and its code goes
        // out as the siege's error.
        if (const int code =
                domain<Bag>().giveOnce(player, castellanClaimedOf(player), {{siege->mergeReward().typeid_, 1, true}}))
            return mergeEventsRefuse(code);
        player.send(reply);
        sendActivity(player, {});
    }
};

}  // namespace

// The class sits in an unnamed namespace and nothing here creates it, so this macro is its link to
// the rest of the server.
DEVSERVER_DOMAIN(MergeEvents);

}  // namespace devserver
