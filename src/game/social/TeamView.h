#pragma once

#include "runtime/events/EventArgs.h"
#include "ui/windows/BasePanel.h"

/// The role's team and the teams it may join, on two tabs. An open request with index 4 shows the teams to join.
class TeamView : public BasePanel {
public:
    /// The index with which a panel asks for the teams to join.
    static constexpr int JOIN_INDEX = 4;

    explicit TeamView(const OpenCloseRequest& request) : BasePanel({.style = 2}), request_(request) {}

protected:
    void build() override;

private:
    OpenCloseRequest request_;
};
