// The guild demon hunt: a guild member in a team takes the day's mission, touches the demon on the field map of his
// rebirth band and, in the hunt's instance, kills its boss before the time is up.

#include <string>

#include "base/Containers.h"
#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "config/derived/Monsters.h"
#include "config/derived/Placements.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Chat.h"
#include "devserver/domains/Followers.h"
#include "devserver/domains/Gathering.h"
#include "devserver/domains/MapCopy.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Occupancy.h"
#include "devserver/domains/Roles.h"
#include "features/guild/family/server/Guilds.h"
#include "features/mail/server/RewardLetters.h"
#include "proto/family_zhumo.pb.h"
#include "tables/family_killevil.h"
#include "tables/itemVO.h"
#include "tables/mapServerVO.h"
#include "tables/monsterVO.h"

namespace devserver {
namespace {

constexpr int32_t MAX_RUNS = 3;
/// The row of `showOff` that calls roles into a team: the leader's name and id.
constexpr int64_t TEAM_CALL = 404;
constexpr int64_t EXIT_AFTER = 10;
constexpr int32_t TOUCH_DEMON = 13;
/// How many cells from the demon a member may stand and still count as there.
constexpr int DEMON_REACH = 10;
constexpr int32_t ERR_REFUSED = 1;
/// Whom the demon on the field serves: nobody that the automatic fight or a tap sets about, since it is touched.
constexpr int64_t WAITS_FOR_ITS_HUNTERS = -1;
constexpr const char* DEMON_HUNTS_RUNS = "family.zhumo.runs";
constexpr const char* MISSION = "family.zhumo.mission";
constexpr const char* DEMON_HUNTS_END = "family.zhumo.end";
/// The day's last run is won: the role is told that it leaves the hunt's team once it is out of the instance.
constexpr const char* TELLS_THE_END = "family.zhumo.tellsEnd";

/// The band of the role's rebirth tier; none for a tier beyond the table.
std::optional<gameconfig::family_killevilRow> bandOf(int64_t grade) {
    for (const auto row : gameconfig::family_killevil())
        if (row.grade_min() <= grade && grade < row.grade_max()) return row;
    return std::nullopt;
}

/// The one monster to kill in the hunt's instance: the boss among those placed on its map.
std::optional<int64_t> huntedBoss() {
    for (const auto& placement : gameconfig::elementmapmonster()[DEMON_SLAYING_MAP_ID]) {
        const auto type = gameconfig::monsterVO().find(placement.id());
        if (type && gameconfig::isBoss(*type)) return placement.id();
    }
    return std::nullopt;
}

class DemonHunts : public Domain {
    void init() override {
        on(&DemonHunts::mission);
        on(&DemonHunts::enter);
        on(&DemonHunts::gather);
        on(&DemonHunts::recruit);
        // A hunt taken yesterday goes on; its side panel counts the new day's runs.
        onNews({News::Day}, [this](Player& player) {
            if (player.counters[MISSION] > 0) tellMission(player);
        });
        domain<Gathering>().take(TOUCH_DEMON, [this](Player& player, const auto&) { touchDemon(player); });
        // Only the boss wins the run; its guards may fall or stand.
        domain<Monsters>().killed.connect(*this, [this](Player&, MapCopy& copy, const auto& monster) {
            if (copy.mapId != DEMON_SLAYING_MAP_ID || monster.typeid_() != huntedBoss()) return;
            for (Player* hunter : server().players())
                if (domain<Maps>().copyOf(*hunter) == &copy && hunter->counters[DEMON_HUNTS_END] > 0)
                    finish(*hunter, true);
        });
        // The instance's own count takes the role out after the result; only then is the hunt's end told, over the
        // field it stands on.
        domain<Maps>().left.connect(*this, [](Player& player, MapCopy& copy) {
            if (copy.mapId != DEMON_SLAYING_MAP_ID || !std::exchange(player.counters[TELLS_THE_END], 0)) return;
            player.send(moxproto::m_family_zhumo_leave_toc());
        });
    }

