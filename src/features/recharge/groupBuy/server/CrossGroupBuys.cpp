/*
 * Plays the server side of the group buy for local runs. Handlers registered in init answer the
 * client's requests; info requests are answered from the fixed tables and the player's weekly
 * counters, while buying and claiming check first, then move items in the bag, then send the new
 * state. Group members live in one map shared by all players, whereas spending, recharges and
 * claims are counted per player. News of spending or a recharge sends the matching rows again
 * without a request.
 */
#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <vector>

#include "base/Text.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Payments.h"
#include "features/mail/server/RewardLetters.h"
#include "features/recharge/server/RewardItems.h"
#include "game/items/ItemConstant.h"
#include "proto/cross_tuangou.pb.h"

namespace devserver {
namespace {

// Each number serves as the activity's id and as its type, so the client's act_type and act_id are
// equal here.
constexpr int64_t SALE = 1, CONSUME = 2, RECHARGE = 3;
constexpr int64_t CROSS_GROUP_BUYS_EVENT_DAYS = 7;

// vouchers is what the player pays and heads is the size of the group; price is sent along for
// display and is never charged.
struct SaleGift {
    int64_t id, sort, price, vouchers, heads;
    const char* badge;
    config::Item item;
};

const std::vector<SaleGift> GIFTS{
    {101, 1, 680, 6, 10, "zhekou8", {22700101, 5, true}},
    {102, 2, 1280, 9, 3, "zhekou6", {22700102, 3, true}},
    {103, 3, 3280, 20, 20, "zhekou5", {22700107, 1, true}},
};

// The limit is both the diamonds needed and the key by which a claim names its row, so limits must
// differ between rows.
struct SpendRow {
    int64_t limit;
    config::Item item;
};
const std::vector<SpendRow> SPEND_ROWS{
    {500, {22700101, 2, true}}, {2000, {22700102, 2, true}}, {8000, {22700107, 1, true}}};

// The price is the key of a claim, and limit is how many times the row can be claimed in a week.
struct PayRow {
    int64_t price;  // yuan
    int64_t limit;
    config::Item item;
};
const std::vector<PayRow> PAY_ROWS{
    {30, 3, {22700101, 3, true}}, {100, 2, {22700102, 3, true}}, {500, 1, {22700107, 2, true}}};

/// The cross-server group buy on the local server: a sale whose groups every role of the server fills together (a
/// few players of other servers are in them already), rewards for the diamonds spent and give-aways for the yuan
/// recharged, a week at a time: what the week counts and claims starts again on Monday.
class CrossGroupBuys : public Domain {
    void init() override {
        on(&CrossGroupBuys::sendActivities);
        on(&CrossGroupBuys::sendGifts);
        on(&CrossGroupBuys::sendGift);
        on(&CrossGroupBuys::buy);
        on(&CrossGroupBuys::sendSpending);
        on(&CrossGroupBuys::claimSpending);
        on(&CrossGroupBuys::sendRecharges);
        on(&CrossGroupBuys::claimRecharge);
        // A group starts with up to two strangers and always fewer than its heads: n stays below
        // the smaller of heads and 3. The gift for 3 starts with 2 members and leaves one place.
        for (const auto& gift : GIFTS)
            for (int64_t n = 1; n < std::min<int64_t>(gift.heads, 3); ++n) {
                moxproto::p_tuangou_buyer buyer;
                // Buyers are told apart by role id, so these negative ids must not match a
                // player's, or that player would count as joined.
                buyer.set_role_id(-n);
                buyer.set_server_name(fmt::format("S{}", 10 + n));
                buyer.set_role_name(fmt::format("远方来客{}", n));
                buyers_[gift.id].push_back(buyer);
            }
        againOn({News::Spend}, &CrossGroupBuys::sendSpending);
        // The counting is registered ahead of the resend, because the rows sent again are computed
        // from the count it raises.
        onNews({News::Recharge}, [](Player& player) { countRecharge(player); });
        againOn({News::Recharge}, &CrossGroupBuys::sendRecharges);
    }

    // Fifty vouchers are enough to join all three groups once: 6 + 9 + 20 = 35.
    void onCreateVeteran(Player& player) override {
        domain<Letters>().giveOrSend(player, {{ItemId::GROUP_BUY_VOUCHER, 50, true}},
                                     rewardLetters::GROUP_BUY_VOUCHERS);
    }

    /// The event runs from Monday to Sunday, every week.
    int64_t start() const {
        // weekday counts Monday as 1, so on a Wednesday, 3, the start lies two days before today's
        // midnight, and on a Monday it is that midnight itself.
        const auto& calendar = server().calendar();
        return calendar.midnight() - (calendar.weekday() - 1) * Calendar::SECONDS_A_DAY;
    }
    int64_t end() const { return Calendar::lastSecondOf(start(), CROSS_GROUP_BUYS_EVENT_DAYS); }

