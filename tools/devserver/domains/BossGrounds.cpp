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
/// What a faction boss map tells of each boss: any other state than these two is one that waits to come.
constexpr int FACTION_BOSS_WAITING = 0, FACTION_BOSS_ALIVE = 1, FACTION_BOSS_KILLED = 2;

/// The kinds of the world-boss table's rows whose maps are entered by their panel.
constexpr int GUILD_CONTEST = 1, WORLD_BOSS = 5;

int64_t kindOf(int64_t mapId) {
    const auto* row = gameconfig::worldBossByMapId().find(mapId);
    return row ? row->type() : 0;
}

bool isWorldBossMap(int64_t mapId) {
    return isOneOf(kindOf(mapId), {GUILD_CONTEST, WORLD_BOSS});
}

/// A faction boss map's lesser bosses stand from the window's start; its great boss comes once the first of them has
/// fallen, as the map's hints say ("后土击杀后，魑才会出现").
struct FactionBosses {
    std::vector<int64_t> lesser;
    int64_t great = 0;

    int64_t summoner() const { return lesser.empty() ? 0 : lesser.front(); }
};

std::optional<FactionBosses> factionBossesOf(int64_t mapId) {
    const auto* row = gameconfig::faction_boss2().find(mapId);
    if (!row) return std::nullopt;
    FactionBosses bosses;
    for (const config::Tuple& boss : row->little_boss_list()) bosses.lesser.push_back(boss.at(0));
    if (const auto great = row->big_boss_info(); !great.empty()) bosses.great = great.front().at(0);
    return bosses;
}

/// The bosses of a map in the order they come. Those of a world-boss map are numbered after it.
std::vector<int64_t> bossesOf(int64_t mapId) {
    std::vector<int64_t> types;
    if (const auto faction = factionBossesOf(mapId)) {
        types = faction->lesser;
        if (faction->great) types.push_back(faction->great);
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

/// `waiting`: the great boss that has not come yet in this window.
moxproto::m_faction_boss_info_toc factionBossInfo(const MapCopy& copy, int64_t waiting) {
    moxproto::m_faction_boss_info_toc info;
    info.set_map_id(copy.mapId);
    for (const int64_t typeId : bossesOf(copy.mapId)) {
        moxproto::p_faction_boss& boss = *info.add_faction_boss_list();
        boss.set_boss_id(typeId);
        if (typeId == waiting)
            boss.set_status(FACTION_BOSS_WAITING);
        else
            boss.set_status(isAlive(copy, typeId) ? FACTION_BOSS_ALIVE : FACTION_BOSS_KILLED);
    }
    return info;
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
        domain<Maps>().entered.connect(*this, [this](Player&, MapCopy& copy) { report(copy); });
        domain<Monsters>().killed.connect(*this, [this](Player&, MapCopy& copy, const auto& monster) {
            summonAfter(copy, monster);
            report(copy);
        });
    }

    void report(const MapCopy& copy) const {
        if (isWorldBossMap(copy.mapId)) copy.broadcast(worldBossInfo(copy));
        if (gameconfig::faction_boss2().contains(copy.mapId))
            copy.broadcast(factionBossInfo(copy, valueOr(awaited_, copy.mapId)));
    }

    void place(MapCopy& copy, int64_t typeId, Cell around) {
        const auto& boss =
            domain<Monsters>().spawn(copy, typeId, copy.freeCellNear(around, BOSS_SPREAD), {.aggressive = false});
        placed_[copy.mapId].keep(domain<Maps>(), copy, boss.monsterid());
    }

    /// The great boss of a faction boss map comes where its summoner fell.
    void summonAfter(MapCopy& copy, const moxproto::p_map_monster& fallen) {
        const auto awaited = awaited_.find(copy.mapId);
        if (awaited == awaited_.end()) return;
        const auto bosses = factionBossesOf(copy.mapId);
        if (!bosses || fallen.typeid_() != bosses->summoner()) return;
        place(copy, awaited->second, cellOf(fallen.pos()));
        awaited_.erase(awaited);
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
        if (!placed_[copy.mapId].opensAnew(domain<Maps>(), copy, within ? copy.endTime() : 0)) return;
        awaited_.erase(copy.mapId);
        if (!within) return;
        const Cell arrival = Maps::arrivalCell(copy.mapId);
        const auto faction = factionBossesOf(copy.mapId);
        const int64_t awaited = faction && faction->summoner() ? faction->great : 0;
        if (awaited) awaited_[copy.mapId] = awaited;
        for (const int64_t typeId : bosses) {
            if (typeId != awaited) place(copy, typeId, arrival);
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
    /// By faction boss map, the great boss that has not come yet in the window.
    std::map<int64_t, int64_t> awaited_;
};

}  // namespace

DEVSERVER_DOMAIN(BossGrounds);

}  // namespace devserver
