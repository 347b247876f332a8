#pragma once

#include <cstdint>
#include <optional>

#include "base/Signal.h"

struct OpenGridCost {
    int64_t gold = 0;
    int64_t items = 0;

    bool operator==(const OpenGridCost&) const = default;
};

/// What a cell of a grid asks of its container, the bag or the warehouse. Positions count from 1.
class BagCells {
public:
    /// No container has more.
    static constexpr int MOST_CELLS = 400;

    virtual int getOpenedBagItemCount() const = 0;
    /// The last position that the player's extension items could open.
    virtual int getLastPosByExtend() const = 0;
    /// Of opening the next `cells` cells; a cell without a price costs nothing.
    OpenGridCost getOpenGridCost(int cells) const;
    /// How many further cells that many extension items pay for, up to the first one without a price.
    int getMaxGridNumByExtendNum(int64_t items) const;

    bool isBagItemOpen(int position) const { return position <= getOpenedBagItemCount(); }

    /// `getLastPosByExtend` has changed.
    Signal<> extendReachChanged;

protected:
    ~BagCells() = default;

    /// The price of opening the cell at a position, or none for one that no price row covers.
    virtual std::optional<OpenGridCost> priceOfCell(int position) const = 0;
};
