#pragma once

#include "features/instances/runeTower/InfiniteTowerEvents.h"
#include "ui/windows/BaseLayer.h"

/// The end of a challenge, won or lost. It leaves the instance when its time is up.
class InfiniteFBResultView : public BaseLayer {
public:
    /// The request's options are a TowerResult.
    explicit InfiniteFBResultView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void showWin(BaseLayer& page) const;
    void addExitButton(BaseLayer& page);

    TowerResult result_;
};
