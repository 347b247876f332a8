#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class CsFactionWarFbInfoView;
class CsFactionWarFbTopView;
class CsFactionWarResultView;
class CsFactionWarRewardShowView;
struct FactionSubmit;

/// The faction war on its cross-server map: its two side panels, the result and the reward preview.
class FactionWarController : public Controller<FactionWarController> {
public:
    void init();

private:
    /// The faction's goods handed in at an NPC.
    void onFactionWarSubmit(const FactionSubmit& submit);

    PanelOpener<CsFactionWarFbTopView> top_;
    PanelOpener<CsFactionWarFbInfoView> ranking_;
    PanelOpener<CsFactionWarResultView> result_;
    PanelOpener<CsFactionWarRewardShowView> rewards_;
};