    void sendActivities(Player& player, const moxproto::m_cross_tuangou_activity_info_tos&) {
        moxproto::m_cross_tuangou_activity_info_toc reply;
        for (const auto& [id, type, name] :
             {std::tuple{SALE, SALE, "超值团购"}, {CONSUME, CONSUME, "消费有礼"}, {RECHARGE, RECHARGE, "充值放送"}}) {
            auto& activity = *reply.add_act_list();
            activity.set_act_id(id);
            activity.set_act_type(static_cast<int32_t>(type));
            activity.set_act_name(name);
            activity.set_start_time(start());
            activity.set_end_time(end());
        }
        player.send(reply);
    }

    // Shared by the full list and the single gift, so both describe a gift alike. The head count
    // is the size of the buyer list and is not stored apart; the two cannot drift.
    void fill(moxproto::p_tuangou_gift& record, const SaleGift& gift) const {
        record.set_gift_id(gift.id);
        record.set_act_id(SALE);
        record.set_sort(gift.sort);
        record.set_show(gift.badge);
        record.set_price(gift.price);
        record.set_consume_num(gift.vouchers);
        record.set_max_buy_num(gift.heads);
        const auto found = buyers_.find(gift.id);
        if (found != buyers_.end()) {
            record.set_cur_buy_num(std::ssize(found->second));
            for (const auto& buyer : found->second) *record.add_buy_list() = buyer;
        }
        addRewardItems(*record.mutable_reward_list(), {gift.item});
    }

    // The asked id is sent back in the answer. For an activity other than the sale the gift list
    // stays empty.
    void sendGifts(Player& player, const moxproto::m_cross_tuangou_gift_info_tos& request) {
        moxproto::m_cross_tuangou_gift_info_toc reply;
        reply.set_act_id(request.act_id());
        if (request.act_id() == SALE)
            for (const auto& gift : GIFTS) fill(*reply.add_gift_list(), gift);
        player.send(reply);
    }

    void sendGift(Player& player, const moxproto::m_cross_tuangou_gift_item_info_tos& request) {
        const auto gift = std::ranges::find(GIFTS, request.gift_id(), &SaleGift::id);
        // An unknown gift gets no answer at all, unlike in buy, which replies with an error code.
        if (gift == GIFTS.end()) return;
        moxproto::m_cross_tuangou_gift_item_info_toc reply;
        fill(*reply.mutable_gift(), *gift);
        player.send(reply);
    }

    // The tests run from the gift itself through membership and free places to vouchers and bag
    // room, and the first that fails sets the code. Adding the item is the last test and already
    // the first change, so nothing before it may alter state.
    void buy(Player& player, const moxproto::m_cross_tuangou_gift_buy_tos& request) {
        moxproto::m_cross_tuangou_gift_buy_toc reply;
        const auto gift = std::ranges::find(GIFTS, request.gift_id(), &SaleGift::id);
        auto& buyers = buyers_[request.gift_id()];
        const bool joined = std::ranges::find(buyers, player.id, &moxproto::p_tuangou_buyer::role_id) != buyers.end();
        if (gift == GIFTS.end()) {
            reply.set_err_code(ERR_ACTIVITY_NOT_OPEN);
        } else if (joined || std::ssize(buyers) >= gift->heads) {
            reply.set_err_code(ERR_TIMES_NOT_ENOUGH);
        } else if (Bag::count(player, ItemId::GROUP_BUY_VOUCHER) < gift->vouchers) {
            reply.set_err_code(ERR_MATERIAL_NOT_ENOUGH);
        } else if (!domain<Bag>().add(player, {gift->item})) {
            // Before the vouchers go: a bag without room for the gift keeps them, and the place in the group stays
            // open.
            reply.set_err_code(ERR_BAG_POS_NOT_ENOUGH);
        } else {
            // From here on nothing can refuse: the item is in the bag, the vouchers were counted
            // above, and the player takes the place in the group.
            domain<Bag>().remove(player, ItemId::GROUP_BUY_VOUCHER, gift->vouchers);
            auto& buyer = buyers.emplace_back();
            buyer.set_role_id(player.id);
            buyer.set_server_name("S1");
            buyer.set_role_name(player.name);
        }
        player.send(reply);
        // After a success the buyer also gets the gift's new record, from which the client draws
        // the head count and the joined badge. It goes to this player alone; others see the change
        // when they ask.
        if (reply.err_code() == 0) notifyGift(player, gift->id);
    }

    void notifyGift(Player& player, int64_t id) {
        moxproto::m_cross_tuangou_gift_item_info_tos request;
        request.set_gift_id(id);
        sendGift(player, request);
    }

