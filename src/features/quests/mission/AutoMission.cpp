/*
 * Turns the state of a quest into movement of the role: a walk to an NPC, an attack on a monster,
 * a touch of something to collect, or a transfer to the goal. autoFindTarget drives the main
 * quest: setOut picks the errand by the quest's status, and pursue takes the single goals of a
 * quest that is neither to be accepted nor finished. MissionController calls the accept and
 * hand-in entry points when messages arrive. autoDoMissionId outlives the single step and goes out
 * with the AUTO_DO_MISSION event.
 */
#include "features/quests/mission/AutoMission.h"

#include "features/quests/guide/PlayerGuideModule.h"
#include "features/quests/mission/MissionEvents.h"
#include "features/quests/mission/MissionModel.h"
#include "features/quests/mission/links/QuestTargets.h"
#include "game/battle/BattleModule.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/SceneModule.h"
#include "game/scene/Travel.h"
#include "runtime/Hook.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/Developer.h"
#include "runtime/state/GameGlobal.h"
#include "tables/mission.h"
#include "tables/monsterVO.h"

namespace {

/// From this level on a goal without a target of its own waits for the player's tap.
constexpr int SELF_RELIANT_LEVEL = 100;

void goAndHandIn(const MissionVO& mission) {
    if (MissionModel::getIsCollectMission(mission)) dispatchEvent<EventType::CLEAR_COLLECT>();
    GameUtil::findNpcAndOpenInFront(mission.completeNpcId);
}

// True means an errand was given. A FIND_NPC goal in STATUS_INDO gets none, nor does a goal whose
// monster has no row.
bool pursue(const MissionVO& mission, const MissionListener& goal) {
    if (goal.type == MissionConstant::LISTENER_TYPE_FIND_NPC && mission.status() != MissionConstant::STATUS_INDO) {
        GameUtil::findNpcAndOpenInFront(mission.completeNpcId);
        return true;
    }
    if (!isOneOf(goal.type, {MissionConstant::LISTENER_TYPE_MONSTOR, MissionConstant::LISTENER_TYPE_MONSTER_COLLECT,
                             MissionConstant::LISTENER_TYPE_COLLECT}))
        return false;
    // A MONSTOR goal names its monster in goal.value; the two collecting types derive it from the
    // quest's id instead.
    const int64_t typeId =
        goal.type == MissionConstant::LISTENER_TYPE_MONSTOR ? goal.value : GameUtil::getOneId(mission.id);
    const auto monster = gameconfig::monsterVO().find(typeId);
    if (!monster) return false;
    if (goal.type == MissionConstant::LISTENER_TYPE_COLLECT) {
        GameUtil::findMonsterAndTouch(typeId);
    } else {
        GameUtil::findMonsterAndAttack(monster->findMapName(), typeId);
    }
    return true;
}

/// False when the quest gives the role nowhere to go.
bool setOut(const MissionVO& mission) {
    if (mission.status() == MissionConstant::STATUS_FINISH) {
        goAndHandIn(mission);
        return true;
    }
    if (mission.status() == MissionConstant::STATUS_ACCEPT) {
        dataGlobal().bForceRunToPoint = true;
        GameUtil::findNpcAndOpenInFront(mission.targetNpcId);
        return true;
    }
    bool underWay = false;
    // The |= does not short-circuit, so each goal is pursued even after an earlier one gave true.
    // An empty list leaves the result false.
    for (const MissionListener& goal : mission.listenerList) underWay |= pursue(mission, goal);
    return underWay;
}

// The order of the cases matters. MODEL_4 ends here even when its monster row is missing, MODEL_1
// goes to the NPC even when taskTarget names a monster, and a MODEL_2 quest that is not a STAR
// quest stays put when taskTarget has no monster row.
void carryToGoal(gameconfig::missionRow row) {
    constexpr int kind = SceneModule::TRANSFER_QUEST;
    if (row.model() == MissionConstant::MODEL_2 && row.type() == MissionConstant::MISSION_TYPE_STAR)
        return GameUtil::carryToMonsterRandom(row.mapID());
    if (row.model() == MissionConstant::MODEL_4) {
        if (const auto source = gameconfig::monsterVO().find(GameUtil::getOneId(row.id())))
            GameUtil::carryToCollect(source->findMapName(), source->typeid_());
        return;
    }
    const auto monster = gameconfig::monsterVO().find(row.taskTarget());
    if (monster && row.model() != MissionConstant::MODEL_1)
        return GameUtil::carryToMonster(monster->findMapName(), row.taskTarget(), kind);
    if (row.model() != MissionConstant::MODEL_2) GameUtil::carryToNpc(row.completeNpcId(), kind);
}

}  // namespace