    void onEnterGame(Player& player) override {
        if (player.counters[MISSION] > 0) tellMission(player);
    }

    /// A hunt ends at a second of the clock: once a second, and after a hunt has started.
    bool needsTick() const override { return now() != checkedAt_; }

    void tick(double) override {
        checkedAt_ = now();
        for (Player* player : server().players())
            if (player->counters[DEMON_HUNTS_END] > 0 && player->counters[DEMON_HUNTS_END] <= now())
                finish(*player, false);
    }

    moxproto::m_family_zhumo_mission_toc missionOf(Player& player) {
        moxproto::m_family_zhumo_mission_toc record;
        const auto band = bandOf(Roles::of(player).attr().grade());
        record.set_times(static_cast<int32_t>(player.daily(DEMON_HUNTS_RUNS)));
        record.set_max_times(MAX_RUNS);
        if (!band || player.counters[MISSION] <= 0) return record;
        record.set_succ(true);
        record.set_map_id(band->map_id1());
        const int64_t demon = demonOf(*band);
        const Cell there = demonCell(*band);
        record.set_tx(there.x);
        record.set_ty(there.y);
        record.set_monster_id(demon);
        record.set_is_leader(Roles::of(player).base().team_id() == Roles::of(player).base().role_id());
        return record;
    }

    void tellMission(Player& player) { player.send(missionOf(player)); }

    /// The id of the band's demon, which stands at its place on the band's field map (the free cell nearest to it) and
    /// waits there to be touched; it is put there when first asked for, as the instance's boss that its touch leads
    /// to, and stays there, with its id and on its cell, while the map's copy closes and opens again. 0 without a boss.
    int64_t demonOf(const gameconfig::family_killevilRow& band) {
        const auto boss = huntedBoss();
        if (!boss) return 0;
        int64_t& demon = demons_[band.grade_min()];
        if (domain<Maps>().placed(band.map_id1(), demon)) return demon;
        MapCopy& copy = domain<Maps>().shared(band.map_id1());
        const Cell place{band.monster_pos().x, band.monster_pos().y};
        demon = copy.addMonster(*boss, copy.nearestFreeCell(place),
                                [](moxproto::p_map_monster& placed) { placed.set_roleid(WAITS_FOR_ITS_HUNTERS); })
                    .monsterid();
        domain<Maps>().keepPlaced(copy, demon);
        return demon;
    }

    /// Where the band's demon stands; its place of the table while it stands nowhere.
    Cell demonCell(const gameconfig::family_killevilRow& band) const {
        const int64_t* demon = findIn(demons_, band.grade_min());
        const auto* monster = demon ? domain<Maps>().placed(band.map_id1(), *demon) : nullptr;
        return monster ? cellOf(monster->pos()) : Cell{band.monster_pos().x, band.monster_pos().y};
    }

    void refuse(Player& player, const char* reason) {
        auto record = missionOf(player);
        record.set_succ(false);
        record.set_error_code(ERR_REFUSED);
        record.set_reason(reason);
        player.send(record);
    }

    void mission(Player& player, const moxproto::m_family_zhumo_mission_tos&) {
        if (!domain<Guilds>().guildOf(player)) return refuse(player, "您还没有加入帮派");
        if (Roles::of(player).base().team_id() <= 0) return refuse(player, "请先组建队伍");
        if (player.daily(DEMON_HUNTS_RUNS) >= MAX_RUNS) return refuse(player, "今日诛魔次数已用完");
        if (!bandOf(Roles::of(player).attr().grade())) return refuse(player, "转生等级不足");
        // The team takes it: each member of the role's guild who has a run left today and a band.
        const moxproto::p_family_info* guild = domain<Guilds>().guildOf(player);
        for (Player* member : teamOf(player)) {
            const bool takes = member == &player || (domain<Guilds>().guildOf(*member) == guild &&
                                                     member->daily(DEMON_HUNTS_RUNS) < MAX_RUNS &&
                                                     bandOf(Roles::of(*member).attr().grade()));
            if (!takes) continue;
            member->counters[MISSION] = 1;
            tellMission(*member);
        }
    }

