#pragma once

#include <vector>

#include "features/instances/treasureMaps/TreasureMapBosses.h"
#include "game/widgets/ActivityEntryView.h"
#include "game/widgets/sidePanel/FbBaseView.h"

/// The entry panel of the newcomer treasure map.
class NewPlayerDaBaoFBView : public ActivityEntryView {
protected:
    void build() override;

private:
    void addCost();
};

/// The bosses of a treasure map, or of its floors, with their return; a tap on one walks the role there.
class NewerDaBaoFbInfoView : public FbBaseView {
public:
    NewerDaBaoFbInfoView() : FbBaseView({.size = {276, 240}}) {}

protected:
    void build() override;

private:
    void showList(std::vector<TreasureMapBoss> list);

    std::vector<TreasureMapBoss> list_;
};