bool AutoMission::autoFindTarget(bool force) {
    if (BattleModule::isAutoFight() && !force) return false;
    if (isAutoDoMissionLevelLimit() || (gameGlobal().isDebug && !selfDev().isGoNewFB)) return false;
    const MissionPtr main = missionModel().getMainMission();
    if (!main || main->status() == MissionConstant::STATUS_CANNOT_ACCEPT) return false;

    const bool underWay = setOut(*main);
    // An earlier id is kept when setOut finds nothing, so the step below may name a quest driven
    // before.
    if (underWay) autoDoMissionId = main->id;
    const bool beginner = myRole().level() < SELF_RELIANT_LEVEL;
    // With no id kept and nowhere to go, level 99 sends the main quest's id with needclick true.
    // Level 100, if the level limit lets it get this far, sends an empty id with needclick false.
    const AutoMissionStep step{.id = !autoDoMissionId && beginner ? main->id : autoDoMissionId,
                               .needclick = beginner && !underWay};
    closePanel(EventType::CLOSE_MISSION_VIEW);
    dispatchEvent<EventType::AUTO_DO_MISSION>(step);
    return true;
}

bool AutoMission::isAutoDoMissionLevelLimit() {
    return myRole().level() > MissionConstant::AUTO_MISSION_LEVEL;
}

// Unlike autoFindTarget, this checks neither auto fight nor the level limit, and it sends no
// AUTO_DO_MISSION.
bool AutoMission::isHaveFinishMainTaskByMissIdAndFindTaret(int64_t missionId) {
    const MissionPtr main = missionModel().getMainMission();
    if (!main || main->id != missionId || main->status() != MissionConstant::STATUS_FINISH) return false;
    GameUtil::findNpcAndOpenInFront(main->completeNpcId);
    return true;
}

void AutoMission::handInIfDue(const MissionPtr& mission) {
    if (!mission || mission->status() != MissionConstant::STATUS_FINISH ||
        !gameconfig::mission().at(mission->id).isAutoSubmit())
        return;
    // Main line and STAR quests are left to the guide. Of the others only collect quests walk to
    // their NPC, and a BRANCH quest is not moved at all.
    if (MissionConstant::isMainLine(mission->type) || mission->type == MissionConstant::MISSION_TYPE_STAR) {
        playerGuide().hookMissionCanCommit(*mission);
    } else if (mission->type != MissionConstant::MISSION_TYPE_BRANCH && MissionModel::getIsCollectMission(*mission)) {
        goAndHandIn(*mission);
    }
}

void AutoMission::setOutAfterAccepting(int64_t missionId) {
    const auto row = gameconfig::mission().at(missionId);
    if (row.isAutoTrans()) {
        carryToGoal(row);
    } else if (row.isAutoFindNpc() && row.completeNpcId() > 0) {
        GameUtil::findNpcAndOpenInFront(row.completeNpcId());
    }
}

void switchAutoFight(bool on) {
    // Callers may repeat themselves, as helpWithKills does on progress messages; setAutoFight runs
    // only on a real change.
    if (BattleModule::isAutoFight() != on) BattleModule::setAutoFight(on);
}
