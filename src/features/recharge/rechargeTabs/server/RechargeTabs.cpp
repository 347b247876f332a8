#include <optional>

#include "base/Text.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Payments.h"
#include "proto/recharge_tabs.pb.h"
#include "tables/cfg_tiantianfanli_pay.h"
#include "tables/cfg_tiantianfanli_rewards.h"

namespace devserver {
namespace {

constexpr const char* REBATE_AGENT = "default";

}  // namespace

/// The month card's term, the funds, the daily rebate and the lifetime recharge, as the recharge panel's tabs report
/// them. Of their rewards this server keeps the daily rebate's: once the role's lifetime recharge has reached a tier
/// (`cfg_tiantianfanli_pay`), that day is the tier's first, and each day's gift (`cfg_tiantianfanli_rewards`) waits
/// until midnight. It sells no fund and keeps no reward of the card or of the lifetime recharge, so none of those
/// waits. The tabs that fetch them are not part of the client.
class RechargeTabs : public Domain {
    void init() override {
        on(&RechargeTabs::monthCard);
        on(&RechargeTabs::history);
        on(&RechargeTabs::funds);
        on(&RechargeTabs::dayRebate);
        on(&RechargeTabs::fetchDayRebate);
        againOn({News::MonthCard}, &RechargeTabs::monthCard);
        againOn({News::Recharge}, &RechargeTabs::history);
        againOn({News::Recharge, News::Day}, &RechargeTabs::dayRebate);
    }

    /// The day of the tier that today is for the role, from 1 on the day that its lifetime recharge reached it; none
    /// before that day, or on a clock moved back before it.
    std::optional<int64_t> rebateDay(Player& player, int64_t tier) const {
        int64_t& reachedOn = player.counters["dayrebate.reached." + text::number(tier)];
        const int64_t today = server().calendar().today();
        if (reachedOn == 0 && player.counters[Payments::RECHARGED_MONEY] >= tier) reachedOn = today;
        if (reachedOn == 0 || today < reachedOn) return std::nullopt;
        return today - reachedOn + 1;
    }

    static int64_t& rebateFetched(Player& player, int64_t tier) {
        return player.daily("dayrebate.fetched." + text::number(tier));
    }

    /// Today's gift of the tier, fetched or not; none outside the tier's days.
    std::optional<gameconfig::cfg_tiantianfanli_rewardsRow> rebateGift(Player& player, int64_t tier) const {
        const auto day = rebateDay(player, tier);
        if (!day) return std::nullopt;
        for (const auto& row : gameconfig::cfg_tiantianfanli_rewards())
            if (row.agent() == REBATE_AGENT && row.acc_rmb() == tier && row.day() == *day) return row;
        return std::nullopt;
    }

    void dayRebate(Player& player, const moxproto::m_day_rebate_info_tos&) {
        moxproto::m_day_rebate_info_toc reply;
        for (const auto& tier : gameconfig::cfg_tiantianfanli_pay())
            if (tier.agent() == REBATE_AGENT && rebateGift(player, tier.acc_rmb()) &&
                rebateFetched(player, tier.acc_rmb()) == 0)
                reply.set_reward_num(reply.reward_num() + 1);
        player.send(reply);
    }

    void fetchDayRebate(Player& player, const moxproto::m_day_rebate_fetch_tos& request) {
        if (const auto gift = rebateGift(player, request.acc_rmb()))
            domain<Bag>().giveOnce(player, rebateFetched(player, request.acc_rmb()), gift->reward());
        dayRebate(player, {});
    }

    void monthCard(Player& player, const moxproto::m_month_card_info_tos&) {
        moxproto::m_month_card_info_toc reply;
        const int64_t end = player.counters[Payments::MONTH_CARD_END];
        reply.set_end_time(end > now() ? end : 0);
        player.send(reply);
    }

    void history(Player& player, const moxproto::m_lishi_recharge_info_tos&) {
        moxproto::m_lishi_recharge_info_toc reply;
        reply.set_total_pay_money(player.counters[Payments::RECHARGED_MONEY]);
        player.send(reply);
    }

    void funds(Player& player, const moxproto::m_growth_fund_info_tos&) {
        player.send(moxproto::m_growth_fund_info_toc());
    }
};

DEVSERVER_DOMAIN(RechargeTabs);

}  // namespace devserver
