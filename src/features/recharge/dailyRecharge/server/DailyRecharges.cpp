/*
 * Plays the server's side of the recharge events for local runs, answering each request from the
 * player's counters. The marks have three lifetimes: plain counters for the give-away, daily ones
 * for today's gifts, and ones that belong to a round for the single payments. A recharge is first
 * split off from the running total by notePayment, after which the info messages are sent again; a
 * new day sends them again too. Claims pass through the bag's giveOnce, which takes the mark, the
 * items and whether the gift has been reached.
 */
#include <algorithm>
#include <vector>

#include "base/Text.h"
#include "config/codes/ClaimStatus.h"
#include "devserver/core/RoundClaims.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Payments.h"
#include "features/recharge/server/RewardItems.h"
#include "proto/activity_recharge.pb.h"
#include "proto/recharge_fangsong.pb.h"
#include "proto/single_pay.pb.h"
#include "proto/today_recharge.pb.h"
#include "tables/everyRecharge.h"

namespace devserver {
namespace {

/// A gift of the give-away or of the single payments on the local server.
struct Gift {
    int64_t id;
    int64_t amount;  ///< diamonds for the give-away, yuan for a single payment
    // Sent as the libao of the give-away; the single payments do not send it.
    const char* name;
    std::vector<config::Item> items;
};

// The amounts are running totals and not steps: 150000 diamonds in all reach the first two gifts,
// and claiming one uses none of them up.
const std::vector<Gift> FANGSONG{
    {1, 30000, "累计充值礼包1", {{22700101, 2, true}, {22700102, 1, true}}},
    {2, 150000, "累计充值礼包2", {{22700101, 5, true}, {22700102, 3, true}}},
    {3, 490000, "累计充值礼包3", {{22700101, 10, true}, {22700108, 1, true}}},
};
/// The single payments run in rounds of three days from the opening; each round reaches and claims its gifts anew.
constexpr int64_t SINGLE_PAY_DAYS = 3;
// One payment reaches each entry up to its size, so 30 yuan reach both the first and the second.
const std::vector<Gift> SINGLE_PAYS{
    {1, 6, "", {{22700101, 2, true}}},
    {2, 30, "", {{22700101, 5, true}, {22700102, 2, true}}},
    {3, 98, "", {{22700108, 1, true}, {22700102, 5, true}}},
};

/// Today's recharge gifts, the give-away, the single payments and the record of today's recharge on the local server.
/// Today's gifts are those of the weekday; the give-away counts the diamonds recharged in all; a single payment is one
/// recharge command of at least the entry's yuan, once a round of the event.
class DailyRecharges : public Domain {
    void init() override {
        on(&DailyRecharges::sendToday);
        on(&DailyRecharges::claimToday);
        on(&DailyRecharges::sendActivity);
        on(&DailyRecharges::sendFangSong);
        on(&DailyRecharges::claimFangSong);
        on(&DailyRecharges::sendSingle);
        on(&DailyRecharges::claimSingle);
        // sendSingle reads the marks that notePayment writes, so the payment has to be noted
        // before the lists go out again.
        onNews({News::Recharge}, [this](Player& player) { notePayment(player); });
        // These handlers read nothing from their request, which lets them run again without one.
        // The day matters as well, because it changes the daily counts, the weekday's gifts and
        // possibly the round.
        againOn({News::Recharge, News::Day}, &DailyRecharges::sendToday, &DailyRecharges::sendActivity,
                &DailyRecharges::sendFangSong, &DailyRecharges::sendSingle);
    }

