#pragma once

#include <optional>

#include "engine/Sprite.h"

/// The current map as one small picture.
class MapSheet : public Sprite {
public:
    MapSheet();

    /// Where a cell lies on the picture.
    static Vec2 pointOf(Cell cell);
    /// The walkable cell at or near a point of the screen, which is first brought within the picture.
    std::optional<Cell> walkableCellAt(Vec2 world) const;

protected:
    void onExit() override;
};
