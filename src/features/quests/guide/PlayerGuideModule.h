#pragma once

#include "features/quests/mission/MissionVO.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class PKModeGuidePanel;

/// Keeps a questing role moving: it goes on after a quest is accepted, completed or handed in, and nudges a young role
/// that stands idle. Quests reach it through `MissionHooks`; the tips on panels are `GuideRegistry`'s.
class PlayerGuideModule : public Controller<PlayerGuideModule> {
public:
    void init();

    /// The guided quest is in progress and has a guide entry.
    static bool isInGuideMission();

    /// The hand-in NPC of the quest that was completed last, until the player has talked to it; else 0.
    int64_t getNpcIdOnChangeMap() const { return handInNpcId_; }
    void resetNpcIdOnChangeMap() { handInNpcId_ = 0; }

    /// Takes the idle nudge away and counts the idle seconds anew.
    void removeGuideAni();
    /// The same, but only while it shows the text with this number.
    void removeGuideAniByIndex(int index);

private:
    void fillQuestHooks();
    void fillScreenHooks();
    void openCloseDominateTipsView(const OpenCloseRequest& request);

    void toFinishTask(const MissionVO& mission);
    void leaveOnceLooted(int64_t mapId);
    void questUntilUnderWay();
    void mapEnterHandler();

    void tick();
    void showNudge(const MissionVO& mainMission);

    PanelOpener<PKModeGuidePanel> pkModeGuide_;
    Handle<Node> dominateTip_;

    Timer tick_, isAutoWay_;
    Owner awaitingPickUp_;
    Handle<Node> nudge_;
    int nudgeIndex_ = 0;
    int idleSeconds_ = 0;
    bool mainUIHidden_ = false;
    int64_t handInNpcId_ = 0;
};
