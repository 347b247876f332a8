#pragma once

#include "game/scene/elements/PlayerElement.h"

struct WalkOptions {
    /// Called once, in a later frame, unless the walk is given up or replaced.
    std::function<void()> onArrive;
    /// Stops this many cells short. Only a walk to the very cell leads through a portal there.
    int within = 0;
};

/// The own role, which the client moves by itself. Reach it through ElementsManager::getMyPlayer.
class MyPlayer : public PlayerElement {
public:
    /// Starts walking to the cell, or to the nearest one that can be stood on. Gives the path, the destination first
    /// and the first step last; nothing when there is no way or the role cannot move.
    std::optional<std::vector<Cell>> runToPoint(Cell target, WalkOptions options = {});
    /// Gives up the path.
    void forceWay();
    /// Keeps walking one way, sliding along walls, until it is told none.
    void steer(std::optional<int> direction);
    /// On a path or being steered, also while an action holds it up.
    bool isUnderWay() const { return walk_ || steering_; }
    /// What is left of the path, the destination first.
    const std::vector<Cell>& path() const { return path_; }
    bool canMove() const;

    void resumeNormal() override;
    void toDie() override;
    void placeAt(Cell cell) override;
    void advance(float dt) override;

    /// A ring that spreads over the range of a search: 1 for players, 2 for monsters.
    void addLightCircle(int kind);

    /// The cell that the server has been told of.
    Cell lastCell;
    bool frozen = false;
    bool isLockSelf = false;

protected:
    std::optional<Step> nextStep() override;
    void onLeaveCell(Cell left) override;
    void onCellReached() override;
    bool isMe() const override { return true; }

private:
    std::optional<Cell> steeredCell() const;
    void checkPortal();

    std::vector<Cell> path_;
    std::optional<WalkOptions> walk_;
    std::optional<int> steering_;
    bool onPortal_ = false;
};
