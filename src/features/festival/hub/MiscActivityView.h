#pragma once

#include "ui/windows/BasePanel.h"

class TabBar;

/// The festival hub, "节日活动": a tab for each holiday activity that the server announces, and beside it the chosen
/// activity's page under its time and rules. The pages come from `HubPages`.
class MiscActivityView : public BasePanel {
public:
    MiscActivityView() : BasePanel({}) {}

    /// Turns to the tab of the activity, when it has one.
    void changTabId(int64_t activityId);

protected:
    void build() override;

private:
    void refresh();
    void select(int index);
    void showHeader(int index);

    Handle<TabBar> tabs_;
    Handle<Node> page_;
    /// The activity shown; 0 before the first selection. A new list keeps it by id.
    int64_t curId_ = 0;
};
