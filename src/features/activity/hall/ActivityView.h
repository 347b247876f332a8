#pragma once

#include "features/activity/hall/ActivityModel.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/BasePanel.h"

class TableCell;

/// The activity hall: a grid of icons, four a row, of the activity calendar (with its three tabs and a detail page for
/// each activity), of the welfare hall or of the reward square.
class ActivityView : public BasePanel {
public:
    explicit ActivityView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void showTabs();
    void showGrid(int tab);
    void fillCell(TableCell& cell, int position) const;
    void tapEntry(int position);
    void showDetail(const ActivityModel::CalendarEntry& entry);
    void go(const gameconfig::activityplayRow& row);
    void showRemaining(std::optional<int64_t> count);

    int kind_;
    int openTab_;
    bool showGuide_;
    int tab_ = 0;
    /// 1 the escort, 2 the demon ridge, 3 the bounties; 0 for none.
    int remainingKind_ = 0;
    std::vector<Markup> detailLines_;
};
