/*
 * Keeps what the server tells of the activity's bosses and answers questions about its tables and
 * hours. Times of day from the activity table are turned into moments of the server's current day
 * and compared with the server time.
 */
#include "features/instances/advanceBoss/AdvanceBossModel.h"

#include "config/derived/Activities.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"

namespace {

/// Today's moment of a time of day of the server's clock, which runs in UTC+8 wherever the device is.
int64_t todayAt(const config::TimeOfDay& time) {
    const int64_t now = gameGlobal().serverTime;
    // At 18:00 UTC the remainder is 02:00, or 7200 seconds, so midnight comes out as 16:00 UTC.
    const int64_t midnight = now - (now + SERVER_UTC_OFFSET) % SECONDS_PER_DAY;
    return midnight + time.secondsOfDay();
}

}  // namespace

void AdvanceBossModel::updateAdvBossList(const moxproto::m_advboss_fb_boss_info_toc& reply) {
    std::vector<AdvanceBoss> list;
    for (const auto& boss : reply.boss()) list.push_back({boss.typeid_(), boss.is_dead()});
    // false sorts before true, which puts the living ahead.
    std::ranges::sort(list, {}, [](const AdvanceBoss& boss) { return std::pair(boss.isDead, boss.typeId); });
    bosses.set(std::move(list));
}

std::optional<gameconfig::activityRow> AdvanceBossModel::getMiJingShiLianConfig(int64_t npcId) {
    const auto& activities = gameconfig::activitytable3();
    const auto found = std::ranges::find_if(activities, [npcId](const auto& row) { return row.npcId() == npcId; });
    if (found == activities.end()) return std::nullopt;
    return *found;
}

bool AdvanceBossModel::isInActTime(const gameconfig::activityRow& activity) {
    const int64_t now = gameGlobal().serverTime;
    // Both ends count: hours of 11:00 to 11:30 still hold at 11:30:00 exactly.
    return todayAt(activity.startTime()) <= now && now <= todayAt(activity.endTime());
}

std::vector<SummonTier> AdvanceBossModel::tiersOf(const gameconfig::jjBossRow& row) {
    std::vector<SummonTier> tiers;
    // Paired by position up to the shorter column; a level whose boss entry is empty keeps its
    // tier, with monster 0.
    const auto levels = row.level();
    const auto bosses = row.zhhBossId();
    for (size_t k = 0; k < levels.size() && k < bosses.size(); ++k)
        tiers.push_back({levels[k], bosses[k].empty() ? 0 : bosses[k].front()});
    return tiers;
}
