/*
 * Fills the tables of quest guidance when the singleton is built, and answers from them by quest
 * id or by NPC function.
 */
#include "features/quests/guide/GuideConfig.h"

#include "base/Containers.h"
#include "features/quests/mission/MissionModel.h"
#include "game/scene/Travel.h"
#include "runtime/events/Dispatcher.h"

namespace {

constexpr int64_t PRACTICE_MISSION_ID = 80000102;
constexpr int64_t CITY_LORD_NPC_ID = 40002102;
/// Automatic questing pauses after this one.
constexpr int64_t PAUSING_MISSION_ID = 10000180;

}  // namespace

GuideConfig::GuideConfig()
    : npc_guide{{"177", {10000194, 10000200, 10000206, 10000212, 10000218, 10000224, 10000230}},
                {"244", {10000125, 10000136, 10000146, 10000157}}} {
    mission_guide[PRACTICE_MISSION_ID] = {
        .accept_callback =
            [] { openPanel(EventType::OPEN_CLOSE_AUTO_MISSION_FBENTER_VIEW, {.id = PRACTICE_MISSION_ID}); },
        .commit_callback = [] { GameUtil::findNpcAndOpen(CITY_LORD_NPC_ID); },
    };
    // The empty callback is what makes the pause: it runs in place of the automatic step. Without
    // it, questing would go on.
    mission_guide[PAUSING_MISSION_ID] = {.commit_callback = [] {}};
}

const QuestGuideEntry* GuideConfig::entryOf(int64_t missionId) {
    return findIn(getInstance().mission_guide, missionId);
}

std::optional<int> GuideConfig::checkMissionInListByNpcNAIdStr(const std::string& function) {
    const auto* listed = findIn(getInstance().npc_guide, function);
    if (!listed) return {};
    // The order of getMissionSortArr() decides when several listed quests qualify: the first one
    // with a param wins.
    for (const MissionPtr& mission : missionModel().getMissionSortArr()) {
        const QuestGuideEntry* entry = entryOf(mission->id);
        // The param is tested for being present, so a tab numbered 0 counts as an answer.
        if (listed->contains(mission->id) && entry && entry->param) return entry->param;
    }
    return {};
}