    // The part of the money total already split into payments. It is kept outside the rounds
    // because the total it is compared with does not start anew with them.
    static int64_t& paidSeen(Player& player) { return player.counters["singlepay.seen"]; }
    // Built from the calendar at each call, so the marks below belong to the round that is running
    // now.
    RoundClaims singlePays() const { return {server().calendar(), "singlepay", SINGLE_PAY_DAYS}; }
    int64_t& reached(Player& player, int64_t id) const {
        return singlePays().count(player, "reached." + text::number(id));
    }
    int64_t& singleClaimed(Player& player, int64_t id) const {
        return singlePays().count(player, "claimed." + text::number(id));
    }
    static int64_t& fangSongClaimed(Player& player, int64_t id) {
        return player.counters["fangsong.claimed." + text::number(id)];
    }
    // Keyed by the amount, as the claim request names a gift by it; the amounts of one weekday
    // must therefore differ, or two gifts would share a mark.
    static int64_t& todayClaimed(Player& player, int64_t payNum) {
        return player.daily("todayRecharge.claimed." + text::number(payNum));
    }

    // The news brings no amount here, so the payment is the growth of the total since the last
    // one. After 30 and then 70 yuan the total is 100, but the second payment counts as 70: it
    // reaches the entries of 6 and 30 and not that of 98.
    void notePayment(Player& player) const {
        const int64_t total = player.counters[Payments::RECHARGED_MONEY];
        const int64_t payment = total - paidSeen(player);
        // Stored even if no gift is reached; otherwise the next payment would include this one.
        paidSeen(player) = total;
        for (const auto& gift : SINGLE_PAYS)
            if (payment >= gift.amount) reached(player, gift.id) = 1;
    }

    std::vector<gameconfig::everyRechargeRow> todaysRows() const {
        std::vector<gameconfig::everyRechargeRow> rows;
        for (const auto& row : gameconfig::everyRecharge())
            if (row.agent() == "default" && row.openday() == 1 && row.week() == server().calendar().weekday())
                rows.push_back(row);
        // The client gets the gifts in this order, from the smallest amount up.
        std::ranges::sort(rows, {}, &gameconfig::everyRechargeRow::recharge);
        return rows;
    }

    static std::vector<config::Item> itemsOf(const gameconfig::everyRechargeRow& row) {
        std::vector<config::Item> items;
        // Reward columns count from 1, and an empty one is skipped without ending the search.
        for (int n = 1; n <= gameconfig::everyRechargeRow::rewardColumns; ++n)
            if (row.reward(n) > 0) items.push_back({row.reward(n), row.num(n), true});
        return items;
    }

    moxproto::m_today_recharge_act_info_toc todayInfo(Player& player) const {
        moxproto::m_today_recharge_act_info_toc info;
        const int64_t paid = player.daily(Payments::RECHARGED_GOLD);
        info.set_pay_num(paid);
        for (const auto& row : todaysRows()) {
            auto& gift = *info.add_today_recharge();
            gift.set_pay_num(row.recharge());
            // The claimed mark is tested first, because the amount paid still reaches the gift
            // after the claim. With 500 paid, an unclaimed gift of 300 is claimable and one of
            // 1000 is unmet.
            gift.set_state(todayClaimed(player, row.recharge()) > 0 ? CLAIM_CLAIMED
                           : paid >= row.recharge()                 ? CLAIM_CLAIMABLE
                                                                    : CLAIM_UNMET);
            addRewardItems(*gift.mutable_item_list(), itemsOf(row));
        }
        return info;
    }

    void sendToday(Player& player, const moxproto::m_today_recharge_act_info_tos&) { player.send(todayInfo(player)); }

    void claimToday(Player& player, const moxproto::m_today_recharge_get_gift_tos& request) {
        const auto rows = todaysRows();
        const auto row = std::ranges::find(rows, request.gift_pay_num(), &gameconfig::everyRechargeRow::recharge);
        // The test for a missing row comes first, as the rest reads the row. A result other than 0
        // from giveOnce means that nothing was granted; the answer is then the current list
        // instead of an error code.
        if (row == rows.end() || domain<Bag>().giveOnce(player, todayClaimed(player, row->recharge()), itemsOf(*row),
                                                        player.daily(Payments::RECHARGED_GOLD) >= row->recharge()) != 0)
            return player.send(todayInfo(player));
        moxproto::m_today_recharge_get_gift_toc reply;
        reply.set_gift_pay_num(row->recharge());
        player.send(reply);
    }

