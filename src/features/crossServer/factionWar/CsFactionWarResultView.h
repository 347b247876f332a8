#pragma once

#include "game/widgets/ResultPanel.h"
#include "ui/windows/BasePanel.h"

/// The end of the faction war: won or lost, both totals, the player's place and score, and the rewards.
class CsFactionWarResultView : public ResultPanel {
public:
    explicit CsFactionWarResultView(const OpenCloseRequest& request);
};

/// "奖励展示": the faction war's rewards by personal score, by rank, and for the winning and the losing side.
class CsFactionWarRewardShowView : public BasePanel {
public:
    CsFactionWarRewardShowView() : BasePanel({.style = 2}) {}

protected:
    void build() override;
};
