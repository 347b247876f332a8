/*
 * Runs private instances from entry to exit. `enter` checks and charges the role, builds a run
 * from the tables, lets the matching kinds reshape it, opens a copy of the map and moves the role
 * there. From then on `tick` drives each run through pauses, waves and the time limit, while kills
 * reported by Monsters are counted on the side. Runs are kept by role in `runs_` and vanish when
 * Maps reports that the role has left, so every way out ends the run by the same path.
 */
#include "devserver/domains/Instances.h"

#include "base/Containers.h"
#include "config/InstanceMaps.h"
#include "config/MapGrid.h"
#include "config/MissionConstant.h"
#include "config/WorldConstants.h"
#include "config/derived/Activities.h"
#include "config/derived/Placements.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Combat.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Roles.h"
#include "devserver/domains/TimedMaps.h"
#include "proto/activity.pb.h"
#include "proto/common_fb.pb.h"
#include "proto/copy.pb.h"
#include "proto/exp_fb.pb.h"
#include "tables/mapServerVO.h"
#include "tables/monsterVO.h"

namespace devserver {

DEVSERVER_DOMAIN(Instances);

namespace {

constexpr int ERR_ROLE_DEAD = 26, ERR_MAP_CANNOT_ENTER = 304;
// In seconds; it is both the real pause between waves and the countdown that the client is told.
constexpr int WAVE_PAUSE = 3;
/// How long a role may stay after the time is up.
constexpr int64_t GRACE_SECONDS = 5;
constexpr int GROUP_RADIUS = 3;

// All the placements together make a single wave; collectables are left out, and a spawn count
// below 1 is raised to 1. An empty result means a run without waves, which keeps the map's own
// monsters.
std::vector<Wave> placedWaves(int64_t mapId) {
    Wave wave;
    for (const auto& placement : gameconfig::elementmapmonster()[mapId]) {
        const auto type = gameconfig::monsterVO().at(placement.id());
        if (type.type() != MONSTER_CLASS_COLLECTABLE)
            wave.push_back({placement.id(), std::max<int64_t>(type.spawnCount(), 1), gameconfig::cellOf(placement)});
    }
    // On the practice map the monsters keep coming, and the client leaves when the role has grown enough.
    if (wave.empty() || mapId == MissionConstant::NEW_FB_ID) return {};
    return {wave};
}

// False for a map that the table does not know, whatever the kind asked for.
bool isOfKind(int64_t mapId, MapKind kind) {
    const auto map = gameconfig::mapServerVO().find(mapId);
    return map && map->is_copy() == kind;
}

}  // namespace

void Instances::init() {
    on(&Instances::enterCopy);
    on(&Instances::quitCopy);
    on(&Instances::enterCommon);
    on(&Instances::quitCommon);
    on(&Instances::quitExperience);
    on(&Instances::joinActivity);
    // This is the one place where runs are dropped. Code that holds an InstanceRun while the role
    // may be moved must therefore own a share of it.
    domain<Maps>().left.connect(*this, [this](Player& player, MapCopy&) { runs_.erase(player.id); });
    domain<Monsters>().killed.connect(*this, [this](Player& player, MapCopy&, const moxproto::p_map_monster& monster) {
        countKill(player, monster.typeid_());
    });
}

template <class Member, class... Args>
void Instances::tell(Member member, Player& player, InstanceRun& run, Args... args) {
    for (const InstanceKind& kind : kinds_) {
        // An empty member is skipped before `covers` is asked. A called kind may end the run, so
        // callers keep it alive with a shared pointer of their own.
        if (kind.*member && kind.covers(run.mapId)) (kind.*member)(player, run, args...);
    }
}

InstanceRun* Instances::runOf(const Player& player) {
    return valueOr(runs_, player.id).get();
}

// Gives 0 or the first error found. The entry cost is only checked here; `enter` is what takes it.
int Instances::admit(Player& player, int64_t mapId) const {
    const auto map = gameconfig::mapServerVO().find(mapId);
    if (!map || map->is_copy() == MAP_KIND_FIELD || !MapGrid::ofMap(mapId)) return ERR_MAP_CANNOT_ENTER;
    if (Combat::isDead(player)) return ERR_ROLE_DEAD;
    if (const int error = domain<TimedMaps>().refusal(mapId)) return error;
    if (Roles::of(player).attr().level() < map->enter_level()) return ERR_LEVEL_NOT_ENOUGH;
    if (Roles::of(player).attr().grade() < map->enter_reincarnation()) return ERR_GRADE_NOT_ENOUGH;
    if (const config::Item cost = map->enter_cost(); cost && Bag::count(player, cost.typeid_) < cost.num)
        return ERR_MATERIAL_NOT_ENOUGH;
    // The kinds come last because their `admit` may count or charge, which must not happen for a
    // role that fails one of the plain checks above.
    for (const InstanceKind& kind : kinds_) {
        if (const int error = kind.admit && kind.covers(mapId) ? kind.admit(player, mapId) : 0) return error;
    }
    return 0;
}

int Instances::enter(Player& player, int64_t mapId) {
    if (const int error = admit(player, mapId)) return error;
    if (const config::Item cost = gameconfig::mapServerVO().at(mapId).enter_cost())
        domain<Bag>().remove(player, cost.typeid_, cost.num);
    const auto run = std::make_shared<InstanceRun>(InstanceRun{
        .mapId = mapId, .waves = placedWaves(mapId), .seconds = gameconfig::mapServerVO().at(mapId).countdown()});
    // The plan comes before the copy is opened, since the waves, the time limit and the first
    // pause that it may change are all read below.
    tell(&InstanceKind::plan, player, *run);

    MapCopy& copy = domain<Maps>().openPrivate(mapId);
    run->copy = copy;
    run->startedAt = now();
    if (run->seconds > 0) copy.setEndTime(run->startedAt + run->seconds);
    if (!run->waves.empty()) {
        // Clears the map's own monsters so that only the waves count towards the win. A plan that
        // set `untilNextWave` above 0 leaves the map empty until `advance` brings the first wave.
        domain<Monsters>().clear(copy);
        if (run->untilNextWave <= 0) spawnWave(*run);
    }
    domain<Maps>().moveTo(player, copy);
    // Stored only after the move: leaving an earlier instance erases the role's entry through the
    // `left` handler, which would otherwise take the new run with it.
    runs_[player.id] = run;
    tell(&InstanceKind::started, player, *run);
    if (run->waves.size() > 1) announceWave(player, *run);
    return 0;
}

bool Instances::leave(Player& player) {
    const MapCopy* copy = domain<Maps>().copyOf(player);
    if (!copy || isOfKind(copy->mapId, MAP_KIND_FIELD)) return false;
    domain<Maps>().sendBack(player);
    return true;
}

void Instances::enterCopy(Player& player, const moxproto::m_copy_enter_tos& request) {
    if (const int error = enter(player, request.map_id())) refuse<moxproto::m_copy_enter_toc>(player, error);
}

void Instances::quitCopy(Player& player, const moxproto::m_copy_quit_tos&) {
    moxproto::m_copy_quit_toc reply;
    // The map has to be read before `leave` moves the role. The reply is sent even where there was
    // nothing to leave.
    reply.set_map_id(Roles::of(player).pos().map_id());
    leave(player);
    player.send(reply);
}

void Instances::quitExperience(Player& player, const moxproto::m_exp_fb_quit_tos&) {
    const MapCopy* copy = domain<Maps>().copyOf(player);
    if (!copy || copy->mapId != TOWER_DEFENCE_MAP_ID)
        return refuse<moxproto::m_exp_fb_quit_toc>(player, ERR_INTERFACE, NOT_IN_AN_INSTANCE);
    // The instance quit's reply for the map left is what closes the trial's views.
    quitCopy(player, {});
    player.send(moxproto::m_exp_fb_quit_toc());
}

void Instances::enterCommon(Player& player, const moxproto::m_common_fb_enter_tos& request) {
    if (const int error = enter(player, request.fb_map_id())) refuse<moxproto::m_common_fb_enter_toc>(player, error);
}

void Instances::quitCommon(Player& player, const moxproto::m_common_fb_quit_tos&) {
    if (!leave(player)) return refuse<moxproto::m_common_fb_quit_toc>(player, ERR_INTERFACE, NOT_IN_AN_INSTANCE);
    player.send(moxproto::m_common_fb_quit_toc());
}

void Instances::joinActivity(Player& player, const moxproto::m_activity_join_tos& request) {
    const auto* activity = gameconfig::activityById().find(request.id());
    // An unknown activity becomes map 0 and is left to the checks of `admit`. A private map starts
    // a run, while another one is shared and is merely moved to, with no run and no entry cost
    // taken.
    const int64_t mapId = activity ? activity->actMapId() : 0;
    const bool isPrivate = isOfKind(mapId, MAP_KIND_INSTANCE);
    if (const int error = isPrivate ? enter(player, mapId) : admit(player, mapId))
        return refuse<moxproto::m_activity_join_toc>(player, error);
    if (!isPrivate) domain<Maps>().moveTo(player, mapId);
}

/// Tells of the wave that is due, or else of the one that has come.
void Instances::announceWave(Player& player, const InstanceRun& run) const {
    const bool isDue = run.untilNextWave > 0;
    // `run.wave` counts the waves that have come. With one come and the second due the number is 1
    // + 1 = 2; once that has spawned, it is 2 + 0 = 2. Waves are numbered from 1 for the client,
    // hence the `number - 1` below.
    const size_t number = run.wave + isDue;
    moxproto::m_map_next_wave_toc news;
    news.set_cur_wave_num(static_cast<int>(number));
    news.set_total_wave_num(static_cast<int>(run.waves.size()));
    news.set_secs(isDue ? WAVE_PAUSE : 0);
    for (const MonsterGroup& group : run.waves.at(number - 1)) {
        moxproto::p_wave_monster& monsters = *news.add_monster_list();
        monsters.set_key(group.typeId);
        monsters.set_val(static_cast<int>(group.count));
    }
    player.send(news);
}

void Instances::spawnWave(InstanceRun& run) {
    // The index is the count before the increment, so the first call spawns waves[0] and leaves
    // `wave` at 1. Calling this with no wave left throws from `at`.
    for (const MonsterGroup& group : run.waves.at(run.wave++)) {
        // The first monster of a group is asked for at radius 0 around its cell, the others within
        // GROUP_RADIUS, so that a group spreads out.
        for (int64_t n = 0; n < group.count; ++n)
            domain<Monsters>().spawn(*run.copy, group.typeId,
                                     run.copy->freeCellNear(group.around, n ? GROUP_RADIUS : 0));
    }
}

void Instances::countKill(Player& player, int64_t typeId) {
    const auto run = valueOr(runs_, player.id);
    if (!run || run->state != InstanceRun::Fighting) return;
    if (Wave* wave = nth(run->waves, static_cast<int64_t>(run->wave))) {
        // Groups of one type fill in turn: with counts 2 and 3, the third kill goes to the second
        // group. A kill beyond the counts is credited to no group, but the client and the kinds
        // still hear of it.
        MonsterGroup* group =
            findIf(*wave, [typeId](const auto& g) { return g.typeId == typeId && g.killed < g.count; });
        if (group) ++group->killed;
    }
    moxproto::m_copy_monster_toc news;
    news.set_typeid_(typeId);
    player.send(news);
    tell(&InstanceKind::killed, player, *run, typeId);
}

void Instances::tick(double seconds) {
    // Walks a copy of the map, because advancing one run may erase or replace entries. The pointer
    // check skips a run that has been ended or replaced earlier in the same pass; a role that is
    // not found leaves its run waiting.
    for (const auto& [id, run] : std::map(runs_)) {
        Player* player = server().findPlayer(id);
        if (player && runOf(*player) == run.get()) advance(*player, *run, seconds);
    }
}

void Instances::advance(Player& player, InstanceRun& run, double seconds) {
    // Seconds past the limit, or -1 without one. With a limit of 600, second 600 gives 0 and loses
    // a run still being fought, and second 605 sends the role out. A role that has won may also
    // stay until then, and without a limit it is not sent out at all.
    const int64_t overtime = run.seconds > 0 ? now() - run.startedAt - run.seconds : -1;
    if (overtime >= GRACE_SECONDS && run.state != InstanceRun::Fighting) return quitCopy(player, {});
    if (run.state != InstanceRun::Fighting) return;
    if (overtime >= 0) return end(player, run, InstanceRun::Lost);

    if (run.untilNextWave > 0) {
        run.untilNextWave -= seconds;
        if (run.untilNextWave > 0) return;
        spawnWave(run);
        tell(&InstanceKind::waveCame, player, run);
    } else if (!run.waves.empty() && domain<Monsters>().countAlive(*run.copy) == 0) {
        if (run.wave == run.waves.size()) return end(player, run, InstanceRun::Won);
        run.untilNextWave = WAVE_PAUSE;
        announceWave(player, run);
    }
}

void Instances::end(Player& player, InstanceRun& run, InstanceRun::State state) {
    // Set before anything else, so that kills from here on no longer count and the kinds see the
    // final state.
    run.state = state;
    if (state == InstanceRun::Won) {
        player.send(moxproto::m_copy_finish_toc());
    } else {
        domain<Monsters>().clear(*run.copy);
    }
    tell(&InstanceKind::ended, player, run);
}

}  // namespace devserver
