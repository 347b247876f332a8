#pragma once

#include "ui/windows/BasePanel.h"

/// Invites the player to install the game box.
class GameBoxView : public BasePanel {
public:
    GameBoxView() : BasePanel({.style = 1}) {}

protected:
    void build() override;
};
