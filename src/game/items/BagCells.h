#pragma once

#include <cstdint>

#include "base/Signal.h"

struct OpenGridCost {
    int64_t gold = 0;
    int64_t items = 0;

    bool operator==(const OpenGridCost&) const = default;
};

/// What a cell of a grid asks of its container, the bag or the warehouse. Positions count from 1.
class BagCells {
public:
    virtual int getOpenedBagItemCount() const = 0;
    /// The last position that the player's extension items could open.
    virtual int getLastPosByExtend() const = 0;
    /// Of opening the next `cells` cells.
    virtual OpenGridCost getOpenGridCost(int cells) const = 0;

    bool isBagItemOpen(int position) const { return position <= getOpenedBagItemCount(); }

    /// `getLastPosByExtend` has changed.
    Signal<> extendReachChanged;

protected:
    ~BagCells() = default;
};
