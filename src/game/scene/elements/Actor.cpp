/*
 * Plays the steps that the server reports as even movement on the screen. `walkTo` queues a step;
 * `advance`, given a frame's time, fetches steps through `beginStep` and slides the element
 * between the pixels of the two cells. `mdata.pos` takes the target cell as a step begins, so it
 * runs ahead of the drawn position. An action has its own timer beside the walk, and `showState`
 * picks the animation from the step, that timer and `isDead`.
 */
#include "game/scene/elements/Actor.h"

#include "game/animation/Animations.h"
#include "game/scene/Grid.h"
#include "game/scene/elements/ElementHeadCharacterNode.h"

namespace {

constexpr float WALK_LINGER = 0.06f;
constexpr float SHORTEST_STEP = 0.03f, LONGEST_STEP = 3;
constexpr float UNSEEN_ACTION_SECONDS = 0.5f;
/// An actor that is more steps behind the server hurries; one that is far behind jumps.
constexpr size_t CALM_BACKLOG = 1, HOPELESS_BACKLOG = 10;
constexpr int LONGEST_STRIDE = 3;

/// Cells are half as high as wide; these keep the speed on the screen from changing too much with the direction.
float lengthOfStep(int dir) {
    constexpr float UPRIGHT = 0.75f, DIAGONAL = 1.15f;
    return dir % 2 == 1 ? DIAGONAL : dir % 4 == 0 ? UPRIGHT : 1;
}

}  // namespace

// An action outranks a step: an actor that attacks in mid-step reports an attack while it still
// slides on.
ElementsManager::State Actor::state() const {
    if (isActing()) return ElementsManager::STATE_ATTACK;
    return stepSeconds_ > 0 ? ElementsManager::STATE_WALK : ElementsManager::STATE_NORMAL;
}

// The stride is measured from the end of the last queued step, not from where the figure is drawn.
// With ten steps waiting, or a cell more than three away, the queue is dropped for a jump.
void Actor::walkTo(Cell cell, float seconds) {
    if (isDead) return;
    const Cell from = queue_.empty() ? mdata.pos : queue_.back().to;
    if (queue_.size() >= HOPELESS_BACKLOG || getGridDistance(from, cell) > LONGEST_STRIDE) return placeAt(cell);
    if (from != cell) queue_.push_back({cell, seconds});
}

void Actor::placeAt(Cell cell) {
    const Cell left = mdata.pos;
    queue_.clear();
    stepSeconds_ = walkLingers_ = 0;
    SceneElement::placeAt(cell);
    // Comes after the move, because an override reads the new cell from `mdata.pos`.
    onLeaveCell(left);
    showState();
}

double Actor::playAction(std::string_view action, int direction) {
    if (isDead) return 0;
    dir = wrapDirection(direction);
    actionLeft_ = UNSEEN_ACTION_SECONDS;
    if (isInView()) appear();
    if (figure()) {
        figure()->startPlay(action, dir, false);
        if (const double seconds = figure()->durationOf(action); seconds > 0) actionLeft_ = static_cast<float>(seconds);
    }
    return actionLeft_;
}

void Actor::endAction() {
    actionLeft_ = 0;
    showState();
}

void Actor::resumeNormal() {
    endAction();
}

void Actor::toDie() {
    // Set first, so that `onLeaveCell` and `showState`, both reached through `placeAt`, already
    // find the actor dead.
    isDead = true;
    // It falls where the server has it.
    if (!queue_.empty()) placeAt(queue_.back().to);
    updateCurrentHp(0);
    endAction();
}

void Actor::updateCurrentHp(int64_t hp) {
    mdata.hp = hp;
    if (hasAppeared() && headCharacterNode) updateHead();
}

const char* Actor::walkAction() const {
    return AnimationManager::ACTION_WALK;
}

void Actor::showState() {
    Animations* shown = figure();
    if (!shown || isActing()) return;
    if (!isDead) {
        shown->setActionInfo(stepSeconds_ > 0 || walkLingers_ > 0 ? walkAction() : AnimationManager::ACTION_STAND, dir);
    } else if (shown->action() != AnimationManager::ACTION_DEAD) {
        shown->startPlay(AnimationManager::ACTION_DEAD, dir, false);
    }
}

std::optional<Actor::Step> Actor::nextStep() {
    if (queue_.empty()) return std::nullopt;
    const Step step = queue_.front();
    queue_.pop_front();
    return step;
}

bool Actor::beginStep() {
    const auto step = nextStep();
    if (!step) return false;
    const Cell left = std::exchange(mdata.pos, step->to);
    dir = getDiretionByGrid(left, step->to, dir);
    stepFrom_ = gridToPixel_22(left);
    stepTo_ = gridToPixel_22(step->to);
    stepGone_ = 0;
    float seconds = step->seconds > 0 ? step->seconds : pace() * lengthOfStep(dir);
    // With three steps still queued after this one, the time is divided by 1.5.
    if (queue_.size() > CALM_BACKLOG) seconds /= 1 + 0.25f * static_cast<float>(queue_.size() - CALM_BACKLOG);
    stepSeconds_ = std::clamp(seconds, SHORTEST_STEP, LONGEST_STEP);
    // A new step cuts short an action that is still playing.
    endAction();
    onLeaveCell(left);
    return true;
}

void Actor::advance(float dt) {
    if (isActing() && (actionLeft_ -= dt) <= 0) endAction();
    if (walkLingers_ > 0 && (walkLingers_ -= dt) <= 0) showState();

    // What a step leaves of the frame goes to the next one, so that the speed is even.
    float time = std::min(dt, LONGEST_STEP);
    // With 0.02 seconds of a step left and a frame of 0.05, the next step starts 0.03 in. No step
    // is shorter than `SHORTEST_STEP`, so the loop uses up the time and ends.
    while (isAlive() && (stepSeconds_ > 0 || beginStep())) {
        if (stepGone_ + time < stepSeconds_) {
            stepGone_ += time;
            const Vec2 point = stepFrom_ + (stepTo_ - stepFrom_) * (stepGone_ / stepSeconds_);
            return setPosition(std::round(point.x), std::round(point.y));
        }
        time -= stepSeconds_ - stepGone_;
        setPosition(stepTo_);
        stepSeconds_ = 0;
        walkLingers_ = WALK_LINGER;
        onCellReached();
    }
}
