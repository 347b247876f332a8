#pragma once

#include "ui/windows/BasePanel.h"

/// The trial NPC's panel: the current ring, to be accepted, claimed or completed at one stroke.
class MissionTrialView : public BasePanel {
public:
    MissionTrialView() : BasePanel({.style = 2}) {}

protected:
    void build() override;

private:
    void showRing();
    void accept();
};
