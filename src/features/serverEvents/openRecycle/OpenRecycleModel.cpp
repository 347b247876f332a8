/*
 * Holds the server's last report for each recycle kind and each limit tab, and announces changes
 * by signal. Config lookups beside it are static and read the tables directly.
 */
#include "features/serverEvents/openRecycle/OpenRecycleModel.h"

#include <algorithm>

#include "base/Containers.h"

const OpenRecycleModel::Infos* OpenRecycleModel::getInfos(int kind) const {
    return findIn(infos_, kind);
}

void OpenRecycleModel::setInfos(int kind, std::vector<RecycleEntry> entries) {
    // The kind's whole list is replaced, never merged, so entries absent from the new report
    // vanish. Storing comes before both signals because their listeners read the model back.
    infos_.insert_or_assign(kind, Infos{std::move(entries)});
    datainfoChanged.emit(kind);
    rewardDataChanged.emit();
}

std::optional<gameconfig::open_recycle_dropRow> OpenRecycleModel::getFirstDropConfig(int64_t id) {
    return gameconfig::open_recycle_drop().find(id);
}

std::optional<gameconfig::open_recycle_singleRow> OpenRecycleModel::getSingleConfig(int64_t id) {
    return gameconfig::open_recycle_single().find(id);
}

std::vector<gameconfig::open_recycle_foreverRow> OpenRecycleModel::getForeverConfig() {
    const auto table = gameconfig::open_recycle_forever();
    return {table.begin(), table.end()};
}

std::vector<gameconfig::open_recycle_forever_typeRow> OpenRecycleModel::getAKeyRecoveryConfig() {
    const auto table = gameconfig::open_recycle_forever_type();
    return {table.begin(), table.end()};
}

const moxproto::p_open_recycle_limit* OpenRecycleModel::getRecycleTimes(int tab) const {
    return findIn(limits_, tab);
}

void OpenRecycleModel::setRecycleTimes(const std::vector<moxproto::p_open_recycle_limit>& limits) {
    // Tabs the new report leaves out lose their limit. If a tab appears twice, the last one wins.
    limits_.clear();
    for (const auto& limit : limits) limits_.insert_or_assign(limit.tab(), limit);
    recycleTimesChanged.emit();
}

// Only first kills count, and without any report yet the answer is false.
bool OpenRecycleModel::isNotice() const {
    const Infos* bosses = getInfos(BOSS_FIRST_KILL);
    return bosses && std::ranges::any_of(bosses->info,
                                         [](const RecycleEntry& entry) { return entry.status() == CLAIM_CLAIMABLE; });
}
