/*
 * Answers the info and claim requests of two recharge gifts and remembers what was paid and
 * claimed. The amount is Payments' daily counter, read anew for each request; a recharge also
 * leaves a mark for the week, which outlives that counter. Info and fetch methods use the same
 * counters and the same conditions, so a row shown as claimable can also be claimed. The weekly
 * counters go through RoundClaims and the daily ones through player.daily, and this alone decides
 * when a gift waits again.
 */
#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "devserver/core/ErrorCodes.h"
#include "devserver/core/RoundClaims.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Payments.h"
#include "proto/regression.pb.h"

namespace devserver {
namespace {

// The length of the rounds in which the first gift is counted. It has to equal the week of the
// event's other gifts, or this gift would wait again on another day than they do.
constexpr int64_t REGRESSION_PAY_DAYS = 7;
constexpr int32_t FIRST_PAY_ROW = 1;

/// A row of the daily cumulative recharge: today's diamonds that reach it, its rewards and the extra rewards of a
/// returning player, which every role that the event is shown to is.
struct TotalPayRow {
    // Is the number a claim names, the row's place in the list and a part of its claim's key, so
    // two rows must not share one.
    int32_t type;
    // The least recharge that reaches the row; the amount itself is enough.
    int64_t gold;
    std::vector<config::Item> rewards;
    std::vector<config::Item> extra;
};

// Built at the first call and shared by all later ones. The reference matters to totalPayFetch,
// which compares an iterator with the end of a second call's list.
const std::vector<TotalPayRow>& totalPayRows() {
    static const std::vector<TotalPayRow> rows{
        {1, 30000, {{22700101, 3, true}}, {{22700102, 1, true}}},
        {2, 100000, {{40500001, 10, true}}, {{21000111, 3000, true}}},
    };
    return rows;
}

const std::vector<config::Item>& firstPayRewards() {
    static const std::vector<config::Item> items{{22700101, 10, true}, {21000212, 5, true}};
    return items;
}

// Appends to the list, so it expects one that is still empty, as in a new reply.
void addItems(google::protobuf::RepeatedPtrField<moxproto::p_regression_item>& list,
              const std::vector<config::Item>& items) {
    for (const auto& item : items) {
        auto& entry = *list.Add();
        entry.set_type_id(item.typeid_);
        entry.set_num(item.num);
        entry.set_is_bind(item.bind ? 1 : 0);
    }
}

}  // namespace

/// The returning player's recharge gifts: the first recharge gift ("首充送礼"), reached by any recharge of the event's
/// week and claimed once that week, and the daily cumulative recharge ("每日累充"), whose rows today's recharge
/// reaches and which are claimed once a day. Both tell today's recharge.
class RegressionPays : public Domain {
    void init() override {
        on(&RegressionPays::firstPayInfo);
        on(&RegressionPays::firstPayFetch);
        on(&RegressionPays::totalPayInfo);
        on(&RegressionPays::totalPayFetch);
        onNews({News::Recharge}, [this](Player& player) {
            // Keeps the fact of a recharge beyond the day: the daily counter is 0 again tomorrow,
            // this mark lasts for the week. Setting it twice does no harm.
            if (player.daily(Payments::RECHARGED_GOLD) > 0) paidThisWeek(player) = 1;
        });
    }

    RoundClaims week() const { return {server().calendar(), "regression.pay", REGRESSION_PAY_DAYS}; }
    // Returns the counter itself, not a copy, so that the news handler can assign to it.
    int64_t& paidThisWeek(Player& player) const { return week().count(player, "paid"); }
    // Either sign is enough. After 30 yuan on day 3 today's counter is 150000; on day 4 it is 0
    // and the week's mark alone keeps the gift reached. In the next week both are 0 until a new
    // recharge.
    bool hasPaid(Player& player) const { return paidThisWeek(player) > 0 || today(player) > 0; }
    int64_t& firstPayClaimed(Player& player) const { return week().count(player, "firstpay.claimed"); }
    // A daily counter for each row, with keys such as "regression.totalpay.1". The claims lapse
    // with the day, in step with the recharge they are measured by.
    static int64_t& totalPayClaimed(Player& player, int32_t type) {
        return player.daily(fmt::format("regression.totalpay.{}", type));
    }
    static int64_t today(Player& player) { return player.daily(Payments::RECHARGED_GOLD); }

    void firstPayInfo(Player& player, const moxproto::m_regression_first_pay_info_tos&) {
        moxproto::m_regression_first_pay_info_toc reply;
        reply.set_today_pay(today(player));
        auto& row = *reply.add_list();
        row.set_type(FIRST_PAY_ROW);
        row.set_sort_id(FIRST_PAY_ROW);
        row.set_desc("回归后首次充值任意金额");
        // A claim made reads 2, otherwise the state is 1 with a recharge this week and 0 without.
        row.set_state(RoundClaims::status(firstPayClaimed(player), hasPaid(player)));
        addItems(*row.mutable_list(), firstPayRewards());
        player.send(reply);
    }

    void firstPayFetch(Player& player, const moxproto::m_regression_first_pay_fetch_tos& request) {
        moxproto::m_regression_first_pay_fetch_toc reply;
        reply.set_type(request.type());
        // A type other than the one row is refused before the bag is touched. For that row
        // giveOnce gets the claim's counter and the condition together, and a repeated claim is
        // answered with ERR_ALREADY_FETCHED.
        reply.set_err_code(
            request.type() != FIRST_PAY_ROW
                ? ERR_CONDITION_NOT_MET
                : domain<Bag>().giveOnce(player, firstPayClaimed(player), firstPayRewards(), hasPaid(player)));
        player.send(reply);
    }

    void totalPayInfo(Player& player, const moxproto::m_regression_total_pay_info_tos&) {
        moxproto::m_regression_total_pay_info_toc reply;
        reply.set_today_pay(today(player));
        for (const TotalPayRow& row : totalPayRows()) {
            auto& line = *reply.add_list();
            line.set_type(row.type);
            line.set_sort_id(row.type);
            line.set_desc(fmt::format("今日累计充值{}钻石", row.gold));
            // With 30000 diamonds today row 1 is reached and row 2, at 100000, is not. Since the
            // total only is compared, 100000 reach both.
            line.set_state(RoundClaims::status(totalPayClaimed(player, row.type), today(player) >= row.gold));
            // The two reward lists go into separate fields because the client's tab shows the
            // extra ones in a strip of their own.
            addItems(*line.mutable_list1(), row.rewards);
            addItems(*line.mutable_list2(), row.extra);
        }
        player.send(reply);
    }

    void totalPayFetch(Player& player, const moxproto::m_regression_total_pay_fetch_tos& request) {
        const auto row = std::ranges::find(totalPayRows(), request.type(), &TotalPayRow::type);
        moxproto::m_regression_total_pay_fetch_toc reply;
        reply.set_type(request.type());
        // A type that the table lacks, such as 3, gets the same code as a row not reached.
        if (row == totalPayRows().end()) {
            reply.set_err_code(ERR_CONDITION_NOT_MET);
        } else {
            // Copied, because the table is shared and constant. Ordinary and extra rewards are
            // joined into one list so that a single claim gives both.
            std::vector<config::Item> items = row->rewards;
            items.insert(items.end(), row->extra.begin(), row->extra.end());
            reply.set_err_code(
                domain<Bag>().giveOnce(player, totalPayClaimed(player, row->type), items, today(player) >= row->gold));
        }
        player.send(reply);
    }
};
DEVSERVER_DOMAIN(RegressionPays);

}  // namespace devserver
