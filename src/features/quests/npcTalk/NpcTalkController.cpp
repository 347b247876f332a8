/*
 * Routes a request to talk with an NPC to the first thing that NPC has to offer. The steps run in
 * a fixed order and each ends the routing by answering true; the plain talk opens only when all
 * have declined. The talk and the main screen go together: opening one hides the other's parts,
 * and `closeTalk` brings them back. `init` binds the events, tells the scene which panel belongs
 * to an NPC and sets the gates of the entry panels, which leave through `enterMap`.
 */
#include "features/quests/npcTalk/NpcTalkController.h"

#include "config/WorldConstants.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/quests/guide/PlayerGuideModule.h"
#include "features/quests/mission/MissionEvents.h"
#include "features/quests/mission/MissionModel.h"
#include "features/quests/npcTalk/NpcEntryViews.h"
#include "features/quests/npcTalk/NpcTalkModel.h"
#include "features/quests/npcTalk/NpcTalkView.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/SceneModule.h"
#include "game/scene/Travel.h"
#include "tables/guaji.h"
#include "tables/mapServerVO.h"
#include "tables/mission.h"
#include "tables/npcBaseVo.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/windows/AlertView.h"

namespace {

// Each of the router's steps answers whether it has dealt with the NPC.

bool offerQuest(int64_t npcId) {
    const auto offered = missionModel().getNpcMissionIDListSorted(npcId);
    if (offered.empty()) return false;

    // Only the bounty NPC depends on the main quest. For any other NPC this is null, as it is for
    // a role without a main quest, and the first offered quest opens directly.
    const MissionPtr mainLine = npcId == MissionConstant::BOUNTY_NPC_ID ? missionModel().getMainMission() : nullptr;
    // Ids stand for progress along the main line: past the first bounty quest the usual view
    // opens, exactly at it the accept view, and before it only a tip appears.
    if (!mainLine || mainLine->id > MissionConstant::FIRST_BOUNTY_MISSION_ID) {
        openPanel<EventType::OPEN_CLOSE_MISSION_VIEW>(offered.front(), {.npcid = npcId});
    } else if (mainLine->id == MissionConstant::FIRST_BOUNTY_MISSION_ID) {
        openPanel<EventType::OPEN_CLOSE_MISSION_ACCEPT_VIEW>(offered.front(), {.npcid = npcId});
    } else {
        ui::showTip("请继续完成主线任务开启");
    }
    // The tip counts as an answer too, so the NPC's function is not tried after it.
    return true;
}

bool runFunction(int64_t npcId, const OpenCloseRequest& request) {
    const auto npc = gameconfig::npcBaseVo().find(npcId);
    if (!npc) return false;
    const NpcFunctionEntry* function = NpcTalkModel::getInstance().getConfigEvent(npc->npcNAIdStr());
    if (!function) return false;

    const NpcTalkOptions options = optionsOf<EventType::OPEN_NPC_TALK_VIEW>(request);
    NpcFunctionArgs args{npc->npcNAIdStr(), npcId, options.extra_args, request.index, options.ignoreTask};
    // The check must run before the callback, because it gets the arguments by reference and may
    // change them, such as the tab index. If it refuses, the NPC passes to the next step.
    if (function->checkFunc && !function->checkFunc(args)) return false;
    if (function->callback) function->callback(args);
    // True even without a callback: a function that is found keeps the NPC from falling through to
    // the talk.
    return true;
}

// Runs after `offerQuest` has found nothing to offer, and looks only at the first quest listed for
// the NPC. With 9 of 10 rounds done it offers the ride; with 10 of 10 it declines and the talk
// opens.
bool offerRideToBounty(int64_t npcId) {
    if (npcId != MissionConstant::BOUNTY_NPC_ID) return false;
    const auto held = missionModel().getNpcMissionList(npcId);
    if (held.empty() || held.front()->maxTimes <= held.front()->succTimes) return false;

    // Keeps the quest's id and not the quest, which may have changed by the time the player
    // confirms.
    ui::confirm("任务正在进行中，是否传送前往？", [missionId = held.front()->id] {
        if (const auto row = gameconfig::mission().find(missionId)) GameUtil::carryToMonsterRandom2(row->mapID());
    });
    return true;
}

/// The idle envoy keeps what the role has practised: its dialogue is the panel where the stored experience is claimed.
bool offerIdleExperience(int64_t npcId) {
    const auto practice = gameconfig::guaji().find(1);
    if (!practice || practice->npcId() != npcId) return false;
    openPanel(EventType::OPEN_CLOSE_GUAJI_PRACTICE_VIEW);
    return true;
}

// Since the check is skipped, the caller must supply whatever it would have filled in, such as the
// index.
void callFunction(const OpenCloseRequest& request) {
    const NpcFunctionArgs args = optionsOf<EventType::OPEN_NPC_OPTION_VIEW>(request);
    const NpcFunctionEntry* function = NpcTalkModel::getInstance().getConfigEvent(args.id);
    if (function && function->callback) function->callback(args);
}

}  // namespace

