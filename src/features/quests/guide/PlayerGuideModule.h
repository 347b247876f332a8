#pragma once

#include "features/quests/mission/MissionVO.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class PKModeGuidePanel;
class TableView;

/// Keeps a questing role moving: it goes on after a quest is accepted, completed or handed in, and nudges a young role
/// that stands idle. The tips on panels are `GuideRegistry`'s.
class PlayerGuideModule : public Controller<PlayerGuideModule> {
public:
    void init();

    // --- The moments of a quest
    void hookMissionAccept(const MissionPtr& mission);
    void hookMissionCanCommit(const MissionVO& mission);
    static void hookMissionFinish(int64_t missionId);
    /// What to run in place of the link of a quest in progress; empty for none.
    static std::function<void()> getMissionLinkCallback(int64_t missionId);
    /// What runs half a second after the quest is accepted, and after it is handed in, in place of questing on; empty
    /// for none.
    static std::function<void()> getMissionAcceptCallback(int64_t missionId);
    static std::function<void()> getMissionCommitCallback(int64_t missionId);
    /// In the war-god instance of its quest the idle seconds count while the role stands, with no nudge.
    static bool doAutoFightGuide();

    /// The guided quest is in progress and has a guide entry.
    static bool isInGuideMission();

    /// The hand-in NPC of the quest that was completed last, until the player has talked to it; else 0.
    int64_t getNpcIdOnChangeMap() const { return handInNpcId_; }
    void resetNpcIdOnChangeMap() { handInNpcId_ = 0; }

    /// Takes the idle nudge away and counts the idle seconds anew.
    void removeGuideAni();
    /// The same, but only while it shows the text with this number.
    void removeGuideAniByIndex(int index);

    /// False while the tracker is folded, or another pointer is shown: there is no idle nudge then.
    bool isGuideShow = true;
    /// The tracker's list of quests, whose first line, the main quest's, the idle nudge points at.
    Handle<TableView> trackerLines;
    /// True while a panel waits for the player's answer.
    bool STOP_AUTO_DO_MISSION = false;
    /// Read by the equipment recycling; nothing sets it.
    bool isEquipRecycle = false;

private:
    void fillScreenHooks();
    void openCloseDominateTipsView(const OpenCloseRequest& request);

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

inline PlayerGuideModule& playerGuide() {
    return PlayerGuideModule::getInstance();
}
