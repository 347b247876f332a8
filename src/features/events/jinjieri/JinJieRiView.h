#pragma once

#include <memory>
#include <set>

#include "game/widgets/hall/EventHall.h"

/// The advancement-day panel "开 服 活 动": a tab for each running sub-activity, built from the first answer, whose
/// page shows the header picture, the period, the rules and the rows.
class JinJieRiView : public EventHall {
public:
    explicit JinJieRiView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void createTabs();

    /// The tab of this type is shown first, if there is one.
    int64_t actType_;
    bool built_ = false;
    /// The types whose rows this panel has asked for; a tab shown again shows the model's copy.
    std::shared_ptr<std::set<int64_t>> requested_ = std::make_shared<std::set<int64_t>>();
};
