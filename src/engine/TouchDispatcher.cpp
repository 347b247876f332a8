/*
 * Flattens the node tree into a front-to-back list of touchable nodes and walks it to decide which
 * hear a touch or a turn of the wheel. `down` offers a new touch along that list and stores those
 * that claim it in `claimants_`; `move`, `up` and `cancel` then go by that list, without searching
 * the tree again. Handlers may change nodes and claims while they run, so conditions are checked
 * again just before a call, and claimants leave the list before they hear that their touch is
 * over.
 */
#include "engine/TouchDispatcher.h"

#include "base/Failure.h"

void TouchDispatcher::gather(Node& node, std::vector<Node*>& candidates) {
    if (!node.isVisible()) return;
    node.sortChildren();
    // Relies on the children being sorted by ascending z: with children at -1, 0 and 2, the list
    // gets 2, 0, the node itself, then -1.
    auto child = node.children_.rbegin();
    for (; child != node.children_.rend() && (*child)->zOrder_ >= 0; ++child) gather(**child, candidates);
    if (node.isTouchEnabled()) candidates.push_back(&node);
    for (; child != node.children_.rend(); ++child) gather(**child, candidates);
}

std::vector<Node*> TouchDispatcher::findCandidates(Node& root) {
    std::vector<Node*> candidates;
    gather(root, candidates);
    return candidates;
}

bool TouchDispatcher::reaches(const Node& candidate, Vec2 point) {
    return candidate.touchHandler_->anywhere || (candidate.hitTest(point) && !candidate.isClippedAt(point));
}

bool TouchDispatcher::letsThrough(const Node& node, Vec2 point) {
    const auto& passes = node.touchHandler_->letsThrough;
    return node.touchHandler_->anywhere && passes && passes(point);
}

bool TouchDispatcher::keeps(const Node& candidate, Vec2 point) {
    return reaches(candidate, point) && candidate.touchHandler_->swallow && !letsThrough(candidate, point);
}

TouchDispatcher::Reach TouchDispatcher::reach(const std::vector<Node*>& candidates, Vec2 point) {
    const auto keeper =
        std::ranges::find_if(candidates, [point](const Node* candidate) { return keeps(*candidate, point); });
    if (keeper == candidates.end()) return {};
    Reach found{.keeper = *keeper};
    // Climbs from the keeper itself to the nearest node that takes touches anywhere and has a
    // `letsThrough`; what that would answer at `point` is not asked.
    for (Node* holder = *keeper; holder && !found.passingCover; holder = holder->getParent()) {
        const bool letsSome =
            holder->isTouchEnabled() && holder->touchHandler_->anywhere && holder->touchHandler_->letsThrough;
        if (letsSome) found.passingCover = holder;
    }
    return found;
}

bool TouchDispatcher::getsTo(const std::vector<Node*>& candidates, const Node& target, Vec2 point) {
    if (!reaches(target, point) || letsThrough(target, point)) return false;
    for (const Node* candidate : candidates) {
        if (candidate == &target) return true;
        if (keeps(*candidate, point)) return false;
    }
    return false;
}

std::vector<Node*> TouchDispatcher::findTargets(Node& root, Vec2 point) {
    std::vector<Node*> targets = findCandidates(root);
    std::erase_if(targets, [point](const Node* candidate) { return !reaches(*candidate, point); });
    return targets;
}

void TouchDispatcher::wheel(Node& root, Vec2 point, float notches) {
    const Node* cover = nullptr;  // the wheel passes it only on the way to its ancestors
    for (Node* node : findTargets(root, point)) {
        // Once there is a cover, only its ancestors are still asked: over a button in a list the
        // list can scroll, but a panel behind both gets nothing.
        if (!takesTouches(*node) || (cover && !cover->isWithin(*node))) continue;
        const auto handler = node->touchHandler_;
        bool used = false;
        if (handler->wheel) guarded("wheel", [&] { used = handler->wheel(notches); });
        if (used) return;
        const bool onlyListens = handler->anywhere && handler->began;
        if (!cover && handler->swallow && !onlyListens) cover = node;
    }
}

void TouchDispatcher::down(Node& root, Vec2 point) {
    // Comes before `touch_` is overwritten, so that the old claimants are cancelled with their own
    // touch.
    cancel();
    touch_ = {point, point, point};
    const Node* swallower = nullptr;
    for (Node* node : findTargets(root, point)) {
        if (!takesTouches(*node)) continue;
        const auto handler = node->touchHandler_;
        // Behind the swallower, only its ancestors that watch their children still hear of the
        // touch, and they may claim it too.
        if (swallower && !(handler->watchesChildren && swallower->isWithin(*node))) continue;
        // Asked first, as hearing of the touch may change what the node takes.
        const bool passed = letsThrough(*node, point);
        bool claimed = true;
        // A node without `began` claims by default; when the call fails, the offer ends there and
        // earlier claims stand.
        if (handler->began && !guarded("touch", [&] { claimed = handler->began(touch_); })) return;
        if (!claimed || passed) continue;
        claimants_.emplace_back(node);
        if (!swallower && handler->swallow) swallower = node;
    }
}

void TouchDispatcher::moveTo(Vec2 point) {
    touch_.previous = std::exchange(touch_.location, point);
    // Stable, as `up` ends the claimants in the order in which they claimed.
    const auto lost = std::ranges::stable_partition(claimants_, [](auto& node) { return node && takesTouches(*node); });
    const std::vector<Handle<Node>> cancelled(lost.begin(), lost.end());
    claimants_.erase(lost.begin(), lost.end());
    for (const auto& claimant : cancelled) notify(claimant, &TouchHandler::cancelled);
}

void TouchDispatcher::move(Vec2 point) {
    moveTo(point);
    for (const auto& claimant : std::vector(claimants_)) {
        // A handler called earlier in this loop may have cancelled this claimant.
        const bool stillClaims = std::ranges::count(claimants_, claimant.get(), &Handle<Node>::get) > 0;
        if (stillClaims) notify(claimant, &TouchHandler::moved);
    }
}

void TouchDispatcher::up(Vec2 point) {
    moveTo(point);
    while (!claimants_.empty()) {
        // Taken off first, so a `cancel` from within `ended` passes it over and cancels those
        // still listed, which then get no `ended`.
        const auto claimant = claimants_.front();
        claimants_.erase(claimants_.begin());
        notify(claimant, &TouchHandler::ended);
    }
}

void TouchDispatcher::cancel(const Node* spared) {
    for (const auto& claimant : std::exchange(claimants_, {})) {
        if (claimant && claimant.get() == spared) {
            claimants_.push_back(claimant);
        } else {
            notify(claimant, &TouchHandler::cancelled);
        }
    }
}

void TouchDispatcher::notify(const Handle<Node>& claimant, Callback callback) const {
    if (!claimant) return;
    const auto handler = claimant->touchHandler_;  // it may replace itself
    if (const auto& function = (*handler).*callback) guarded("touch", [&] { function(touch_); });
}
