/*
 * Holds the boss entries in the server's order and derives the list of levels from them. Only a
 * full list rebuilds the levels and calls notifyChanged; a single update emits bossUpdated
 * instead. The getters filter copies, so callers may alter what they receive.
 */
#include "features/quests/bossList/BossListModel.h"

#include <algorithm>

#include "config/derived/Bosses.h"

void BossListModel::setBossList(std::vector<BossEntry> entries) {
    entries_ = std::move(entries);
    std::map<int, int> grades;
    // try_emplace keeps the first grade seen for a level: entries (80, 2), (60, 0), (80, 3) give
    // levels (60, 0), (80, 2).
    for (const BossEntry& entry : entries_) grades.try_emplace(entry.boss_level, entry.grade);
    levels_.clear();
    for (const auto& [level, grade] : grades) levels_.push_back({level, grade});
    notifyChanged();
}

void BossListModel::changeBossList(const BossEntry& entry) {
    if (!gameconfig::all_boss_info2().contains(entry.map_id)) return;
    const auto stored = std::ranges::find_if(entries_, [&entry](const BossEntry& other) {
        return other.map_id == entry.map_id && other.boss_level == entry.boss_level;
    });
    if (stored != entries_.end()) *stored = entry;
    // Emitted even when no stored entry matched.
    bossUpdated.emit(entry);
}

std::vector<BossEntry> BossListModel::getBossListByMap(int64_t mapId) const {
    auto found = entries_;
    std::erase_if(found, [mapId](const BossEntry& entry) { return entry.map_id != mapId; });
    return found;
}

std::vector<BossEntry> BossListModel::getBossListByBossLevel(int level) const {
    auto found = entries_;
    std::erase_if(found, [level](const BossEntry& entry) { return entry.boss_level != level; });
    std::ranges::stable_sort(found, {}, &BossEntry::map_id);
    return found;
}
