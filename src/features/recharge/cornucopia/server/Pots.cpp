/*
 * Answers the cornucopia's requests on the local server. sendInfo() builds the whole state from
 * the pot table and the player's counters, while buy() and fetch() either refuse with a code or
 * reply with the ids alone, leaving the client to update its own copy. The domain keeps two kinds
 * of counter, the day a pot was bought and whether one of its days was claimed, and dayState()
 * derives a day's status from them and today's date.
 */
#include <algorithm>
#include <vector>

#include "base/Text.h"
#include "config/codes/ClaimStatus.h"
#include "config/codes/PotBuyStatus.h"
#include "config/codes/RoleConstants.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Payments.h"
#include "devserver/domains/Roles.h"
#include "features/recharge/server/RewardItems.h"
#include "proto/pot.pb.h"
#include "tables/cfg_pot.h"

namespace devserver {
namespace {

using PotsRow = gameconfig::cfg_potRow;

/// The event runs a week from the opening on the local server.
constexpr int64_t POTS_EVENT_DAYS = 7;

/// The cornucopia on the local server: a pot of each number that the table names, buyable once the diamonds
/// recharged in all reach it; a bought pot releases a day of rewards each day from the day it was bought.
class Pots : public Domain {
    void init() override {
        on(&Pots::sendInfo);
        on(&Pots::buy);
        on(&Pots::fetch);
        // A recharge can make a pot buyable and a new day can release rewards, so either sends the
        // info again unasked.
        againOn({News::Recharge, News::Day}, &Pots::sendInfo);
    }

    void onEnterGame(Player& player) override { sendInfo(player, {}); }

    /// The first row of each pot number.
    static std::vector<PotsRow> pots() {
        // Several table rows may share a pot number. The first one wins, and as the ids are then
        // unique, sorting by them gives one definite order.
        std::vector<PotsRow> rows;
        for (const auto& row : gameconfig::cfg_pot())
            if (std::ranges::find(rows, row.id(), &PotsRow::id) == rows.end()) rows.push_back(row);
        std::ranges::sort(rows, {}, &PotsRow::id);
        return rows;
    }

    // Holds the calendar day of the purchase, with 0 for a pot not bought. It returns a reference
    // so that buy() can write through it.
    static int64_t& boughtOn(Player& player, int64_t id) { return player.counters["pot.bought." + text::number(id)]; }
    static int64_t& claimed(Player& player, int64_t id, int64_t day) {
        return player.counters["pot.claimed." + text::number(id) + "." + text::number(day)];
    }

    // The day of purchase counts as day 1: a pot bought on day 100 gives 102 - 100 + 1 = 3 on day
    // 102, so days 1 to 3 are claimable and day 4 is unmet. A claim is tested first, since a
    // claimed day would also pass the date test.
    int dayState(Player& player, const PotsRow& row, int64_t day) const {
        const int64_t bought = boughtOn(player, row.id());
        if (claimed(player, row.id(), day) > 0) return CLAIM_CLAIMED;
        return bought > 0 && server().calendar().today() - bought + 1 >= day ? CLAIM_CLAIMABLE : CLAIM_UNMET;
    }

    void sendInfo(Player& player, const moxproto::m_pot_info_tos&) {
        moxproto::m_pot_info_toc info;
        const int64_t opened = server().calendar().openedTime();
        info.set_start_time(opened);
        info.set_end_time(Calendar::lastSecondOf(opened, POTS_EVENT_DAYS));
        const int64_t paid = player.counters[Payments::RECHARGED_GOLD];
        info.set_pay_gold(paid);
        for (const auto& row : pots()) {
            auto& pot = *info.add_pot_list();
            pot.set_id(row.id());
            pot.set_price(row.price());
            pot.set_max_pay_gold(row.pay_gold());
            // The purchase is tested first, so a bought pot keeps that status whatever the
            // recharged total is.
            pot.set_buy_status(boughtOn(player, row.id()) > 0 ? POT_BOUGHT
                               : paid >= row.pay_gold()       ? POT_BUYABLE
                                                              : POT_NOT_REACHED);
            for (int64_t day = 1; day <= PotsRow::rewardsColumns; ++day) {
                auto& entry = *pot.add_day_list();
                entry.set_day(day);
                entry.set_fetch_status(dayState(player, row, day));
                addRewardItems(*entry.mutable_rewards(), row.rewards(day));
            }
        }
        player.send(info);
    }

    void buy(Player& player, const moxproto::m_pot_buy_tos& request) {
        using Reply = moxproto::m_pot_buy_toc;
        // The rows need a name of their own, because the iterator found below points into them
        // until the reply is built.
        const auto rows = pots();
        const auto row = std::ranges::find(rows, request.id(), &PotsRow::id);
        if (row == rows.end()) return refuse<Reply>(player, ERR_ACTIVITY_NOT_OPEN);
        if (boughtOn(player, row->id()) > 0) return refuse<Reply>(player, ERR_ALREADY_FETCHED);
        if (player.counters[Payments::RECHARGED_GOLD] < row->pay_gold())
            return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
        // Payment comes after the other checks and before the purchase is recorded, so a role that
        // cannot pay gets the code and the pot stays unbought. The recharged total is only a
        // threshold; the price is a separate charge in gold.
        if (const int code = domain<Roles>().pay(player, MONEY_TYPE_GOLD, row->price()))
            return refuse<Reply>(player, code);
        boughtOn(player, row->id()) = server().calendar().today();
        Reply reply;
        reply.set_id(row->id());
        player.send(reply);
    }

    void fetch(Player& player, const moxproto::m_pot_fetch_tos& request) {
        using Reply = moxproto::m_pot_fetch_toc;
        const auto rows = pots();
        const auto row = std::ranges::find(rows, request.id(), &PotsRow::id);
        // The day's range is checked before it selects a rewards column or becomes part of a
        // counter's name.
        if (row == rows.end() || request.day() < 1 || request.day() > PotsRow::rewardsColumns)
            return refuse<Reply>(player, ERR_ACTIVITY_NOT_OPEN);
        // Hands over the claim counter itself, by reference, together with whether the day is
        // claimable now. A non-zero code is passed on as the refusal, and no success reply
        // follows.
        if (const int code =
                domain<Bag>().giveOnce(player, claimed(player, row->id(), request.day()), row->rewards(request.day()),
                                       dayState(player, *row, request.day()) == CLAIM_CLAIMABLE))
            return refuse<Reply>(player, code);
        Reply reply;
        reply.set_id(row->id());
        reply.set_day(request.day());
        player.send(reply);
    }
};

}  // namespace

DEVSERVER_DOMAIN(Pots);

}  // namespace devserver
