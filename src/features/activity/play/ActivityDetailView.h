#pragma once

#include "features/activity/play/ActivityPlayEvents.h"
#include "ui/windows/BasePanel.h"

/// "活 动 介 绍": a timed activity or a daily dungeon, its entrance, terms, time, rules and rewards, and the ways to
/// its NPC when it was opened to enter.
class ActivityDetailView : public BasePanel {
public:
    explicit ActivityDetailView(const OpenCloseRequest& request);

    /// What the panel describes, from either table.
    struct Record {
        std::string name;
        std::string condition;
        std::string time;
        std::string desc;
        std::vector<int64_t> rewardIds;
        int64_t npcId = 0;
        bool isSkyBoxes = false;  ///< "天降宝箱", whose NPC is the boxes' own
    };

    static Record recordOf(const ActivityDetailOptions& options);
    /// Red when the text names a level that the role has not reached.
    static bool isConditionMet(const std::string& condition);

protected:
    void build() override;

private:
    void teleport();
    void walk();

    ActivityDetailOptions options_;
    Record record_;
};
