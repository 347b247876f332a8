#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "devserver/core/ErrorCodes.h"
#include "devserver/core/RoundClaims.h"
#include "devserver/core/Scripts.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Payments.h"
#include "proto/bf.pb.h"

namespace devserver {
namespace {

constexpr int32_t PER_DAY_RECHARGE = 9;
constexpr int32_t KEEP_PAYS = 12;
constexpr int64_t BAIFU_EVENT_DAYS = 7;
/// What a day's recharge must reach to count for the continuous recharge, in diamonds.
constexpr int64_t KEEP_PAY_TARGET = 1000;

struct Row {
    int64_t id;
    int64_t need;  ///< today's diamonds for a tier, days in a row for the continuous recharge
    std::vector<config::Item> rewards;
};

const std::vector<Row>& tiers() {
    static const std::vector<Row> rows{
        {1, 30000, {{22700101, 2, true}, {21100001, 1, true}}},
        {2, 150000, {{22700101, 4, true}, {21100001, 2, true}}},
        {3, 340000, {{22700101, 6, true}, {21100001, 3, true}}},
        {4, 990000, {{22700101, 8, true}, {21100001, 4, true}}},
    };
    return rows;
}

const std::vector<Row>& keepPayDays() {
    static const std::vector<Row> rows = [] {
        std::vector<Row> days;
        for (int64_t day = 1; day <= 5; ++day) days.push_back({day, day, {{22700102, day, true}, {32700001, 1, true}}});
        return days;
    }();
    return rows;
}

}  // namespace

/// The hundred-server event's two recharge tabs on the local server. The recharge tiers ("累计充值") are reached by
/// today's recharge and claimed once a day. The continuous recharge counts the days in a row of the event's week on
/// which the day's recharge reached its target; a row of N days is reached once the count has been N this week, and
/// is claimed once that week. The other menus are the script's.
class BaiFuRecharges : public Domain {
    void init() override {
        on(&BaiFuRecharges::info);
        on(&BaiFuRecharges::fetch);
        server().changed.connect(*this, [this](Player& player, const std::string& subject) {
            if (subject == "recharge") countDay(player);
        });
    }

    RoundClaims week() const { return {server().calendar(), "baifu.keeppay", BAIFU_EVENT_DAYS}; }
    static int64_t today(Player& player) { return player.daily(Payments::RECHARGED_GOLD); }
    static int64_t& tierClaimed(Player& player, int64_t id) { return player.daily(fmt::format("baifu.tier.{}", id)); }
    int64_t& dayClaimed(Player& player, int64_t day) const {
        return week().count(player, fmt::format("claimed.{}", day));
    }
    int64_t& lastDay(Player& player) const { return week().count(player, "last"); }
    int64_t& streak(Player& player) const { return week().count(player, "streak"); }
    int64_t& best(Player& player) const { return week().count(player, "best"); }

    /// Today counts once its recharge reaches the target, carrying on yesterday's streak or starting one.
    void countDay(Player& player) const {
        const int64_t day = server().calendar().today();
        if (today(player) < KEEP_PAY_TARGET || lastDay(player) == day) return;
        streak(player) = lastDay(player) == day - 1 ? streak(player) + 1 : 1;
        lastDay(player) = day;
        best(player) = std::max(best(player), streak(player));
    }
    /// The days in a row up to today, or up to yesterday while today has not reached the target yet.
    int64_t daysInARow(Player& player) const {
        return lastDay(player) >= server().calendar().today() - 1 ? streak(player) : 0;
    }

    static void addRow(moxproto::m_bf_info_toc& reply, const Row& row, int64_t shownNeed, ClaimStatus status) {
        reply.add_ids(row.id);
        reply.add_status(status);
        auto& client = *reply.add_bf_client();
        client.set_typeid_(shownNeed);
        for (const auto& item : row.rewards) {
            auto& reward = *client.add_bf_reward();
            reward.set_key(static_cast<int32_t>(item.typeid_));
            reward.set_val(item.num);
            reward.set_val2(item.bind ? 1 : 0);
        }
    }

    void info(Player& player, const moxproto::m_bf_info_tos& request) {
        if (request.type() != PER_DAY_RECHARGE && request.type() != KEEP_PAYS)
            return static_cast<void>(server().scripts().answer(player, request));
        moxproto::m_bf_info_toc reply;
        reply.set_type(request.type());
        reply.set_pay_total(today(player));
        if (request.type() == PER_DAY_RECHARGE) {
            for (const Row& row : tiers())
                addRow(reply, row, row.need,
                       RoundClaims::status(tierClaimed(player, row.id), today(player) >= row.need));
        } else {
            reply.add_params(daysInARow(player));
            reply.add_params(KEEP_PAY_TARGET);
            for (const Row& row : keepPayDays())
                addRow(reply, row, row.id, RoundClaims::status(dayClaimed(player, row.id), best(player) >= row.need));
        }
        player.send(reply);
    }

    void fetch(Player& player, const moxproto::m_bf_fetch_tos& request) {
        if (request.type() != PER_DAY_RECHARGE && request.type() != KEEP_PAYS)
            return static_cast<void>(server().scripts().answer(player, request));
        const bool tier = request.type() == PER_DAY_RECHARGE;
        const auto& rows = tier ? tiers() : keepPayDays();
        const auto row = std::ranges::find(rows, request.id(), &Row::id);
        moxproto::m_bf_fetch_toc reply;
        if (row == rows.end())
            reply.set_err_code(ERR_CONDITION_NOT_MET);
        else if (tier)
            reply.set_err_code(
                domain<Bag>().giveOnce(player, tierClaimed(player, row->id), row->rewards, today(player) >= row->need));
        else
            reply.set_err_code(
                domain<Bag>().giveOnce(player, dayClaimed(player, row->id), row->rewards, best(player) >= row->need));
        player.send(reply);
        moxproto::m_bf_info_tos again;
        again.set_type(request.type());
        info(player, again);
    }
};
DEVSERVER_DOMAIN(BaiFuRecharges);

}  // namespace devserver
