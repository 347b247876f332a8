#include "features/quests/story/PlotGuideModule.h"

#include "config/WorldConstants.h"
#include "config/derived/Quests.h"
#include "config/fixed/Story.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/quests/story/PlotViews.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/BattleModule.h"
#include "game/role/SkillController.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/LockedTarget.h"
#include "game/scene/MapPanels.h"
#include "game/scene/MapRules.h"
#include "game/scene/SceneEvents.h"
#include "proto/newbie.pb.h"
#include "proto/newbie.send.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"

namespace {

constexpr int AUTO_FIGHT_AFTER_SECONDS = 3;
constexpr int TALK_Z = 1000;

bool isOnStoryMap() {
    return GameUtil::isInPlotFBMap(gameGlobal().map.mapId);
}

/// The story switches the fight on for each of its fights, and off as soon as their foes are down or a talk holds the
/// role: otherwise the line that says the role fights by itself would stand over the talk that follows a fight until
/// that talk was over, with nothing left to fight.
void stopFighting() {
    if (BattleModule::isAutoFight()) BattleModule::setAutoFight(false);
}

void holdStill() {
    if (MyPlayer* me = ElementsManager::justGetMyPlayer()) me->resumeNormal();
    stopFighting();
    SkillModule::clearContinueTimer();
    ElementsManager::clearLockedTarget();
}

}  // namespace

FEATURE_ENTRY(PlotGuideModule)

void PlotGuideModule::init() {
    listen<EventType::GAME_ENTER>(&PlotGuideModule::startRun);
    listen<EventType::MAP_ENTER>([this] {
        if (running_ && gameGlobal().map.mapId == MAIN_CITY_MAP_ID) endRun();
    });
    listen<EventType::OPEN_CLOSE_PLOT_TALK_VIEW>(&PlotGuideModule::openCloseTalk);
    listen<EventType::MONSTER_INFO_DEAD>(&PlotGuideModule::countKill);
    onMessage<moxproto::m_newbie_king_appear_toc>([this] { ++phase_; });

    const std::vector<std::string> atlases{"allPlist/plot.plist"};
    talk_.define(
        {.atlases = atlases, .layer = LayerManager::topLayer, .zOrder = TALK_Z, .screenAnchor = anchor::BOTTOM});
    // Above the talk, which takes every touch, so that the story can be skipped while someone speaks.
    skip_.define(
        {.atlases = atlases, .layer = LayerManager::topLayer, .zOrder = TALK_Z + 1, .screenAnchor = anchor::TOP_RIGHT});
    closing_.define({.layer = LayerManager::topLayer, .zOrder = 1});
    // The main screen hides the quests' tracker inside an instance; the story's stands in its place.
    tracker_.define(FbBaseView::rules());
    MapPanels::add(tracker_, GameUtil::isInPlotFBMap);
}

void PlotGuideModule::startRun() {
    if (!isOnStoryMap()) return;
    running_ = true;
    skip_.open();
    openedPhases_.clear();
    minionsLeft_.clear();
    beaten.set({});
    for (int number = 1; number <= story::MINION_COUNT; ++number) {
        minionsLeft_.insert(story::minionTypeId(dataGlobal().myCategory, number));
    }
    tick_.stop();
    tick_ = after(1, [this] { tick_ = every(1, &PlotGuideModule::tick); });
}

void PlotGuideModule::endRun() {
    dispatchEvent<EventType::CLEAR_SKILL_SHORT_CUT>();
    SkillController::clearShortCutList();
    skip_.close();
    closePanel(EventType::OPEN_CLOSE_PLOT_TALK_VIEW);
    running_ = false;
    phase_ = MINIONS;
    idleSeconds_ = 0;
}

void PlotGuideModule::tick() {
    if (!isOnStoryMap()) return tick_.stop();
    if (openedPhases_.insert(phase_).second) {
        openPanel<EventType::OPEN_CLOSE_PLOT_TALK_VIEW>({phase_, guard([this, phase = phase_] { endTalk(phase); })});
    }
    if (talk_.isOpen()) holdStill();

    const MyPlayer* me = ElementsManager::justGetMyPlayer();
    idleSeconds_ = !talk_.isOpen() && me && me->isStand() ? idleSeconds_ + 1 : 0;
    if (idleSeconds_ >= AUTO_FIGHT_AFTER_SECONDS) dispatchEvent<EventType::TO_AUTO_FIGHT>({true});
}

void PlotGuideModule::endTalk(int phase) {
    dispatchEvent<EventType::TO_AUTO_FIGHT>({phase == MINIONS || phase == BOSS});
    if (phase == CHALLENGE) send::m_newbie_king_appear_tos();
    if (phase == VICTORY) closing_.open();
}

void PlotGuideModule::countKill(const DeadMonster& monster) {
    if (!running_) return;
    beaten.edit([&monster](auto& types) { types.insert(monster.typeId); });
    const bool lastMinion = minionsLeft_.erase(monster.typeId) > 0 && minionsLeft_.empty();
    if (!lastMinion && monster.typeId != story::bossTypeId(dataGlobal().myCategory)) return;
    ++phase_;
    stopFighting();
}

void PlotGuideModule::openCloseTalk(const OpenCloseRequest& request) {
    if (talk_.isOpen()) {
        talk_.close();
        dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_NORMAL});
    }
    const int phase = optionsOf<EventType::OPEN_CLOSE_PLOT_TALK_VIEW>(request).plot_type;
    if (request.closes() || gameconfig::newplaysConfig()[phase].empty()) return;
    talk_.open(request);
    if (talk_.isOpen()) dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_HIDDEN});
}
