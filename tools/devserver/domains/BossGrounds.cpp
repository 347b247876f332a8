#include "base/Containers.h"
#include "config/derived/Activities.h"
#include "config/derived/Bosses.h"
#include "config/derived/Guild.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Instances.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/PlacedFor.h"
#include "devserver/domains/Roles.h"
#include "devserver/domains/TimedMaps.h"
#include "proto/activity.pb.h"
#include "proto/faction_boss.pb.h"
#include "proto/world_boss_fb.pb.h"
#include "tables/mapServerVO.h"
#include "tables/monsterVO.h"
#include "tables/npcBaseVo.h"

namespace devserver {
namespace {

constexpr int64_t STAY_SECONDS = 1800;
/// Its bosses are its own domain's: the day's standing ones and those that the players summon.
constexpr int64_t ADVANCE_BOSS_HALL = 890001;
constexpr int BOSS_SPREAD = 12;
constexpr int FACTION_BOSS_ALIVE = 1, FACTION_BOSS_KILLED = 2;

/// The kinds of the world-boss table's rows whose maps are entered by their panel.
constexpr int GUILD_CONTEST = 1, WORLD_BOSS = 5;

int64_t kindOf(int64_t mapId) {
    const auto* row = gameconfig::worldBossByMapId().find(mapId);
    return row ? row->type() : 0;
}

bool isWorldBossMap(int64_t mapId) {
    return isOneOf(kindOf(mapId), {GUILD_CONTEST, WORLD_BOSS});
}

/// The bosses of a world-boss map are numbered after it.
std::vector<int64_t> bossesOf(int64_t mapId) {
    std::vector<int64_t> types;
    if (const auto* row = gameconfig::faction_boss2().find(mapId)) {
        for (const auto& list : {row->big_boss_info(), row->little_boss_list()}) {
            for (const config::Tuple& boss : list) types.push_back(boss[0]);
        }
    } else if (isWorldBossMap(mapId)) {
        for (int64_t id = mapId * 100 + 1; gameconfig::monsterVO().contains(id); ++id) types.push_back(id);
    }
    return types;
}

bool isAlive(const MapCopy& copy, int64_t typeId) {
    return findIf(copy.monsters,
                  [typeId](const auto& each) { return each.second.typeid_() == typeId && each.second.hp() > 0; });
}

moxproto::m_world_boss_fb_info_toc worldBossInfo(const MapCopy& copy) {
    moxproto::m_world_boss_fb_info_toc info;
    for (const int64_t typeId : bossesOf(copy.mapId)) {
        moxproto::p_monster_statistic& count = *info.add_monster_statistic();
        count.set_typeid_(typeId);
        count.set_monster_name(gameconfig::monsterVO().at(typeId).displayName());
        count.set_cur_num(isAlive(copy, typeId));
        count.set_max_num(1);
    }
    return info;
}

moxproto::m_faction_boss_info_toc factionBossInfo(const MapCopy& copy) {
    moxproto::m_faction_boss_info_toc info;
    info.set_map_id(copy.mapId);
    for (const int64_t typeId : bossesOf(copy.mapId)) {
        moxproto::p_faction_boss& boss = *info.add_faction_boss_list();
        boss.set_boss_id(typeId);
        boss.set_status(isAlive(copy, typeId) ? FACTION_BOSS_ALIVE : FACTION_BOSS_KILLED);
    }
    return info;
}

void report(const MapCopy& copy) {
    if (isWorldBossMap(copy.mapId)) copy.broadcast(worldBossInfo(copy));
    if (gameconfig::faction_boss2().contains(copy.mapId)) copy.broadcast(factionBossInfo(copy));
}

/// The shared maps of the world, guild, faction and advance bosses, and the teleport to an activity's NPC. The advance
/// bosses' hall is open at any hour; the world, guild and faction bosses' maps are timed maps (`TimedMaps`), which
/// let roles in, end and send them back by their activities' windows, and their bosses stand there only within them,
/// placed once a window and kept there until killed (`PlacedFor`).
class BossGrounds : public Domain {
    void init() override {
        on(&BossGrounds::enter);
        on(&BossGrounds::quit);
        on(&BossGrounds::deliver);
        domain<Maps>().opened.connect(*this, [this](MapCopy& copy) { populate(copy); });
        domain<Maps>().entered.connect(*this, [](Player&, MapCopy& copy) { report(copy); });
        domain<Monsters>().killed.connect(*this, [](Player&, MapCopy& copy, const auto&) { report(copy); });
    }

