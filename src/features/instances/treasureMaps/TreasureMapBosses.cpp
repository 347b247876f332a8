/*
 * Turns the server's boss messages into the sorted rows of the boss list. listOf builds the list
 * and adds floor headers, update replaces one boss and sorts again, and headerIndexOf finds a
 * floor's header. Both ways of changing the list end in sortList, which keeps each header ahead of
 * its bosses.
 */
#include "features/instances/treasureMaps/TreasureMapBosses.h"

#include <set>

#include "base/Containers.h"
#include "tables/monsterVO.h"

namespace {

/// Not shown in the list.
constexpr int64_t HIDDEN_BOSS = 67001001;

TreasureMapBoss toBoss(const moxproto::p_dabao_boss& boss) {
    // A type without a monster row falls under map 0.
    const auto monster = gameconfig::monsterVO().find(boss.typeid_());
    return {boss.typeid_(), boss.state(), boss.time(), monster ? monster->findMapName() : 0};
}

/// By map with its header first; then the living by type, the waiting by their return, the killed.
auto sortKey(const TreasureMapBoss& boss) {
    const int group = boss.isHeader()                          ? 0
                      : boss.state == TreasureMapBoss::ALIVE   ? 1
                      : boss.state == TreasureMapBoss::WAITING ? 2
                                                               : 3;
    const int64_t within = group == 1 ? boss.typeId : group == 2 ? boss.time : 0;
    return std::tuple(boss.mapId, group, within);
}

void sortList(std::vector<TreasureMapBoss>& list) {
    // Killed bosses of one map have equal keys, and the stable sort keeps them in the order they
    // had.
    std::ranges::stable_sort(list, {}, sortKey);
}

}  // namespace

namespace TreasureMapBosses {

std::vector<TreasureMapBoss> listOf(const moxproto::m_dabao_fb_boss_toc& list) {
    std::vector<TreasureMapBoss> bosses;
    std::set<int64_t> maps;
    for (const auto& boss : list.boss_info()) {
        if (boss.typeid_() == HIDDEN_BOSS) continue;
        bosses.push_back(toBoss(boss));
        maps.insert(bosses.back().mapId);
    }
    // Bosses of a single map need no header.
    if (maps.size() > 1) {
        int64_t layer = 0;
        // The set runs in ascending order, so floors are numbered by map id: maps 30, 10 and 20
        // become floors 3, 1 and 2. The headers are appended here and reach their places by the
        // sort.
        for (const int64_t mapId : maps) bosses.push_back({.mapId = mapId, .layer = ++layer});
    }
    sortList(bosses);
    return bosses;
}

void update(std::vector<TreasureMapBoss>& list, const moxproto::p_dabao_boss& boss) {
    // A boss that is not listed, such as the hidden one, is ignored rather than added.
    if (auto* listed = findIf(list, [&boss](const auto& each) { return each.typeId == boss.typeid_(); })) {
        *listed = toBoss(boss);
        sortList(list);
    }
}

int headerIndexOf(const std::vector<TreasureMapBoss>& list, int64_t mapId) {
    const auto found =
        std::ranges::find_if(list, [mapId](const auto& each) { return each.isHeader() && each.mapId == mapId; });
    // 0 stands both for a header in front and for none found.
    return found == list.end() ? 0 : static_cast<int>(found - list.begin());
}

}  // namespace TreasureMapBosses
