#include "devserver/domains/TimedMaps.h"

#include <algorithm>

#include "config/InstanceMaps.h"
#include "config/derived/Bosses.h"
#include "config/derived/CrossServer.h"
#include "config/derived/Guild.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/ActivityCalendar.h"
#include "devserver/domains/Maps.h"
#include "tables/worldBoss.h"

namespace devserver {
namespace {

/// The kinds of boss map of the world-boss table.
constexpr int GUILD_BOSS_KIND = 1, WORLD_BOSS_KIND = 5;

template <int KIND>
std::vector<int64_t> timedBossMaps() {
    std::vector<int64_t> maps;
    for (const auto& row : gameconfig::worldBoss())
        if (row.type() == KIND) maps.push_back(row.map_id());
    return maps;
}

template <auto INDEX>
std::vector<int64_t> timedMapsKeyedIn() {
    std::vector<int64_t> maps;
    for (const auto& [id, row] : INDEX()) maps.push_back(id);
    return maps;
}

template <int64_t MAP>
std::vector<int64_t> timedMapAlone() {
    return {MAP};
}

using AtEnd = TimedMaps::AtEnd;

}  // namespace

const std::vector<TimedMaps::Row>& TimedMaps::rows() {
    static const std::vector<Row> rows = {
        {"帮派BOSS", timedBossMaps<GUILD_BOSS_KIND>, {18}},
        {"世界BOSS", timedBossMaps<WORLD_BOSS_KIND>, {13, 48, 49, 50}},
        {"阵营BOSS", timedMapsKeyedIn<&gameconfig::faction_boss2>, {79}},
        {"跨服大乱斗", timedMapAlone<CROSS_MELEE_MAP_ID>, {39, 57}, AtEnd::STAY_FOR_RESULT},
        {"跨服帮派战", timedMapAlone<CROSS_GVG_MAP_ID>, {70}, AtEnd::STAY_FOR_RESULT},
        {"跨服神龙", timedMapsKeyedIn<&gameconfig::cfg_cross_shenlong_map2>, {84, 85}},
        // Its three daily half-hours, and the weekly evening whose start prompt leads to it too.
        {"跨服神殿BOSS", timedMapAlone<CROSS_TEMPLE_BOSS_MAP_ID>, {72, 73, 74, 40}},
        {"跨服阵营战", timedMapAlone<CROSS_FACTION_WAR_MAP_ID>, {80}, AtEnd::STAY_FOR_RESULT},
        {"跨服BOSS", timedMapAlone<CROSS_BOSS_COPY_MAP_ID>, {35}},
    };
    return rows;
}

const TimedMaps::Row* TimedMaps::rowOf(int64_t mapId) const {
    const auto found = byMap_.find(mapId);
    return found == byMap_.end() ? nullptr : found->second;
}

std::optional<int64_t> TimedMaps::runningActivity(int64_t mapId) const {
    const Row* row = rowOf(mapId);
    if (!row) return std::nullopt;
    const auto& calendar = domain<ActivityCalendar>();
    const auto found = std::ranges::find_if(row->activities, [&calendar](int64_t id) { return calendar.running(id); });
    return found == row->activities.end() ? std::nullopt : std::optional(*found);
}

int TimedMaps::refusal(int64_t mapId) const {
    return rowOf(mapId) && !runningActivity(mapId) && !heldUntil(mapId) ? ERR_ACTIVITY_NOT_OPEN : 0;
}

int64_t TimedMaps::endOf(int64_t mapId) const {
    const Row* row = rowOf(mapId);
    if (!row) return 0;
    const auto& calendar = domain<ActivityCalendar>();
    const auto activity = runningActivity(mapId);
    const auto end = activity ? calendar.endOf(*activity) : std::nullopt;
    if (const auto held = heldUntil(mapId); !end && held) return *held;
    if (!end) return now() + calendar.lengthOf(row->activities.front());
    // A window of the row that begins as this one ends carries the map's time on, as it keeps the map open.
    int64_t last = *end;
    for (bool carried = true; carried;) {
        carried = false;
        for (const int64_t id : row->activities) {
            const auto next = calendar.windowEndFrom(id, last);
            if (next && *next > last) {
                last = *next;
                carried = true;
            }
        }
    }
    return last;
}

void TimedMaps::init() {
    for (const Row& row : rows())
        for (const int64_t map : row.maps()) byMap_.emplace(map, &row);
    domain<ActivityCalendar>().started.connect(*this, [this](int64_t id) { opened(id); });
    domain<ActivityCalendar>().ended.connect(*this, [this](int64_t id) { closed(id); });
}

/// A map that shows its result keeps its players after its window until they leave, or until its next window opens,
/// when those still there go back, so that each window's contest begins on an empty map. A window carried on by
/// another of the row's activities is no new opening.
void TimedMaps::opened(int64_t activity) {
    for (const Row& row : rows()) {
        if (std::ranges::find(row.activities, activity) == row.activities.end() || !open_.insert(&row).second) continue;
        if (row.atEnd == AtEnd::STAY_FOR_RESULT) sendBackFrom(row);
    }
}

/// Everyone on a map that this activity held open, and that no other of its row's activities holds open, goes back,
/// unless the map shows its result there.
void TimedMaps::closed(int64_t activity) {
    const auto& calendar = domain<ActivityCalendar>();
    for (const Row& row : rows()) {
        if (std::ranges::find(row.activities, activity) == row.activities.end() ||
            std::ranges::any_of(row.activities, [&calendar](int64_t id) { return calendar.running(id); }))
            continue;
        open_.erase(&row);
        if (row.atEnd == AtEnd::SEND_HOME) sendBackFrom(row);
    }
}

void TimedMaps::sendBackFrom(const Row& row) {
    std::vector<Player*> leaving;
    for (MapCopy* copy : domain<Maps>().copies()) {
        if (rowOf(copy->mapId) != &row) continue;
        if (heldUntil(copy->mapId)) continue;
        for (const auto& [id, player] : copy->players) leaving.push_back(player);
    }
    for (Player* player : leaving) domain<Maps>().sendBack(*player);
}

void TimedMaps::holdOpenToo(Hold hold) {
    holds_.push_back(std::move(hold));
}

std::optional<int64_t> TimedMaps::heldUntil(int64_t mapId) const {
    std::optional<int64_t> until;
    for (const Hold& hold : holds_)
        if (const auto end = hold(mapId)) until = std::max(until.value_or(*end), *end);
    return until;
}

void TimedMaps::released(int64_t mapId) {
    const Row* row = rowOf(mapId);
    if (!row || row->atEnd != AtEnd::SEND_HOME || runningActivity(mapId) || heldUntil(mapId)) return;
    std::vector<Player*> leaving;
    for (MapCopy* copy : domain<Maps>().copies())
        if (copy->mapId == mapId)
            for (const auto& [id, player] : copy->players) leaving.push_back(player);
    for (Player* player : leaving) domain<Maps>().sendBack(*player);
}

DEVSERVER_DOMAIN(TimedMaps);

}  // namespace devserver