    void populate(MapCopy& copy) {
        if (copy.mapId == ADVANCE_BOSS_HALL) return copy.setEndTime(now() + STAY_SECONDS);
        const std::vector<int64_t> bosses = bossesOf(copy.mapId);
        if (bosses.empty()) return;
        // A copy opened outside the windows (the developer's move, the gallery) still counts a window's time.
        const auto& timed = domain<TimedMaps>();
        copy.setEndTime(timed.endOf(copy.mapId));
        const bool within = !timed.rowOf(copy.mapId) || timed.runningActivity(copy.mapId);
        // Once a window: a copy that opens again within it has those left standing as they were, one outside has none.
        if (!placed_[copy.mapId].opensAnew(domain<Maps>(), copy, within ? copy.endTime() : 0) || !within) return;
        const Cell arrival = Maps::arrivalCell(copy.mapId);
        for (const int64_t typeId : bosses) {
            const auto& boss =
                domain<Monsters>().spawn(copy, typeId, copy.freeCellNear(arrival, BOSS_SPREAD), {.aggressive = false});
            placed_[copy.mapId].keep(domain<Maps>(), copy, boss.monsterid());
        }
    }

    void enter(Player& player, const moxproto::m_world_boss_fb_enter_tos& request) {
        if (!isWorldBossMap(request.map_id()))
            return refuse<moxproto::m_world_boss_fb_enter_toc>(player, ERR_CONDITION_NOT_MET);
        if (const int code = domain<TimedMaps>().refusal(request.map_id()))
            return refuse<moxproto::m_world_boss_fb_enter_toc>(player, code);
        if (const auto map = gameconfig::mapServerVO().find(request.map_id());
            map && Roles::of(player).attr().level() < map->enter_level())
            return refuse<moxproto::m_world_boss_fb_enter_toc>(player, ERR_LEVEL_NOT_ENOUGH);
        // The guild contest is its guilds' own, as its panel's "进入条件：帮派成员" says.
        if (kindOf(request.map_id()) == GUILD_CONTEST && Roles::of(player).base().family_id() == 0)
            return refuse<moxproto::m_world_boss_fb_enter_toc>(player, ERR_FAMILY_NOT_JOINED);
        player.send(moxproto::m_world_boss_fb_enter_toc());
        domain<Maps>().moveTo(player, request.map_id());
    }

    void quit(Player& player, const moxproto::m_world_boss_fb_quit_tos&) {
        domain<Instances>().leave(player);
        player.send(moxproto::m_world_boss_fb_quit_toc());
    }

    void deliver(Player& player, const moxproto::m_activity_deliver_tos& request) {
        const auto* activity = gameconfig::activityById().find(request.id());
        const auto npc = gameconfig::npcBaseVo().find(activity ? activity->npcId() : 0);
        if (!npc) return refuse<moxproto::m_activity_deliver_toc>(player, ERR_CONDITION_NOT_MET);
        domain<Maps>().moveTo(player, npc->mapid(), Cell{static_cast<int>(npc->xpos()), static_cast<int>(npc->ypos())});
        moxproto::m_activity_deliver_toc reply;
        reply.set_id(request.id());
        player.send(reply);
    }

    /// By map, by the window's end.
    std::map<int64_t, PlacedFor> placed_;
};

}  // namespace

DEVSERVER_DOMAIN(BossGrounds);

}  // namespace devserver
