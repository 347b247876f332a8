#pragma once

#include <cstdint>
#include <optional>

#include "base/Geometry.h"
#include "ui/windows/BasePanel.h"

class MarkedMap;

/// An NPC's point on the map picture.
struct NpcMark {
    Cell cell;
    int64_t id = 0;
};

/// The map that the role stands on. A touch on it walks there (to an NPC's point: to the NPC, to talk to it) or, in
/// teleport mode, teleports.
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
    /// Carries the role to the walkable cell, or walks it there; where an NPC was touched, the walk is the one of a
    /// tap on it in the world: it ends beside the NPC, and the NPC's talk opens on arrival.
    void goTo(Cell cell, std::optional<NpcMark> npc);

    BasePanel& panel_;
    MarkedMap* map_ = nullptr;
    Handle<Node> groundGuide_;
    bool normalmode_ = true;
    /// A developer's switch: every touch teleports.
    bool istransfer_ = false;
};