    // Returns a reference to the weekly counter, so claimSpending can hand it to giveOnce to be
    // marked. Each limit has its own key, such as groupBuy.spend.500.
    static int64_t& spendFetched(Player& player, int64_t limit) {
        return player.weekly("groupBuy.spend." + text::number(limit));
    }
    // A count and not a flag, as a row can be claimed several times: for the price 30 it runs from
    // 0 to 3.
    static int64_t& payFetched(Player& player, int64_t price) {
        return player.weekly("groupBuy.pay." + text::number(price));
    }
    // A plain value, unlike its neighbours: the spending total belongs to Payments and is only
    // read here.
    static int64_t spent(Player& player) { return player.weekly(Payments::SPENT_GOLD_THIS_WEEK); }
    static int64_t& rechargedThisWeek(Player& player) { return player.weekly("groupBuy.recharged"); }
    /// The week's recharge grows by what the recharges since the last news paid in.
    static void countRecharge(Player& player) {
        rechargedThisWeek(player) += Payments::paidSinceHeard(player, Payments::RECHARGED_MONEY, "groupBuy");
    }
    /// Each whole row's price of the yuan recharged this week counts once.
    static int64_t payments(Player& player, const PayRow& row) { return rechargedThisWeek(player) / row.price; }

    void sendSpending(Player& player, const moxproto::m_cross_tuangou_xiaofei_info_tos&) {
        moxproto::m_cross_tuangou_xiaofei_info_toc reply;
        reply.set_xiaofei_num(spent(player));
        for (const auto& row : SPEND_ROWS) {
            auto& record = *reply.add_list();
            record.set_num_limit(row.limit);
            // The claim is tested first, or a claimed row would go back to 1 while the spending
            // still reaches its limit. With 600 spent and nothing claimed, the row of 500 gives 1
            // and the row of 2000 gives 0.
            record.set_state(spendFetched(player, row.limit) > 0 ? 2 : spent(player) >= row.limit ? 1 : 0);
            record.set_desc(fmt::format("活动期间累计消费{}钻石", row.limit));
            addRewardItems(*record.mutable_reward_list(), {row.item});
        }
        player.send(reply);
    }

    void claimSpending(Player& player, const moxproto::m_cross_tuangou_xiaofei_fetch_tos& request) {
        moxproto::m_cross_tuangou_xiaofei_fetch_toc reply;
        const auto row = std::ranges::find(SPEND_ROWS, request.num_limit(), &SpendRow::limit);
        // An unknown limit and too little spending give the same code. Testing the row first also
        // keeps end() from being dereferenced.
        if (row == SPEND_ROWS.end() || spent(player) < row->limit) {
            reply.set_err_code(ERR_ACTIVITY_NOT_OPEN);
        } else {
            reply.set_err_code(domain<Bag>().giveOnce(player, spendFetched(player, row->limit), {row->item}));
        }
        player.send(reply);
        // The rows go out after a refusal as well, so the client ends with the server's state
        // either way.
        sendSpending(player, {});
    }

    void sendRecharges(Player& player, const moxproto::m_cross_tuangou_recharge_fangsong_info_tos&) {
        moxproto::m_cross_tuangou_recharge_fangsong_info_toc reply;
        for (const auto& row : PAY_ROWS) {
            auto& record = *reply.add_list();
            record.set_price(row.price);
            // Each row divides the same weekly sum, so one recharge counts for several rows. 130
            // yuan make 4 payments of 30, capped to 3, one of 100 and none of 500.
            record.set_num_pay(std::min(payments(player, row), row.limit));
            record.set_num_fetch(payFetched(player, row.price));
            record.set_num_limit(row.limit);
            record.set_desc(fmt::format("活动期间每充值{}元", row.price));
            addRewardItems(*record.mutable_reward_list(), {row.item});
        }
        player.send(reply);
    }

    // Claims are measured against the payments capped by the limit. With 60 yuan paid, the row of
    // 30 allows two claims and refuses the third until another 30 come in.
    void claimRecharge(Player& player, const moxproto::m_cross_tuangou_recharge_fangsong_fetch_tos& request) {
        moxproto::m_cross_tuangou_recharge_fangsong_fetch_toc reply;
        const auto row = std::ranges::find(PAY_ROWS, request.price(), &PayRow::price);
        if (row == PAY_ROWS.end()) {
            reply.set_err_code(ERR_ACTIVITY_NOT_OPEN);
        } else if (payFetched(player, row->price) >= std::min(payments(player, *row), row->limit)) {
            reply.set_err_code(ERR_TIMES_NOT_ENOUGH);
        } else if (!domain<Bag>().add(player, {row->item})) {
            reply.set_err_code(ERR_BAG_POS_NOT_ENOUGH);
        } else {
            // Counted only once the items are in the bag, so a full bag leaves the claim open for
            // later.
            ++payFetched(player, row->price);
        }
        player.send(reply);
        sendRecharges(player, {});
    }

    /// The groups are shared by every role of the server, by gift.
    std::map<int64_t, std::vector<moxproto::p_tuangou_buyer>> buyers_;
};

}  // namespace

// The class sits in an unnamed namespace and cannot be named from other sources, so it is
// registered here.
DEVSERVER_DOMAIN(CrossGroupBuys);

}  // namespace devserver
