#pragma once

#include <cstdint>
#include <vector>

#include "base/Lifetime.h"

class Node;

/// What the role leaves behind when something sends it to another map: the map it stands on and the panels stacked at
/// that moment. Once it stands on another map those still open close, unless they follow it there
/// (`PanelEntry::staysOverMapChange`); a panel opened since belongs to where it went, and stays.
class Departure {
public:
    /// Leaves nothing behind, as a step onto a portal does.
    Departure() = default;
    /// From the current map, with the panels open now.
    static Departure fromHere();
    /// From that map, with the panels open now.
    static Departure from(int64_t mapId);

    bool leavesPanels() const { return !panels_.empty(); }
    /// The role stands on that map: the panels left behind close unless it is the map it left.
    void arriveOn(int64_t mapId) const;

private:
    int64_t mapId_ = 0;
    std::vector<Handle<Node>> panels_;
};
