#pragma once

#include <vector>

#include "tables/consume_activity.h"
#include "ui/windows/BasePanel.h"

class ProgressBar;

/// The panel "每 日 消 费": today's gifts with their states, and the way to the next one.
class DailyConsumeView : public BasePanel {
public:
    explicit DailyConsumeView(const OpenCloseRequest&) {}

protected:
    void build() override;

private:
    void refresh();
    void showProgress();

    /// Today's gifts, a copy that the rows may sort.
    std::vector<gameconfig::consume_activityRow> gifts_;
    Handle<ProgressBar> bar_;
    bool progressDone_ = false;
};
