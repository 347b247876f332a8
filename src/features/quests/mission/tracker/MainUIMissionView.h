#pragma once

#include "features/mainScreen/MainUIParts.h"
#include "features/quests/mission/MissionEvents.h"

class TableView;
template <class Item>
class ListView;
struct RoleFieldChange;

/// The quest tracker at the left of the main screen, with the team on its second tab.
class MainUIMissionView : public QuestTrackerPart {
public:
    void setIsVisable(bool shown) override { takesTaps_ = shown; }
    void showMissionFlyShape(bool shown) override;

private:
    enum Tab { QUESTS = 1, TEAM = 2 };
    /// Why a line is acted on.
    enum class Cause { Tap, Automation, Refresh };

    void build() override;
    void buildControls();
    void updateFlyShoe();
    void allowNudge();
    void listenToNews();
    void selectTab(int tab);
    void moveAction(bool show);
    void updateArrowOrEffect(const TableView* list);

    void updateMissionListContent(bool isInit);
    void createMissionList();
    void onLevelChanged();
    void onGradeChanged(const RoleFieldChange& change);
    void onAutoDoMission(const AutoMissionStep& step);
    void actOnLine(int index, Cause cause);
    void showMissionTips(const TrackerEntry& entry, int index);

    void updateTeamContent();

    /// All that slides away on folding.
    BaseLayer* body_ = nullptr;
    Handle<ListView<TrackerEntry>> missions_;
    Handle<Node> team_, tips_, arrow_;
    int curSelectedIndex_ = QUESTS;
    size_t activityCount_ = 0;
    bool takesTaps_ = true;
    bool unfolded_ = true;
};
