#pragma once

#include <deque>
#include <map>
#include <memory>

#include "game/battle/AutomationTip.h"
#include "game/battle/Casting.h"
#include "game/scene/elements/SceneElement.h"
#include "runtime/Controller.h"

class DropElement;
class MyPlayer;

/// Decides, twenty times a second, what the own role does in a fight: the skill the player asked for, the attack that
/// he began, or auto-fight. Features reach it through BattleModule.h.
class BattleController : public Controller<BattleController> {
public:
    void init();

    bool isAutoFight() const { return autoFight_; }
    void attackByHand(SceneElement& target);
    void stopAttack();
    void showWayTip(bool shown);

private:
    void switchAutoFight(bool on);
    void stopEverything();
    void startSkill(int64_t sid);
    void onElementPicked(SceneElement& element);
    void takeOverWalk();
    void aimAt(SceneElement& target);

    void think();
    void watchWalk(MyPlayer& me);
    void fightByHand();
    void fightAutomatically();
    SceneElement* chooseTarget();
    SceneElement* choosePrey();
    /// Walks into range if need be. True once the skill is cast.
    bool use(Casting::Skill skill, SceneElement* target);
    /// What a walk of the fight goes to a cell for: a foe, whose cell it ends beside, a step out of a foe's column
    /// within its reach (false where no cell beside is free and reached), or a drop.
    enum class Errand { Strike, StepAside, PickUp };
    bool approach(Cell cell, int within, Errand errand);
    /// Whether a walk of the fight to the foe on that cell is under way.
    bool isWalkingUpTo(Cell cell) const;

    /// False when there is nothing to go for.
    bool fetchDrop();
    void pickUp(const DropElement& drop);
    void onPickAnswered(int64_t errCode);
    void reportBareGround();
    void refreshTip();

    bool autoFight_ = false;
    bool attacking_ = false;
    std::optional<Casting::Skill> asked_;
    /// The monster type that auto-fight began with, on a field.
    int64_t huntedType_ = 0;
    /// The last target that the main screen has been told of.
    Handle<SceneElement> announced_;
    int64_t restsUntil_ = 0;
    bool hasFought_ = false;

    /// Lives as long as the walk that a fight began, which tells it from the walks of others.
    std::weak_ptr<Cell> ownWalk_;
    bool walksByHand_ = false;
    bool travels_ = false;
    bool wayTip_ = false;
    int64_t mapEnteredAt_ = 0;
    /// The drops asked for, in the order of their answers, which do not name them.
    std::deque<int64_t> pendingPicks_;
    /// How often each drop of the map was refused as too far: the role stood further than it saw itself, so the drop
    /// is asked for again, a few times.
    std::map<int64_t, int> refusedPicks_;
    AutomationTip tip_;
};
