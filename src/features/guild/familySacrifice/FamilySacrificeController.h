#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class FamilySacrificeView;
class FamilySacrificeRewardView;

/// Opens the guild statue and the boxes of its rewards.
class FamilySacrificeController : public Controller<FamilySacrificeController> {
public:
    void init();
    /// The box of threshold `position`, from 1.
    void openReward(int position);

private:
    PanelOpener<FamilySacrificeView> panel_;
    PanelOpener<FamilySacrificeRewardView> reward_;
};