    /// The role and the members of its team, the leader first.
    std::vector<Player*> teamOf(Player& player) {
        const int64_t team = Roles::of(player).base().team_id();
        if (team <= 0) return {&player};
        std::vector<Player*> members;
        for (Player* member : server().players())
            if (Roles::of(*member).base().team_id() == team) members.push_back(member);
        std::ranges::stable_partition(members,
                                      [team](Player* member) { return Roles::of(*member).base().role_id() == team; });
        return members;
    }

    bool standsByTheDemon(Player& member, const gameconfig::family_killevilRow& band) {
        const MapCopy* copy = domain<Maps>().copyOf(member);
        if (!copy || copy->mapId != band.map_id1()) return false;
        const Cell cell = domain<Maps>().cellOf(member), demon = demonCell(band);
        return std::abs(cell.x - demon.x) <= DEMON_REACH && std::abs(cell.y - demon.y) <= DEMON_REACH;
    }

    /// What the demon's touch tells of a member of `hunter`'s team, and what lets him into the instance with the
    /// one who enters. The runs are the hunt's of `hunter`'s guild: one outside it has none.
    moxproto::p_family_zhumo_member checkOf(Player& member, Player& hunter,
                                            const gameconfig::family_killevilRow& band) {
        moxproto::p_family_zhumo_member check;
        check.set_name(Roles::of(member).base().role_name());
        check.set_is_distance(standsByTheDemon(member, band));
        check.set_is_grade(Roles::of(member).attr().grade() >= band.grade_min());
        check.set_is_num(domain<Guilds>().guildOf(member) == domain<Guilds>().guildOf(hunter) &&
                         member.daily(DEMON_HUNTS_RUNS) < MAX_RUNS);
        return check;
    }

    static bool passes(const moxproto::p_family_zhumo_member& check) {
        return check.is_distance() && check.is_grade() && check.is_num();
    }

    /// The checks of each member of the role's team as they stand now, the leader first.
    moxproto::m_family_zhumo_panel_toc entryOf(Player& player, const gameconfig::family_killevilRow& band) {
        moxproto::m_family_zhumo_panel_toc panel;
        panel.set_grade_min(static_cast<int32_t>(band.grade_min()));
        for (Player* member : teamOf(player)) *panel.add_member_info() = checkOf(*member, player, band);
        return panel;
    }

    /// The demon touched: the checks of each member of the team before the instance.
    void touchDemon(Player& player) {
        const auto band = bandOf(Roles::of(player).attr().grade());
        if (player.counters[MISSION] <= 0 || !band) {
            moxproto::m_family_zhumo_panel_toc panel;
            panel.set_reason("您还没有诛魔任务");
            return player.send(panel);
        }
        shown_[player.id] = entryOf(player, *band);
        player.send(shown_[player.id]);
    }

    void enter(Player& player, const moxproto::m_family_zhumo_enter_tos&) {
        const auto band = bandOf(Roles::of(player).attr().grade());
        const auto boss = huntedBoss();
        if (player.counters[MISSION] <= 0 || !band || !boss) return refuse(player, "您还没有诛魔任务");
        // A press that comes after the role has entered (the second of a double tap) finds it in the hunt already.
        if (const MapCopy* here = domain<Maps>().copyOf(player); here && here->mapId == DEMON_SLAYING_MAP_ID) return;
        // The checks hold as they stand at the press. Where they are no longer those the panel shows (a member gone
        // or come, a run used up, a member walked away), the panel is shown afresh and nobody enters yet.
        const auto current = entryOf(player, *band);
        auto& shown = shown_[player.id];
        if (current.SerializeAsString() != shown.SerializeAsString()) {
            shown = current;
            return player.send(shown);
        }
        if (!passes(checkOf(player, player, *band))) {
            moxproto::m_family_zhumo_panel_toc refusal;
            refusal.set_reason("您不满足诛魔条件");
            return player.send(refusal);
        }
        shown_.erase(player.id);
        Maps& maps = domain<Maps>();
        MapCopy& copy = maps.openPrivate(DEMON_SLAYING_MAP_ID);
        const int64_t end = now() + gameconfig::mapServerVO().at(DEMON_SLAYING_MAP_ID).countdown();
        copy.setEndTime(end);
        checkedAt_ = 0;
        moxproto::m_family_zhumo_enter_toc record;
        record.set_monster_type_id(*boss);
        record.set_end_time(end);
        // The members whom the demon's checks let in go along, each to a free cell of its own from the arrival cell;
        // the others stay where they are.
        const Cell arrival = Maps::arrivalCell(copy.mapId);
        for (Player* hunter : teamOf(player)) {
            if (!passes(checkOf(*hunter, player, *band))) continue;
            hunter->counters[DEMON_HUNTS_END] = end;
            hunter->counters[MISSION] = 1;
            maps.moveTo(*hunter, copy, copy.nearestFreeCell(arrival));
            hunter->send(record);
        }
    }

