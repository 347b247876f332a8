#pragma once

#include "features/instances/runeTower/InfiniteTowerEvents.h"
#include "ui/windows/BasePanel.h"

/// Describes one realm-suppression skill of the rune tower.
class InfiniteSkillView : public BasePanel {
public:
    explicit InfiniteSkillView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    TowerSkill skill_;
};
