#pragma once

#include <deque>

#include "game/scene/elements/SceneElement.h"

/// An element that walks, acts and can die: a player or a monster.
class Actor : public SceneElement {
public:
    using SceneElement::SceneElement;

    ElementsManager::State state() const;
    bool isStand() const { return !isDead && state() == ElementsManager::STATE_NORMAL; }
    bool isWalkOrRun() const { return state() == ElementsManager::STATE_WALK; }
    bool isActing() const { return actionLeft_ > 0; }

    /// A step that the server reports; it follows those before it. Without a time it is taken at the actor's own pace.
    void walkTo(Cell cell, float seconds = 0);
    void placeAt(Cell cell) override;
    /// Plays an action once and then stands again. Gives its length in seconds; the dead do nothing.
    double playAction(std::string_view action, int direction);
    /// Stops what it is doing, at the end of the step that it is in. To revive, clear `isDead` first.
    virtual void resumeNormal();
    virtual void toDie();
    void updateCurrentHp(int64_t hp);

    void advance(float dt) override;

protected:
    struct Step {
        Cell to;
        float seconds = 0;
    };

    virtual std::optional<Step> nextStep();
    /// Seconds for one step sideways.
    virtual float pace() const = 0;
    virtual const char* walkAction() const;
    /// The server's cell, `mdata.pos`, has changed.
    virtual void onLeaveCell(Cell /*left*/) {}
    virtual void onCellReached() {}
    /// Makes a newly dressed figure show what the actor is doing.
    void showState();
    void endAction();

private:
    bool beginStep();

    std::deque<Step> queue_;
    Vec2 stepFrom_, stepTo_;
    float stepSeconds_ = 0, stepGone_ = 0;
    /// The walk is shown for a moment longer, so that a late step does not make the figure stumble.
    float walkLingers_ = 0;
    float actionLeft_ = 0;
};
