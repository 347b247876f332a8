#pragma once

#include "features/instances/runeTower/InfiniteTowerEvents.h"
#include "game/widgets/ResultPanel.h"

/// The end of a challenge, won or lost. It leaves the instance when its time is up.
class InfiniteFBResultView : public ResultPanel {
public:
    /// The request's options are a TowerResult.
    explicit InfiniteFBResultView(const OpenCloseRequest& request);
    explicit InfiniteFBResultView(const TowerResult& result);

protected:
    void build() override;

private:
    void showWin(BaseLayer& page) const;

    TowerResult result_;
};
