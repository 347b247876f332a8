#pragma once

#include "features/instances/runeTower/InfiniteTowerModel.h"
#include "ui/windows/BasePanel.h"

class TableCell;

/// The current tier of the rune tower as a column of floors, and what the chosen floor gives.
class InfiniteTowerView : public BasePanel {
protected:
    void build() override;

private:
    void addFloorList();
    void addDecoration();
    void updateItem(TableCell& cell, int64_t level) const;
    /// False for the ground, the roof and a locked floor, which have no details.
    bool choose(int64_t level);
    void showDetails(TowerFloor floor);
    void showSkills(const std::vector<int64_t>& skillIds);
    void updateChallengeButton(TowerFloor floor);
    void challenge();

    const TowerFloor next_ = InfiniteTowerModel::getInstance().nextChallengeFloor();
    int64_t chosenLevel_ = 0;
    Timer challengeBtnTimer_;
};
