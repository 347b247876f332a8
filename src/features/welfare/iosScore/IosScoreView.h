#pragma once

#include "ui/windows/BasePanel.h"

/// Five stars, the way to the store, the two gifts and, once the player has been to the store, the claim.
class IosScoreView : public BasePanel {
public:
    IosScoreView() : BasePanel({.style = 1}) {}

protected:
    void build() override;

private:
    void goToStore();
};
