#pragma once

#include "features/festival/cheer/CheerTab.h"

/// What the Nian-beast hunt is, its rewards and today's hunts. The hunt itself starts from the beast on the map.
class HuntNianShouView : public CheerTab {
public:
    using CheerTab::CheerTab;

protected:
    void build() override;

private:
    void updateView();
};
