/*
 * Serves the recharge on the local server: counts days, reports the state and hands out rewards. A
 * recharge or a new day runs count() and then info(), so the state sent includes a day just
 * counted. Both info() and fetch() take a row's status from statusOf(), so the rows shown and the
 * claims accepted follow one rule. The mark of a counted day is daily, while the number of days
 * and the claims are kept per round.
 */
#include <string>
#include <vector>

#include "base/Text.h"
#include "config/codes/ActivityDays.h"
#include "config/codes/ClaimStatus.h"
#include "devserver/core/RoundClaims.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Payments.h"
#include "features/recharge/server/RewardItems.h"
#include "proto/accpay.pb.h"

namespace devserver {
namespace {

struct Tier {
    int64_t accpay;  ///< diamonds to recharge on a day
    std::vector<config::Item> daily;
    std::vector<config::Item> allDays;
};

// DAYS is the number of rewarded days, not the round's length: four counted days out of seven are
// enough.
constexpr int DAYS = 4;
constexpr int64_t ACCPAYS_EVENT_DAYS = 7;

/// The tiers of the local server: 6, 30 and 98 yuan a day.
const std::vector<Tier>& tiers() {
    // Built once and returned by reference, so the iterator that fetch() finds stays valid and can
    // be compared with the end from a second call.
    static const std::vector<Tier> all{
        {30000, {{22700101, 1, true}, {310010, 2, true}}, {{22700107, 1, true}}},
        {150000, {{22700102, 1, true}, {310010, 5, true}}, {{22700108, 2, true}}},
        {490000, {{22700109, 1, true}, {22700107, 1, true}}, {{21000107, 2, true}}},
    };
    return all;
}

/// The cumulative recharge on the local server, in rounds of a week from the opening day: a day counts for a tier once
/// that day's recharge reaches it; each of the first four days counted in the round may be claimed, and the row of all
/// four once four are. The next round counts its days and claims anew.
class Accpays : public Domain {
    void init() override {
        on(&Accpays::info);
        on(&Accpays::fetch);
        onNews({News::Recharge, News::Day}, [this](Player& player) {
            count(player);
            info(player, {});
        });
    }

    RoundClaims rounds() const { return {server().calendar(), "accpay", ACCPAYS_EVENT_DAYS}; }
    int64_t& days(Player& player, int64_t accpay) const {
        // Returned by reference so that count() can raise it; the tier's amount keeps the keys
        // apart, as in 30000.days.
        return rounds().count(player, text::number(accpay) + ".days");
    }
    int64_t& claimed(Player& player, int64_t accpay, int64_t day) const {
        return rounds().count(player, text::number(accpay) + ".claimed." + text::number(day));
    }

    void count(Player& player) {
        const int64_t today = player.daily(Payments::RECHARGED_GOLD);
        for (const Tier& tier : tiers()) {
            int64_t& counted = player.daily("accpay." + text::number(tier.accpay) + ".counted");
            // The mark lets a day count once per tier. After 30,000 only the first tier counts;
            // 120,000 more on the same day makes 150,000, so the second counts and the first is
            // skipped.
            if (counted > 0 || today < tier.accpay) continue;
            counted = 1;
            ++days(player, tier.accpay);
        }
    }

    int64_t statusOf(Player& player, const Tier& tier, int64_t day) {
        // Day n needs n counted days, not the nth day of the round: with two counted, days 1 and 2
        // are met while 3, 4 and the row of all four are not.
        const int64_t needed = day == ACCPAY_ALL_DAYS ? DAYS : day;
        return RoundClaims::status(claimed(player, tier.accpay, day), days(player, tier.accpay) >= needed);
    }

    void info(Player& player, const moxproto::m_accpay_info_tos&) {
        moxproto::m_accpay_info_toc reply;
        const Calendar::Cycle round = rounds().round();
        reply.set_start_time(round.start);
        reply.set_end_time(round.end);
        reply.set_pay_gold(player.daily(Payments::RECHARGED_GOLD));
        reply.set_desc("活动期间每日充值达到档位即计一天，累计四天可领取额外大奖。");
        for (const Tier& tier : tiers()) {
            auto& entry = *reply.add_accpay_list();
            entry.set_accpay(tier.accpay);
            for (int64_t day = 1; day <= DAYS; ++day) {
                auto& row = *entry.add_day_list();
                row.set_day(day);
                row.set_status(static_cast<int32_t>(statusOf(player, tier, day)));
                addRewardItems(*row.mutable_rewards(), tier.daily);
            }
            auto& all = *entry.add_day_list();
            all.set_day(ACCPAY_ALL_DAYS);
            all.set_status(static_cast<int32_t>(statusOf(player, tier, ACCPAY_ALL_DAYS)));
            addRewardItems(*all.mutable_rewards(), tier.allDays);
        }
        player.send(reply);
    }

    void fetch(Player& player, const moxproto::m_accpay_fetch_tos& request) {
        using Reply = moxproto::m_accpay_fetch_toc;
        const auto tier = std::ranges::find(tiers(), request.accpay(), &Tier::accpay);
        // Day 0 passes because it names the row of all four days; an unknown tier or a day outside
        // 0 to 4 is refused before its claim counter is looked up.
        if (tier == tiers().end() || request.day() < 0 || request.day() > DAYS)
            return refuse<Reply>(player, ERR_ACTIVITY_NOT_OPEN);
        // The claim counter and the freshly computed status go in together; a nonzero code is sent
        // back as a refusal.
        if (const int code = domain<Bag>().giveOnce(player, claimed(player, tier->accpay, request.day()),
                                                    request.day() == ACCPAY_ALL_DAYS ? tier->allDays : tier->daily,
                                                    statusOf(player, *tier, request.day()) == CLAIM_CLAIMABLE))
            return refuse<Reply>(player, code);
        Reply reply;
        reply.set_accpay(tier->accpay);
        reply.set_day(request.day());
        player.send(reply);
    }
};

}  // namespace

DEVSERVER_DOMAIN(Accpays);

}  // namespace devserver
