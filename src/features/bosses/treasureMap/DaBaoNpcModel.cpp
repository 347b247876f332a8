/*
 * Rebuilds the directory's list from the world-boss table by comparing each map's tier with the
 * role's.
 */
#include "features/bosses/treasureMap/DaBaoNpcModel.h"

#include "features/activity/hall/ActivityModel.h"

void DaBaoNpcModel::initDaDaoConfig() {
    m_tDaBaoConfig.clear();
    for (const auto row : gameconfig::worldBoss()) {
        if (row.type() != DIRECTORY_TYPE) continue;
        const auto comparison = ActivityModel::compareMyJinJieLevel(row.map_id());
        // A map for which the comparison gives no result is left out rather than taken as tier
        // zero.
        if (!comparison) continue;
        // Zero means that the role stands at the map's tier, above zero that it is past it; a row
        // of another action type does not fit.
        const bool fits = row.npcActionType() == FROM_TIER ? *comparison >= 0
                          : row.npcActionType() == AT_TIER ? *comparison == 0
                                                           : false;
        if (fits) m_tDaBaoConfig.push_back(row);
    }
}