    void sendActivity(Player& player, const moxproto::m_activity_recharge_info_tos&) {
        moxproto::m_activity_recharge_info_toc info;
        info.set_daily_pay(player.daily(Payments::RECHARGED_GOLD));
        player.send(info);
    }

    // A template because the info and the claim reply are separate message types with the same
    // fields.
    template <class Reply>
    static void fillFangSong(Player& player, Reply& reply) {
        const int64_t recharged = player.counters[Payments::RECHARGED_GOLD];
        reply.set_recharge_gold(recharged);
        for (const auto& gift : FANGSONG) {
            auto& entry = *reply.add_list();
            entry.set_id(gift.id);
            entry.set_need_gold(gift.amount);
            entry.set_libao(gift.name);
            // The %d is left in the text for the client, which puts need_gold there.
            entry.set_depict("累计充值<font color='#ffd200'>%d</font>钻石");
            entry.set_state(fangSongClaimed(player, gift.id) > 0 ? CLAIM_CLAIMED
                            : recharged >= gift.amount           ? CLAIM_CLAIMABLE
                                                                 : CLAIM_UNMET);
            addRewardItems(*entry.mutable_items(), gift.items);
        }
    }

    moxproto::m_recharge_fangsong_info_toc fangSongInfo(Player& player) const {
        moxproto::m_recharge_fangsong_info_toc info;
        fillFangSong(player, info);
        return info;
    }

    void sendFangSong(Player& player, const moxproto::m_recharge_fangsong_info_tos&) {
        player.send(fangSongInfo(player));
    }

    void claimFangSong(Player& player, const moxproto::m_recharge_fangsong_fetch_tos& request) {
        using Reply = moxproto::m_recharge_fangsong_fetch_toc;
        const auto gift = std::ranges::find(FANGSONG, request.id(), &Gift::id);
        if (gift == FANGSONG.end()) return refuse<Reply>(player, ERR_ACTIVITY_NOT_OPEN);
        // Unlike today's gifts, a claim that fails is answered with its code.
        if (const int code = domain<Bag>().giveOnce(player, fangSongClaimed(player, gift->id), gift->items,
                                                    player.counters[Payments::RECHARGED_GOLD] >= gift->amount))
            return refuse<Reply>(player, code);
        Reply reply;
        // Filled after giveOnce, so that the reply already shows the gift as claimed.
        fillFangSong(player, reply);
        player.send(reply);
        player.send(fangSongInfo(player));
    }

    void sendSingle(Player& player, const moxproto::m_single_pay_info_tos&) {
        moxproto::m_single_pay_info_toc info;
        info.set_title("1");
        info.set_desc("活动期间<font color='#18d757'>单笔充值</font>达到指定金额即可领取对应奖励，每档限领一次。");
        // The end is the round's last second; the next round starts one second later.
        const Calendar::Cycle round = singlePays().round();
        info.set_start_time(round.start);
        info.set_end_time(round.end);
        // Picture name and two offsets, in the three parts that the client's panel expects.
        info.set_show("decoration#0#0");
        for (const auto& gift : SINGLE_PAYS) {
            auto& entry = *info.add_list();
            entry.set_id(gift.id);
            entry.set_money(gift.amount);
            entry.set_status(RoundClaims::status(singleClaimed(player, gift.id), reached(player, gift.id) > 0));
            addRewardItems(*entry.mutable_items(), gift.items);
        }
        player.send(info);
    }

    void claimSingle(Player& player, const moxproto::m_single_pay_fetch_tos& request) {
        const auto gift = std::ranges::find(SINGLE_PAYS, request.id(), &Gift::id);
        // Both an unknown id and a nonzero code from giveOnce send the list again.
        if (gift == SINGLE_PAYS.end() ||
            domain<Bag>().giveOnce(player, singleClaimed(player, gift->id), gift->items, reached(player, gift->id) > 0))
            return sendSingle(player, {});
        moxproto::m_single_pay_fetch_toc reply;
        reply.set_id(gift->id);
        player.send(reply);
    }
};

}  // namespace

DEVSERVER_DOMAIN(DailyRecharges);

}  // namespace devserver
