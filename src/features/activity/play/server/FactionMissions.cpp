/*
 * Keeps the faction missions on the development server. Kills reported by the combat and monster
 * domains raise daily counters on the player, and three requests list the missions, claim a reward
 * or finish a mission for its price. No status is stored: stateOf works it out from the counters
 * and the table row whenever it is asked, and the other handlers decide by its answer.
 */
#include <algorithm>
#include <string>

#include "config/codes/ScoreKinds.h"
#include "devserver/domains/Combat.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Roles.h"
#include "proto/faction_mission.pb.h"
#include "tables/faction_mission.h"

namespace devserver {
namespace {

/// What a mission of the table counts (its `event_id`).
constexpr int64_t ENEMIES_KILLED = 1, BOSSES_KILLED = 2;
constexpr int IN_PROGRESS = 0, TO_CLAIM = 1, CLAIMED = 2;

// Keyed by event, not by mission: missions that count the same event share one counter, such as
// factionMission.event1, whereas the claimed and finished marks below are kept for each mission
// id.
std::string countOf(int64_t event) {
    return "factionMission.event" + std::to_string(event);
}
std::string claimedOf(int64_t id) {
    return "factionMission.claimed" + std::to_string(id);
}
std::string finishedOf(int64_t id) {
    return "factionMission.finished" + std::to_string(id);
}

/// The faction's missions of the day: enemy roles of the other faction and faction bosses killed count towards them
/// wherever the role kills them, a reached mission's reward (faction score, ingots, experience) is claimed once, and a
/// mission may be finished at once for its price. All of it begins again at midnight.
class FactionMissions : public Domain {
    void init() override {
        on(&FactionMissions::info);
        on(&FactionMissions::fetch);
        on(&FactionMissions::finish);
        domain<Combat>().roleDied.connect(*this, [](Player& player, const Killer& killer) {
            // A death without a player behind it counts for nobody.
            if (!killer.player) return;
            const int theirs = Roles::of(*killer.player).base().faction_id(),
                      mine = Roles::of(player).base().faction_id();
            // Credits the killer, not the player who died. A faction of 0 on either side, or the
            // same faction on both, adds nothing.
            if (theirs != 0 && mine != 0 && theirs != mine) ++killer.player->daily(countOf(ENEMIES_KILLED));
        });
        domain<Monsters>().killed.connect(*this, [](Player& player, MapCopy&, const moxproto::p_map_monster& monster) {
            // Gathered over all rows first, so a boss named by several missions still raises the
            // shared counter by one.
            bool boss = false;
            for (const auto& row : gameconfig::faction_mission()) {
                const auto targets = row.taskTarget();
                boss = boss || (row.event_id() == BOSSES_KILLED &&
                                std::ranges::find(targets, monster.typeid_()) != targets.end());
            }
            if (boss) ++player.daily(countOf(BOSSES_KILLED));
        });
    }

    // With num 10, a count of 4 gives 4 and in progress, while 13 is cut to 10 and can be claimed.
    // A mission finished at a price counts as 10 whatever was killed.
    static moxproto::p_faction_mission stateOf(Player& player, const gameconfig::faction_missionRow& row) {
        moxproto::p_faction_mission mission;
        mission.set_id(row.id());
        mission.set_max_progress(row.num());
        const int64_t done = player.daily(finishedOf(row.id())) > 0 ? row.num() : player.daily(countOf(row.event_id()));
        mission.set_cur_progress(std::min(done, row.num()));
        // The claimed mark is asked first, because a claimed mission still has its full progress
        // and would otherwise be offered again.
        mission.set_status(player.daily(claimedOf(row.id())) > 0 ? CLAIMED
                           : mission.cur_progress() >= row.num() ? TO_CLAIM
                                                                 : IN_PROGRESS);
        return mission;
    }

    void info(Player& player, const moxproto::m_faction_mission_info_tos&) {
        moxproto::m_faction_mission_info_toc reply;
        for (const auto& row : gameconfig::faction_mission()) *reply.add_missions() = stateOf(player, row);
        player.send(reply);
    }

    void fetch(Player& player, const moxproto::m_faction_mission_fetch_tos& request) {
        const auto row = gameconfig::faction_mission().find(request.id());
        if (!row) return refuse<moxproto::m_faction_mission_fetch_toc>(player, ERR_CONDITION_NOT_MET);
        const auto mission = stateOf(player, *row);
        if (mission.status() == CLAIMED)
            return refuse<moxproto::m_faction_mission_fetch_toc>(player, ERR_ALREADY_FETCHED);
        if (mission.status() != TO_CLAIM)
            return refuse<moxproto::m_faction_mission_fetch_toc>(player, ERR_CONDITION_NOT_MET);
        // Marked before the rewards are given; from here on a repeated request finds the mission
        // claimed and is refused.
        player.daily(claimedOf(row->id())) = 1;
        auto& roles = domain<Roles>();
        roles.addScore(player, ScoreType::FACTION, row->reward_score());
        // The money reward is optional, while score and experience are added for every mission.
        if (const auto silver = row->reward_silver()) roles.addMoney(player, Roles::moneyOf(silver), silver.amount);
        roles.addExp(player, row->reward_exp());
        moxproto::m_faction_mission_fetch_toc reply;
        reply.set_id(row->id());
        player.send(reply);
    }

    void finish(Player& player, const moxproto::m_faction_mission_finish_tos& request) {
        const auto row = gameconfig::faction_mission().find(request.id());
        if (!row) return refuse<moxproto::m_faction_mission_finish_toc>(player, ERR_CONDITION_NOT_MET);
        // Refuses both a claimed mission and one that just waits to be claimed, so nobody pays for
        // progress already reached.
        if (stateOf(player, *row).status() != IN_PROGRESS)
            return refuse<moxproto::m_faction_mission_finish_toc>(player, ERR_ALREADY_FETCHED);
        // A nonzero code from pay means the price was not paid; the handler then returns before
        // the mission is marked. A mission without a price is finished free of charge.
        if (const auto price = row->quick_finish_cost())
            if (const int code = domain<Roles>().pay(player, Roles::moneyOf(price), price.amount))
                return refuse<moxproto::m_faction_mission_finish_toc>(player, code);
        // Fills the progress but gives no reward: the mission can now be claimed, which takes a
        // separate fetch request.
        player.daily(finishedOf(row->id())) = 1;
        moxproto::m_faction_mission_finish_toc reply;
        reply.set_id(row->id());
        player.send(reply);
    }
};

}  // namespace

DEVSERVER_DOMAIN(FactionMissions);

}  // namespace devserver
