#pragma once

#include "game/widgets/ResultPanel.h"
#include "ui/windows/BasePanel.h"

/// "选择兵种类型": one of the two transformations that the own camp offers, chosen before the fight. It closes only
/// by the choice.
class CrossConflictChooseView : public BasePanel {
public:
    explicit CrossConflictChooseView(const OpenCloseRequest& request);

protected:
    void build() override;
    void onCloseClickedHandler() override;

private:
    void buildCard(int card, int64_t buffId);
    void choose(int card);

    int64_t battleTeam_;
    int choice_;
};

/// The outcome of a round: won or lost, the guild's prestige and the items.
class CrossConflictResultView : public ResultPanel {
public:
    explicit CrossConflictResultView(const OpenCloseRequest& request);
};
