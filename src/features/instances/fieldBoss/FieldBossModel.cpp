/*
 * Turns the server's boss list into entries that also carry a map and a floor, and picks the one
 * to feature. Both changing methods notify the watchers at the end, even if no entry changed.
 */
#include "features/instances/fieldBoss/FieldBossModel.h"

#include "tables/monsterVO.h"

void FieldBossModel::setList(const moxproto::m_dabao_fb_boss_toc& list) {
    bosses_.clear();
    std::map<int64_t, int64_t> layerByMap;
    for (const auto& boss : list.boss_info()) {
        const int64_t mapId = gameconfig::monsterVO().at(boss.typeid_()).findMapName();
        // emplace keeps the number of a map already met, and the size is read before the
        // insertion. Maps 7, 7, 9, 7 give floors 1, 1, 2, 1.
        const int64_t layer = layerByMap.emplace(mapId, std::ssize(layerByMap) + 1).first->second;
        bosses_.push_back({boss.typeid_(), boss.state(), mapId, layer});
    }
    notifyChanged();
}

void FieldBossModel::update(const moxproto::p_dabao_boss& boss) {
    for (Boss& listed : bosses_) {
        if (listed.typeid_ == boss.typeid_()) listed.state = boss.state();
    }
    notifyChanged();
}

std::optional<FieldBossModel::Boss> FieldBossModel::featured() const {
    if (bosses_.empty()) return {};
    const Boss* master =
        findIf(bosses_, [](const Boss& boss) { return gameconfig::monsterVO().at(boss.typeid_).is_slave() != 1; });
    return master ? *master : bosses_.front();
}