    void finish(Player& player, bool won) {
        player.counters[DEMON_HUNTS_END] = 0;
        moxproto::m_family_zhumo_challenge_result_toc result;
        result.set_is_win(won);
        result.set_exit_time(now() + EXIT_AFTER);
        player.send(result);
        if (!won) return;
        reward(player);
        // The hunt is the day's: it goes on, the side panel counting the run, until the last run of the day is won.
        ++player.daily(DEMON_HUNTS_RUNS);
        const bool done = player.daily(DEMON_HUNTS_RUNS) >= MAX_RUNS;
        if (done) player.counters[MISSION] = 0;
        tellMission(player);
        if (done) player.counters[TELLS_THE_END] = 1;
    }

    /// A won run pays what the band's rewards show, each piece that the role's class may wear.
    void reward(Player& player) {
        const auto band = bandOf(Roles::of(player).attr().grade());
        if (!band) return;
        const int64_t category = Roles::of(player).attr().category();
        std::vector<config::Item> won;
        for (const int64_t typeId : band->itemshow()) {
            const auto item = gameconfig::itemVO().find(typeId);
            if (item && (item->category_limit() == 0 || item->category_limit() == category))
                won.push_back({typeId, 1, false});
        }
        // A full bag keeps nothing from the player: the pieces come by mail.
        domain<Letters>().giveOrSend(player, won, rewardLetters::DEMON_HUNT);
    }

    void gather(Player& player, const moxproto::m_family_zhumo_gather_tos&) {
        const auto* copy = domain<Maps>().copyOf(player);
        // A role without a team has nobody to call: every other role without one is no mate of his.
        const int64_t team = Roles::of(player).base().team_id();
        if (!copy || team <= 0) return;
        // Each to a free cell beside the leader, so that those who come stand apart from him and from each other's
        // names.
        Occupancy cells = copy->occupancy();
        for (Player* member : server().players()) {
            if (member == &player || Roles::of(*member).base().team_id() != team) continue;
            const Cell cell = Followers::beside(cells, *copy, domain<Maps>().cellOf(player));
            cells.take(cell);
            moxproto::m_family_zhumo_gather_toc record;
            record.set_map_id(copy->mapId);
            record.set_tx(cell.x);
            record.set_ty(cell.y);
            member->send(record);
        }
    }

    /// The leader's call goes out as the game's line of a team that seeks members, whose link applies to his team.
    void recruit(Player& player, const moxproto::m_family_zhumo_zhaomu_tos&) {
        if (Roles::of(player).base().team_id() == 0) return;
        domain<Chat>().showOff(TEAM_CALL, {player.name, text::number(player.id)});
    }

    /// The clock's second at the last tick.
    int64_t checkedAt_ = 0;
    /// The monster ids of the bands' demons, by the lowest rebirth tier of the band.
    std::map<int64_t, int64_t> demons_;
    /// The checks that the demon's touch last showed each role, by its player id, until it enters.
    std::map<int64_t, moxproto::m_family_zhumo_panel_toc> shown_;
};

}  // namespace

DEVSERVER_DOMAIN(DemonHunts);

}  // namespace devserver
