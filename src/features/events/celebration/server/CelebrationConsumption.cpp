#include "features/events/celebration/server/CelebrationConsumption.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "devserver/core/ErrorCodes.h"
#include "devserver/core/RoundClaims.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Payments.h"
#include "devserver/domains/Roles.h"
#include "features/mail/server/EventEnds.h"
#include "features/mail/server/Letters.h"
#include "proto/festival_activity.pb.h"
#include "tables/jieri_xiaofeisongli.h"

namespace devserver::celebrationConsumption {
namespace {

using Tier = gameconfig::jieri_xiaofeisongliRow;

constexpr int64_t CELEBRATION_DAYS = 7;
/// Of the veteran, spent this week: past the first tier, short of the second.
constexpr int64_t VETERAN_SPENT = 300'000;

RoundClaims week(const Server& server) {
    return {server.calendar(), "celebration.consume", CELEBRATION_DAYS};
}

/// The role's counts of the week that started at midnight `start`, this one or one that has ended.
int64_t& spentIn(Player& player, int64_t start) {
    return player.counted("celebration.consume.spent", start);
}
int64_t& claimedIn(Player& player, int64_t start, int64_t id) {
    return player.counted(fmt::format("celebration.consume.claimed.{}", id), start);
}
int64_t thisWeek(const Server& server) {
    return week(server).round().start;
}

/// The tiers of the role's rebirth stage, in the table's order.
std::vector<Tier> tiersOf(Player& player) {
    const int64_t grade = Roles::of(player).attr().grade();
    std::vector<Tier> tiers;
    for (const Tier& tier : gameconfig::jieri_xiaofeisongli())
        if (tier.min_grade() <= grade && grade <= tier.max_grade()) tiers.push_back(tier);
    return tiers;
}

/// Mails each tier of the week that started at `start` that the role reached and did not claim, and counts it
/// claimed.
void mailUnclaimed(Server& server, Player& player, int64_t start) {
    const int64_t spent = spentIn(player, start);
    for (const Tier& tier : tiersOf(player)) {
        int64_t& claimed = claimedIn(player, start, tier.id());
        if (claimed > 0 || spent < tier.target()) continue;
        claimed = 1;
        server.domain<Letters>().send(player, {.title = tier.title(), .text = tier.mail(), .goods = tier.reward()});
    }
}

/// The weeks' ends, and the veteran's spending, for the tab's functions.
class CelebrationConsumption : public Domain {
    void init() override {
        ends_.emplace(
            server(), *this, "celebration.consume.settled",
            [this]() -> std::optional<int64_t> {
                const Calendar::Cycle now = week(server()).round();
                if (now.number <= 1) return std::nullopt;
                return now.start - CELEBRATION_DAYS * Calendar::SECONDS_A_DAY;
            },
            [this](Player& player, int64_t start) { mailUnclaimed(server(), player, start); });
    }

    void onCreate(Player& player) override { ends_->skipEnded(player); }
    void onCreateVeteran(Player& player) override { spentIn(player, thisWeek(server())) = VETERAN_SPENT; }

    std::optional<EventEnds> ends_;
};

}  // namespace

void note(Server& server, Player& player) {
    spentIn(player, thisWeek(server)) += Payments::paidSinceHeard(player, Payments::SPENT_GOLD, "celebration.consume");
}

void tell(Server& server, Player& player) {
    const int64_t start = thisWeek(server);
    const int64_t spent = spentIn(player, start);
    moxproto::m_festival_activity_info_toc info;
    info.set_type(TYPE);
    info.set_time(week(server).round().left);
    info.set_consume_total(spent);
    for (const Tier& tier : tiersOf(player)) {
        info.add_ids(tier.id());
        info.add_status(RoundClaims::status(claimedIn(player, start, tier.id()), spent >= tier.target()));
        info.add_progress(spent);
        info.add_conditions(tier.target());
        auto& rewards = *info.add_rewards();
        for (const auto& item : tier.reward()) {
            auto& reward = *rewards.add_list();
            reward.set_key(item.typeid_);
            reward.set_val(item.num);
            reward.set_val2(item.bind ? 1 : 0);
        }
    }
    player.send(info);
}

int claim(Server& server, Player& player, int64_t id) {
    const int64_t start = thisWeek(server);
    const auto tiers = tiersOf(player);
    const auto tier = std::ranges::find(tiers, id, &Tier::id);
    const int code = tier == tiers.end()
                         ? ERR_CONDITION_NOT_MET
                         : server.domain<Bag>().giveOnce(player, claimedIn(player, start, id), tier->reward(),
                                                         spentIn(player, start) >= tier->target());
    tell(server, player);
    return code;
}

bool hasGift(Server& server, Player& player) {
    const int64_t start = thisWeek(server);
    return std::ranges::any_of(tiersOf(player), [&](const Tier& tier) {
        return claimedIn(player, start, tier.id()) == 0 && spentIn(player, start) >= tier.target();
    });
}

DEVSERVER_DOMAIN(CelebrationConsumption);

}  // namespace devserver::celebrationConsumption