FEATURE_ENTRY(NpcTalkController)

void NpcTalkController::init() {
    listen<EventType::OPEN_NPC_TALK_VIEW>(&NpcTalkController::openCloseNpcTalkView);
    listen<EventType::OPEN_NPC_OPTION_VIEW>(callFunction);
    // Empty for an NPC missing from the table, for one without a function and for a function that
    // names no panel.
    sceneHooks().panelOfNpc = [](int64_t npcId) -> std::optional<EventType> {
        const auto npc = gameconfig::npcBaseVo().find(npcId);
        const NpcFunctionEntry* function =
            npc ? NpcTalkModel::getInstance().getConfigEvent(npc->npcNAIdStr()) : nullptr;
        return function ? function->panel : std::nullopt;
    };
    talk_.define({.layer = LayerManager::topLayer, .screenAnchor = anchor::TOP_RIGHT, .offset = {-100, -50}});

    // The gate keeps these panels from being built for an NPC without a row, which their
    // constructor needs.
    const PanelRules listed{.gate = NpcEntryView::isListed};
    levelMaps_.opensOn(EventType::OPEN_CLOSE_LEVELMAP_VIEW, listed);
    singleMap_.opensOn(EventType::OPEN_CLOSE_SUPER_RMB_NPC_VIEW, listed);
    mapChoice_.opensOn(EventType::OPEN_CLOSE_ZHUANGSHENG_SHENDIAN_NPC_VIEW, listed);
    rewardMap_.opensOn(EventType::OPEN_CLOSE_ITEMSHOW_ENTER_VIEW, listed);
    activityMap_.opensOn(EventType::OPEN_CLOSE_SHIWANGDIAN_NPC_VIEW, listed);
    longText_.opensOn(EventType::OPEN_CLOSE_JIAOZHU_NPC_VIEW, {.gate = JiaoZhuNpcView::isKnown});
}

void NpcTalkController::openCloseNpcTalkView(const OpenCloseRequest& request) {
    if (request.closes()) return closeTalk();

    const int64_t npcId = request.npcid.value_or(0);
    auto& guide = playerGuide();
    // The guide's remembered NPC is cleared as soon as it is reached, whichever step then deals
    // with it.
    if (guide.getNpcIdOnChangeMap() == npcId) guide.resetNpcIdOnChangeMap();

    // The order sets the priority, as the first true ends the chain. The special NPCs can still
    // offer quests, but do nothing beyond that.
    if (offerQuest(npcId) || NpcTalkModel::isSpecailNpc(npcId) || runFunction(npcId, request) ||
        offerIdleExperience(npcId))
        return;
    // A second request while the talk is open closes it. This comes before the ride, so that no
    // question pops up over an open talk.
    if (talk_.isOpen()) return closeTalk();
    if (offerRideToBounty(npcId)) return;
    // The screen hides its parts first, so that the talk asks for its room, and is placed at once, among those that
    // stay.
    dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_HIDDEN});
    talk_.open(request);
    if (Node* talk = talk_.getNode())
        ScreenRoom::getInstance().hold(*talk, {.wish = ScreenRoom::whereItIs(*talk), .rank = RoomRank::Dialog});
}

void NpcTalkController::closeTalk() {
    talk_.close();
    dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_NORMAL});
}

void NpcTalkController::enterMap(int64_t mapId) {
    if (gameconfig::mapServerVO().at(mapId).is_copy() == MAP_KIND_INSTANCE) {
        callHook(npcHooks().requestEnterFB, mapId);
    } else {
        SceneModule::startChangeMap(mapId);
    }
}
