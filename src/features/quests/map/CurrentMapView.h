#pragma once

#include "ui/windows/BasePanel.h"

class MarkedMap;

/// The map that the role stands on. A touch on it walks there or, in teleport mode, teleports.
class CurrentMapView : public BaseLayer {
public:
    explicit CurrentMapView(BasePanel& panel) : BaseLayer({.touches = Touches::Inside}), panel_(panel) {}

protected:
    void build() override;
    void onExit() override;
    bool onTouchBegan(const Touch& touch) override;

private:
    void placeTravelButtons();
    void placeTeleportItem();
    void placeDebugButton();
    void showCoolDown(int64_t seconds);
    void switchMode();
    void updatePosition();

    void showGuide();
    void followGuide();
    /// Carries the role to the walkable cell, or walks it there; to the NPC's cell, where one was touched, a walk ends
    /// beside it, as one to talk to it does, so that the role does not hide it.
    void goTo(Cell cell, std::optional<Cell> npc);

    BasePanel& panel_;
    MarkedMap* map_ = nullptr;
    Handle<Node> groundGuide_;
    bool normalmode_ = true;
    /// A developer's switch: every touch teleports.
    bool istransfer_ = false;
};
