#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "features/quests/map/MapHooks.h"
#include "features/quests/map/MapSheet.h"

class DrawNode;

/// The current map's picture with all that is marked on it.
class MarkedMap : public MapSheet {
public:
    /// Moves the own marker and marks the live monsters anew.
    void updatePosition(Cell own);
    /// `path` has the destination first. An empty one changes nothing.
    void updateLine(Cell from, const std::vector<Cell>& path);
    void clearLine();
    void hefubossinfo(const MergeBossInfo& info);
    /// The cell that the name under a point of the picture stands for (an NPC's, a place's, a portal's), if a name
    /// lies there, or the portal's whose ring lies there: a tap on a name or a ring leads where a tap on its point
    /// leads, so that a portal chosen anywhere on its ring is walked onto, and entered.
    std::optional<Cell> cellNamedAt(Vec2 point) const;

protected:
    void build() override;

private:
    void updateEleInf();
    void markMonsterPlaces();
    void namePortals();
    void markFlags();
    /// Puts a name on the map, clear of the other names and of the markers.
    void addName(std::unique_ptr<Node> words, Cell cell, float line = 1);

    /// The names put on by `addName`, each with the cell that it names.
    std::vector<std::pair<const Node*, Cell>> named_;
    /// The portals' rings, each with its portal's cell.
    std::vector<std::pair<const Node*, Cell>> rings_;
    // From the bottom up.
    Node* names_ = nullptr;
    Node* mergeBosses_ = nullptr;
    Node* markers_ = nullptr;
    DrawNode* line_ = nullptr;
    Node* monsters_ = nullptr;
    Node* destination_ = nullptr;
    Node* groundMark_ = nullptr;
    Node* me_ = nullptr;
};
