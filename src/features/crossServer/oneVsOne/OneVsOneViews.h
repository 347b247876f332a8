#pragma once

#include "game/widgets/sidePanel/FbBaseView.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BasePanel.h"

/// The side panel of the arena's maps. On the wait map: the role's place, war merit, the stage and the wait; on a duel
/// map: the two fighters and the time of the duel. It keeps the layer that it was built with.
class CSOneVsOneInfoView : public FbBaseView {
public:
    CSOneVsOneInfoView() : FbBaseView({.size = {260, 245}}) {}

protected:
    void build() override;

private:
    void createWaitLayer();
    void createFightLayer();
    void showStanding();
    void showStage();
    /// "你已止步" and the round, once the role has been knocked out.
    void showElimination();
    void updateFightInfo();
    void countDownTo(int64_t endTime);

    bool isLose_ = false;
    Deadline remain_;
};

/// "跨服排名": the whole ranking of the contest, the role's own line in green.
class CSOneVsOneRankView : public BasePanel {
public:
    CSOneVsOneRankView() : BasePanel({.style = 3, .size = {570, 550}}) {}

protected:
    void build() override;
};

/// The result of a duel: won, lost or a bye, with the honour and experience it gives; it closes itself after ten
/// seconds.
class CSFinishView : public BaseLayer {
public:
    CSFinishView() : BaseLayer({.touches = Touches::Everywhere}) {}

protected:
    void build() override;

private:
    Deadline closing_;
};
