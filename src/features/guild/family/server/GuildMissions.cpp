// The guild missions of the day and the post rewards, each paid in the member's own contribution.

#include <algorithm>
#include <functional>
#include <vector>

#include "config/codes/ClaimStatus.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Roles.h"
#include "features/guild/family/server/Guilds.h"
#include "tables/family_mission.h"
#include "tables/family_mission_job.h"

namespace devserver {
namespace {

constexpr int64_t LOGIN_MISSION = 1, SACRIFICE_MISSION = 2;
constexpr int SACRIFICE_KINDS = 3;
/// The kinds of the missions' `type` that this server counts as they happen: a recycled piece of equipment whose
/// rebirth tier lies within the row's `taskTarget` (first and last), a kill of a monster that the `taskTarget` names, a
/// level of strengthening or of sublimation, a recharge and a cultivation of a soul artifact.
constexpr int32_t RECYCLE_KIND = 6, KILL_KIND = 4, STRENGTHEN_KIND = 8, SUBLIMATE_KIND = 9, RECHARGE_KIND = 10,
                  CULTIVATE_KIND = 13;

/// Which missions a deed told by another domain counts for.
int32_t missionKindOf(DeedKind deed) {
    switch (deed) {
        case DeedKind::Strengthen: return STRENGTHEN_KIND;
        case DeedKind::Sublimate: return SUBLIMATE_KIND;
        case DeedKind::Recycle: return RECYCLE_KIND;
        case DeedKind::CultivateSoulArtifact: return CULTIVATE_KIND;
    }
    return 0;
}

/// Whether the row's targets take the thing that a deed was done to; a row without targets takes anything.
using Fits = std::function<bool(const std::vector<int64_t>& targets)>;

Fits named(int64_t target) {
    return [target](const auto& targets) { return std::ranges::find(targets, target) != targets.end(); };
}

Fits withinBand(int64_t band) {
    return [band](const auto& targets) { return targets.size() == 2 && band >= targets[0] && band <= targets[1]; };
}

std::string claimKey(const char* what, int64_t id) {
    return std::string("family.") + what + ".claimed." + std::to_string(id);
}

std::string progressKey(int64_t id) {
    return "family.mission.progress." + std::to_string(id);
}

/// Listed every day: the other rows name days that never come.
bool isDaily(const gameconfig::family_missionRow& row) {
    const auto days = row.open_day();
    return days.empty() || (days.size() == 1 && days.front() == 0);
}

}  // namespace

int64_t Guilds::missionProgress(Player& player, int64_t missionId) {
    if (missionId == LOGIN_MISSION) return 1;
    if (missionId == SACRIFICE_MISSION) {
        int64_t sacrifices = 0;
        for (int kind = 1; kind <= SACRIFICE_KINDS; ++kind)
            sacrifices += player.daily("family.sacrifice" + std::to_string(kind));
        return sacrifices;
    }
    return player.daily(progressKey(missionId));
}

void Guilds::countMissions() {
    // Each of the day's missions of the kind that the deed counts for, with the member told at once.
    const auto count = [this](Player& player, int32_t kind, int64_t times, const Fits& fits) {
        if (!guildOf(player) || times <= 0) return;
        bool counted = false;
        for (const auto& row : gameconfig::family_mission()) {
            if (row.type() != kind || !isDaily(row)) continue;
            if (fits && !fits(row.taskTarget())) continue;
            player.daily(progressKey(row.index())) += times;
            counted = true;
        }
        if (counted && player.session) tellMissions(player);
    };
    domain<Monsters>().killed.connect(*this, [count](Player& player, MapCopy&, const moxproto::p_map_monster& dead) {
        count(player, KILL_KIND, 1, named(dead.typeid_()));
    });
    onNews({News::Recharge}, [count](Player& player) { count(player, RECHARGE_KIND, 1, {}); });
    server().did.connect(*this, [count](Player& player, const Deed& deed) {
        count(player, missionKindOf(deed.kind), deed.times,
              deed.kind == DeedKind::Recycle ? withinBand(deed.band) : Fits{});
    });
}

void Guilds::tellMissions(Player& player) {
    if (!guildOf(player)) return;
    moxproto::m_family_mission_info_toc reply;
    for (const auto& row : gameconfig::family_mission()) {
        if (!isDaily(row)) continue;
        const int64_t done = std::min(missionProgress(player, row.index()), row.num());
        auto& mission = *reply.add_list();
        mission.set_id(row.index());
        const bool taken = player.daily(claimKey("mission", row.index())) > 0;
        mission.set_status(taken ? CLAIM_CLAIMED : done >= row.num() ? CLAIM_CLAIMABLE : CLAIM_UNMET);
        auto& progress = *mission.add_progress();
        progress.set_curr_num(static_cast<int32_t>(done));
        progress.set_target_num(static_cast<int32_t>(row.num()));
    }
    player.send(reply);
}

void Guilds::missions(Player& player, const moxproto::m_family_mission_info_tos&) {
    tellMissions(player);
}

void Guilds::claimMission(Player& player, const moxproto::m_family_mission_fetch_tos& request) {
    using Reply = moxproto::m_family_mission_fetch_toc;
    const auto row = gameconfig::family_mission().find(request.id());
    int64_t& taken = player.daily(claimKey("mission", request.id()));
    if (!guildOf(player) || !row || !isDaily(*row) || taken > 0 || missionProgress(player, row->index()) < row->num())
        return refuse<Reply>(player, GUILD_REFUSED, "任务未完成或奖励已领取");
    ++taken;
    player.send(Reply());
    addContribution(player, row->reward());
    tellMissions(player);
}

void Guilds::jobRewards(Player& player, const moxproto::m_family_job_reward_info_tos&) {
    const auto* guild = guildOf(player);
    moxproto::m_family_job_reward_info_toc reply;
    const int32_t title = guild ? titleOf(*guild, player) : 0;
    for (const auto& row : gameconfig::family_mission_job()) {
        const int64_t claimed = player.daily(claimKey("jobReward", row.index()));
        auto& reward = *reply.add_list();
        reward.set_id(row.index());
        reward.set_remain_num(static_cast<int32_t>(std::max<int64_t>(0, row.num() - claimed)));
        reward.set_status(title != row.type() ? CLAIM_UNMET : claimed >= row.num() ? CLAIM_CLAIMED : CLAIM_CLAIMABLE);
    }
    player.send(reply);
}

void Guilds::claimJobReward(Player& player, const moxproto::m_family_job_reward_fetch_tos& request) {
    using Reply = moxproto::m_family_job_reward_fetch_toc;
    const auto* guild = guildOf(player);
    const auto row = gameconfig::family_mission_job().find(request.id());
    int64_t& claimed = player.daily(claimKey("jobReward", request.id()));
    if (!guild || !row || titleOf(*guild, player) != row->type() || claimed >= row->num())
        return refuse<Reply>(player, GUILD_REFUSED, "职位不符或无奖励可领取");
    ++claimed;
    player.send(Reply());
    addContribution(player, row->reward());
    jobRewards(player, {});
}

}  // namespace devserver
