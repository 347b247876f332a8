#pragma once

#include <set>

#include "features/serverEvents/openRecycle/RecycleViews.h"
#include "runtime/time/TimerManager.h"

class TabBar;

/// The permanent recycle: a tab for each group of equipment lines, a card for each item the server buys back at any
/// time, the day's limit of a tab, red dots on the tabs whose items the bag holds, and for high levels the one-key
/// recycle of whole groups.
class EquipRecycleLongTimeView : public BaseLayer {
public:
    static constexpr int TABS = 4;
    static constexpr int64_t ONE_KEY_LEVEL = 500;

    EquipRecycleLongTimeView() : BaseLayer({.layout = "EquipRecycleLongTimeView"}) {}

    void changeTab(int tab);
    void updateTable(int tab);
    /// Rebuilds the list of the selected tab.
    void refresh() { updateTable(selected_); }
    void updateTimes();
    void showTalks();
    /// The tabs that hold an item which the bag holds.
    static std::set<int64_t> getNoticeDict();
    /// The rows of a tab in the order shown: those the bag holds first, then by id.
    static std::vector<gameconfig::open_recycle_foreverRow> rowsOf(int tab);

protected:
    void build() override;
    void onEnter() override;
    void onExit() override;

private:
    void bagChange();
    void updateNotice();

    int selected_ = 0;
    Timer pendingRefresh_;
    Handle<TabBar> tabs_;
    Handle<Node> talks_;
};
