#include "features/crossServer/bonfire/server/Bonfires.h"

#include <algorithm>

#include "config/InstanceMaps.h"
#include "config/MapGrid.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "proto/cross_bonfire.pb.h"
#include "proto/cross_devil.pb.h"

namespace devserver {

/// What a bonfire of a kind gives at each gain, and what it holds when it is lit.
struct BonfireKind {
    int64_t typeId;
    /// Where it burns from the field's arrival cell, clear of the field's bosses.
    Cell offset;
    int64_t exp, grade;
    int64_t stockExp, stockGrade;
};

namespace {

constexpr BonfireKind BIG_FIRE{
    .typeId = 40000101, .offset = {3, -5}, .exp = 120000, .grade = 30, .stockExp = 4800000, .stockGrade = 1200};
constexpr BonfireKind SMALL_FIRE{
    .typeId = 40000102, .offset = {4, 3}, .exp = 60000, .grade = 15, .stockExp = 1200000, .stockGrade = 300};
constexpr const BonfireKind* FIRE_KINDS[] = {&BIG_FIRE, &SMALL_FIRE};

constexpr int64_t GAIN_INTERVAL = 5, LIFE_SECONDS = 10 * 60, RELIGHT_SECONDS = 2 * 60;
/// How many cells from the fire a role may stand and still gain by it: the figure stands tall over its cell, and a role
/// beside the flames is several cells above it.
constexpr int REACH = 5;
constexpr int64_t GAINS_A_DAY = 20;
constexpr const char* GAINS_TODAY = "bonfire.gains";
/// The role's cultivation (修为), which it keeps for good.
constexpr const char* CULTIVATION = "cultivation";

}  // namespace

void Bonfires::init() {
    domain<Maps>().opened.connect(*this, [this](MapCopy& copy) {
        if (copy.mapId != DEVIL_ISLAND_FIELD_MAP_ID) return;
        for (const BonfireKind* kind : FIRE_KINDS) light(copy, *kind);
    });
    on(&Bonfires::info);
    // A panel left open shows the gains left today, which start anew with the day, where no gain tells them.
    server().changed.connect(*this, [this](Player& player, News subject) {
        const auto watched = watched_.find(player.id);
        if (subject != News::Day || watched == watched_.end()) return;
        const auto fire = fires_.find(watched->second);
        if (fire != fires_.end() && fire->second.copy && fire->second.copy->players.contains(player.id))
            player.send(report(player, watched->second));
    });
}

int64_t Bonfires::cultivation(Player& player) {
    return player.counters[CULTIVATION];
}

bool Bonfires::needsTick() const {
    return !(fires_.empty() && unlit_.empty()) && server().atEvery(1);
}

void Bonfires::tick(double) {
    std::vector<Handle<MapCopy>> changedOn;
    for (auto each = fires_.begin(); each != fires_.end();) {
        Fire& fire = each->second;
        if (!fire.copy) {
            each = fires_.erase(each);
            continue;
        }
        if (fire.nextGainAt <= now()) warm(each->first, fire);
        if (burning(fire)) {
            ++each;
            continue;
        }
        fire.copy->removeMonster(each->first);
        unlit_.push_back({.copy = fire.copy, .kind = fire.kind, .at = now() + RELIGHT_SECONDS});
        changedOn.push_back(fire.copy);
        each = fires_.erase(each);
    }
    std::erase_if(unlit_, [](const Unlit& unlit) { return !unlit.copy; });
    for (auto each = unlit_.begin(); each != unlit_.end();) {
        if (each->at > now()) {
            ++each;
            continue;
        }
        const Unlit due = *each;
        each = unlit_.erase(each);
        light(*due.copy, *due.kind);
        changedOn.push_back(due.copy);
    }
    for (const Handle<MapCopy>& copy : changedOn) {
        if (copy) changed.emit(*copy);
    }
}

void Bonfires::light(MapCopy& copy, const BonfireKind& kind) {
    const Cell arrival = Maps::arrivalCell(copy.mapId);
    const Cell place = copy.nearestFreeCell({arrival.x + kind.offset.x, arrival.y + kind.offset.y});
    const auto& monster =
        copy.addMonster(kind.typeId, place, [](moxproto::p_map_monster& record) { record.set_is_bonfire(true); });
    fires_[monster.monsterid()] = {.copy = copy,
                                   .kind = &kind,
                                   .cell = place,
                                   .endsAt = now() + LIFE_SECONDS,
                                   .exp = kind.stockExp,
                                   .grade = kind.stockGrade,
                                   .nextGainAt = now() + GAIN_INTERVAL};
}

bool Bonfires::burning(const Fire& fire) const {
    return fire.endsAt > now() && fire.exp > 0 && fire.grade > 0;
}

void Bonfires::warm(int64_t id, Fire& fire) {
    fire.nextGainAt = now() + GAIN_INTERVAL;
    for (const auto& [roleId, player] : fire.copy->players) {
        if (!burning(fire)) return;
        const Cell at = domain<Maps>().cellOf(*player);
        if (getGridDistance(at, fire.cell) > REACH) continue;
        int64_t& gains = player->daily(GAINS_TODAY);
        if (gains >= GAINS_A_DAY) continue;
        ++gains;
        const int64_t exp = std::min(fire.kind->exp, fire.exp), grade = std::min(fire.kind->grade, fire.grade);
        fire.exp -= exp;
        fire.grade -= grade;
        domain<Roles>().addExp(*player, exp);
        player->counters[CULTIVATION] += grade;
        // The fire's panel, where the role has it open, shows what the gain took and the gains left.
        player->send(report(*player, id));
    }
}

void Bonfires::info(Player& player, const moxproto::m_cross_bonfire_info_tos& request) {
    watched_[player.id] = request.monster_id();
    player.send(report(player, request.monster_id()));
}

/// A fire that is no longer there reads as burnt out.
moxproto::m_cross_bonfire_info_toc Bonfires::report(Player& player, int64_t fireId) const {
    moxproto::m_cross_bonfire_info_toc reply;
    reply.set_monster_id(fireId);
    reply.set_remain_times(player.leftToday(GAINS_TODAY, GAINS_A_DAY));
    if (const auto fire = fires_.find(fireId); fire != fires_.end()) {
        const Fire& burning = fire->second;
        reply.set_interval(GAIN_INTERVAL);
        reply.set_exp(burning.kind->exp);
        reply.set_grade(burning.kind->grade);
        reply.set_remain_exp(burning.exp);
        reply.set_remain_grade(burning.grade);
        reply.set_life_time(burning.endsAt);
    }
    return reply;
}

/// While nobody is on the field its fires wait to be lit as somebody comes, so they count as burning.
void Bonfires::describe(moxproto::m_cross_devil_mission_toc& report) const {
    const bool fieldOpen = std::ranges::any_of(fires_, [](const auto& fire) { return fire.second.copy.get(); }) ||
                           std::ranges::any_of(unlit_, [](const Unlit& unlit) { return unlit.copy.get(); });
    struct Told {
        int32_t burning = 0;
        int64_t nextAt = 0;
    };
    const auto tell = [&](const BonfireKind& kind) {
        Told told{.burning = fieldOpen ? 0 : 1};
        for (const auto& [id, fire] : fires_) told.burning += fire.copy && fire.kind == &kind;
        for (const Unlit& unlit : unlit_) {
            if (unlit.copy && unlit.kind == &kind) told.nextAt = unlit.at;
        }
        return told;
    };
    const Told big = tell(BIG_FIRE), small = tell(SMALL_FIRE);
    report.set_big_bonfire_status(big.burning > 0 ? 1 : 0);
    report.set_big_bonfire_remain(big.burning);
    if (big.burning == 0) report.set_big_bonfire_reborn(big.nextAt);
    report.set_little_bonfire_status(small.burning > 0 ? 1 : 0);
    report.set_little_bonfire_remain(small.burning);
    if (small.burning == 0) report.set_little_bonfire_reborn(small.nextAt);
}

DEVSERVER_DOMAIN(Bonfires);

}  // namespace devserver
