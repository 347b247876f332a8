/*
 * Sends the role towards a boss, preferring the NPC listed for the map and falling back on the
 * boss's reported cell, and returns which way was taken.
 */
#include "features/bosses/BossTravel.h"

#include "game/scene/SceneModule.h"
#include "game/scene/Travel.h"
#include "tables/chuangshiboss_npc.h"

BossRoute goToCreationBoss(int64_t mapId, const std::optional<CreationBossState>& state) {
    if (const auto npc = gameconfig::chuangshiboss_npc().find(mapId)) {
        if (Helper::isMyRoleCanFly()) {
            GameUtil::carryToNpcAndOpen(npc->npc_id());
        } else {
            GameUtil::findNpcAndOpen(npc->npc_id());
        }
        return BossRoute::Npc;
    }
    // Without an NPC or a state there is no destination, so nothing is started.
    if (!state) return BossRoute::None;
    SceneModule::startChangeMap(state->map_id, state->tx, state->ty);
    return BossRoute::Map;
}
