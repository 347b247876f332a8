/*
 * Keeps one count per role and week for a tab and compares it with the needs of the tab's tiers.
 * News of payments or draws raises the count through `note`; `tell`, `claim`, `hasGift` and
 * `takeUnclaimed` then read it beside a claim mark for each tier. The first four work on the
 * current week, while `takeUnclaimed` is given the start of the week to settle.
 */
#include "features/events/celebration/server/CelebrationTiers.h"

#include <fmt/format.h>

#include <algorithm>

#include "devserver/core/ErrorCodes.h"
#include "devserver/core/RoundClaims.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Payments.h"
#include "proto/festival_activity.pb.h"

namespace devserver {
namespace {

int64_t weekStart(const Server& server) {
    return server.calendar().cycle(CelebrationTiers::WEEK_DAYS).start;
}

}  // namespace

// Returns a reference, so callers write through it. The name is joined from the kind, as in
// "celebration.hunts.draws", which the veteran's setup spells out in full: both have to change
// together.
int64_t& CelebrationTiers::count(Player& player, int64_t start) const {
    return player.counted(kind_.key + "." + kind_.count, start);
}

int64_t& CelebrationTiers::claimed(Player& player, int64_t start, int64_t id) const {
    return player.counted(fmt::format("{}.claimed.{}", kind_.key, id), start);
}

void CelebrationTiers::note(const Server& server, Player& player) const {
    // The tab's key also names the listener, where the recharge gifts pass "celebration.gifts" for
    // the same payments.
    count(player, weekStart(server)) += Payments::paidSinceHeard(player, kind_.paid, kind_.key);
}

void CelebrationTiers::tell(const Server& server, Player& player) const {
    const int64_t start = weekStart(server);
    const int64_t reached = count(player, start);
    moxproto::m_festival_activity_info_toc info;
    info.set_type(kind_.type);
    info.set_time(server.calendar().cycle(WEEK_DAYS).left);
    if (kind_.showsConsumed) info.set_consume_total(reached);
    // The lists run in parallel, one entry per tier in each. With 160000 recharged, every entry's
    // progress is 160000, past the needs 30000 and 150000 but short of 490000.
    for (const Tier& tier : kind_.tiers(player)) {
        info.add_ids(tier.id);
        info.add_status(RoundClaims::status(claimed(player, start, tier.id), reached >= tier.need));
        info.add_progress(reached);
        info.add_conditions(tier.need);
        auto& rewards = *info.add_rewards();
        for (const auto& item : tier.rewards) {
            auto& reward = *rewards.add_list();
            reward.set_key(item.typeid_);
            reward.set_val(item.num);
            reward.set_val2(item.bind ? 1 : 0);
        }
    }
    player.send(info);
}

int CelebrationTiers::claim(Server& server, Player& player, int64_t id) const {
    const int64_t start = weekStart(server);
    // Held in a local because the tiers come by value and the iterator found below points into
    // them.
    const auto tiers = kind_.tiers(player);
    const auto tier = std::ranges::find(tiers, id, &Tier::id);
    const int code = tier == tiers.end()
                         ? ERR_CONDITION_NOT_MET
                         : server.domain<Bag>().giveOnce(player, claimed(player, start, id), tier->rewards,
                                                         count(player, start) >= tier->need);
    tell(server, player);
    return code;
}

bool CelebrationTiers::hasGift(const Server& server, Player& player) const {
    const int64_t start = weekStart(server);
    return std::ranges::any_of(kind_.tiers(player), [&](const Tier& tier) {
        return claimed(player, start, tier.id) == 0 && count(player, start) >= tier.need;
    });
}

std::vector<CelebrationTiers::Tier> CelebrationTiers::takeUnclaimed(Player& player, int64_t start) const {
    std::vector<Tier> taken;
    const int64_t reached = count(player, start);
    for (const Tier& tier : kind_.tiers(player)) {
        int64_t& claims = claimed(player, start, tier.id);
        if (claims > 0 || reached < tier.need) continue;
        // Marked through the reference before the tier is handed out, so a second call for the
        // same week returns nothing; the caller has to deliver what it gets.
        claims = 1;
        taken.push_back(tier);
    }
    return taken;
}

}  // namespace devserver
