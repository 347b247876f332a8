/*
 * Asks for the leaders on entering a map listed in city_lingxiu_map and turns the reply into
 * refreshed statues and captions. The reply goes into StatueModel first and the statues are
 * updated after it, because the caption hook reads its names from that model. The hook gets from
 * an npc id to a seat, and from the seat to its leader.
 */
#include "features/quests/statues/StatueController.h"

#include "config/derived/Guild.h"
#include "features/quests/statues/NpcLeaderView.h"
#include "features/quests/statues/StatueModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/elements/NpcElement.h"
#include "proto/city_lingxiu.send.h"
#include "runtime/state/GameGlobal.h"

FEATURE_ENTRY(StatueController)

namespace {

void changMapEntryFunc() {
    if (gameconfig::city_lingxiu_map().contains(gameGlobal().map.mapId)) send::m_city_lingxiu_info_tos();
}

void m_city_lingxiu_info_toc(const moxproto::m_city_lingxiu_info_toc& reply) {
    StatueModel::getInstance().setLeaderInfo(reply);
    for (const auto& leader : reply.list()) {
        const auto seat = gameconfig::city_lingxiu_reward().find(leader.lingxiu_id());
        // A seat without a row, or one whose statue is not in the scene, is skipped; its leader is
        // in the model all the same.
        if (NpcElement* statue = seat ? ElementsManager::getNpcByKey(seat->npcId()) : nullptr)
            statue->updateData(statue->ndata);
    }
}

std::string leaderShownBy(int64_t npcId) {
    const auto* seat = gameconfig::city_lingxiu_reward2().find(npcId);
    const auto* leader = seat ? StatueModel::getInstance().getLeaderInfo(seat->lingxiu_id()) : nullptr;
    // Empty both for an npc that has no seat and for a vacant seat, whose role_id is not above 0.
    return leader ? leader->role_name() : std::string();
}

}  // namespace

void StatueController::init() {
    listen<EventType::CHANGED_MAP>(changMapEntryFunc);
    onMessage<moxproto::m_city_lingxiu_info_toc>(m_city_lingxiu_info_toc);
    sceneHooks().getNpcCaption = leaderShownBy;
    // The seats that no leader holds show their icons grey: the continent's five.
    panel_.opensOn(EventType::OPEN_CLOSE_NPCLEADER_VIEW,
                   {.atlases = {"allPlist/npcleader.plist"},
                    .shownGrey = {"#npcleader/icon1.png", "#npcleader/icon2.png", "#npcleader/icon3.png",
                                  "#npcleader/icon4.png", "#npcleader/icon5.png"}});
}
