/*
 * Keeps a tree in which each parent owns its children, brings them on and off the stage, works out
 * their places and drawing order, and runs their actions frame by frame. Hooks and callbacks may
 * change the tree while it is being walked, so those walks go over a copy of the child list and
 * ask for `stage_` or `parent_` again before they go on. A removal runs `exit` while the node is
 * still linked, then marks it for good, and then hands it to the stage to retire. World transforms
 * are not pushed down on a change: stamps tell a node, when it is asked, that it or an ancestor
 * has moved.
 */
#include "engine/Node.h"

#include "base/Failure.h"
#include "engine/Scheduler.h"
#include "engine/Stage.h"
#include "engine/render/KeptTrees.h"
#include "engine/render/Maths.h"
#include "engine/render/NodeTransform.h"
#include "engine/render/Painter.h"

// Made by `activity` when a node first runs an action or an update.
struct Node::Activity {
    struct Running {
        Action action;  // outlives its player, which refers to it
        Action::Run run;
        int tag;
        double elapsed = 0;
        Action::Player player;

        /// Inlined in Node::advance, with dropStopped: a node that runs an action asks both in every frame.
        [[gnu::always_inline]] void advance(float dt) {
            if (!player) player = action.start(run);
            elapsed += dt;
            const bool last = hasReached(elapsed, action.getDuration());
            // The last call gets the exact duration, not the overshoot: at 0.516 s of a 0.5 s
            // action the player is given 0.5.
            player(last ? action.getDuration() : elapsed, last);
            // Marked after the player returns, so `hasAction` still counts an action during its
            // own last callback.
            if (last) run.stopped = true;
        }
    };

    /// Stopping only marks an action, since its own callback may be what stops it. Asked in every frame of a node
    /// that runs an action, where mostly none has stopped: looking costs less than erasing nothing.
    [[gnu::always_inline]] void dropStopped() {
        const auto stopped = [](const auto& running) { return running->run.stopped; };
        // While `advance` goes through the list by index nothing may be erased, though a callback
        // may get here through `runAction`.
        if (!advancing && std::ranges::any_of(actions, stopped)) std::erase_if(actions, stopped);
    }

    // Held by pointer, since `advance` keeps a reference to one while its callback may add others
    // and make the vector move.
    std::vector<std::unique_ptr<Running>> actions;
    // Shared, so that a function that replaces itself lives until its call returns. Null where the
    // node's own `update` is to be called.
    std::shared_ptr<std::function<void(float)>> updateFunction;
    bool updates = false;
    bool advancing = false;
};

/// What few nodes have: their hooks on entering and leaving the screen, and what they hold until they are freed.
struct Node::Extras {
    // Run anew at each entry; what they return is held in `subscriptions` until the exit.
    std::vector<std::function<Subscription()>> subscribers;
    std::vector<Subscription> subscriptions;
    std::vector<std::function<void()>> enterListeners;
    std::vector<std::function<void()>> exitListeners;
    std::vector<Subscription> untilFreed;
};

Node::Node(Size size) : size_(size) {}

Node::~Node() {
    // Before the children go, so that none of their destructors reaches this half-destroyed node by a handle.
    endLife();
    if (KeptTrees* kept = KeptTrees::existing()) kept->forget(*this);
}

std::unique_ptr<Node> Node::create(Size size) {
    return make<Node>(size);
}

void Node::ensureBuilt() {
    // Set before the hooks run, so that a call that comes back here from `build` does not build
    // twice.
    if (std::exchange(built_, true)) return;
    beforeBuild();
    build();
}

// --- The tree

Node& Node::adopt(std::unique_ptr<Node> owned) {
    if (!owned) throw std::invalid_argument("addChild was given no node");
    Node& child = *owned;
    child.ensureBuilt();
    // Removal is final: where either side is removed, the child is marked too and retired instead
    // of linked, and the caller gets a child without a parent.
    if (removed_ || child.removed_) {
        child.markRemoved();
        Stage::getInstance().retire(std::move(owned));
        return child;
    }
    child.parent_ = this;
    // The cached world transform knows its parent by a stamp alone, and a new parent's may happen
    // to equal the old one's.
    ++child.placeStamp_;
    child.arrival_ = nextArrival_++;
    // Comparing with the last child is enough: equal orders go by arrival, and the newcomer's is
    // the latest. After 0 and 5, another 5 keeps the list sorted, a 3 does not.
    if (!children_.empty() && children_.back()->zOrder_ > child.zOrder_) childrenSorted_ = false;
    children_.push_back(std::move(owned));
    // A child added by a hook while this node leaves must stay off the stage, as `exit` may have
    // gone through its children already.
    if (stage_ && !leaving_) child.enter(*stage_);
    pictureChanged();
    return child;
}

// Needs a parent. The parent notes the change first, while the link still stands, and the node is
// moved out of its slot before the erase, which would destroy it.
std::unique_ptr<Node> Node::unlink() {
    parent_->pictureChanged();
    ++placeStamp_;
    auto& siblings = std::exchange(parent_, nullptr)->children_;
    const auto place =
        std::find_if(siblings.rbegin(), siblings.rend(), [this](auto& node) { return node.get() == this; });
    auto self = std::move(*place);
    // A reverse iterator's base lies one past its element, hence the step before `base`.
    siblings.erase(std::next(place).base());
    return self;
}

void Node::removeFromParent() {
    if (stage_ && !parent_) return;  // the root, or a node in the middle of leaving
    exit();
    markRemoved();
    // Asked again, since a hook run by `exit` may have unlinked the node already.
    if (parent_) Stage::getInstance().retire(unlink());
}

void Node::removeAllChildren() {
    // Children that the exit hooks add meanwhile are not in this copy and stay.
    const auto children = getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->parent_ == this) (*child)->removeFromParent();
    }
}

void Node::removeChildByTag(int tag) {
    if (Node* child = getChildByTag(tag)) child->removeFromParent();
}

void Node::removeChildByName(std::string_view name) {
    if (Node* child = getChildByName(name)) child->removeFromParent();
}

// Unlike `removeFromParent`, leaves the node unmarked, so that its actions remain and it can be
// added again. Null without a parent, or where an exit hook has unlinked it.
std::unique_ptr<Node> Node::detach() {
    if (parent_) exit();
    return parent_ ? unlink() : nullptr;
}

// The children are marked with it though they stay linked: `enter` and `runAction` then refuse the
// whole subtree.
void Node::markRemoved() {
    if (std::exchange(removed_, true)) return;
    stopAllActions();
    endLife();
    for (Node* child : getChildren()) child->markRemoved();
}

// Goes from parent to child. `stage_` is set first, so that the hooks find the node on the stage,
// and is asked again before each later step, as a hook may take the node off.
void Node::enter(Stage& stage) {
    if (stage_ || removed_) return;
    stage_ = &stage;
    if (KeptTrees* kept = KeptTrees::existing()) kept->forget(*this);
    if (activity_) stage.scheduler_->add(*this);
    if (extras_) {
        // A copy, because a subscriber added by one of these calls is subscribed at once by
        // `whileOnScreen` and must not be met here again.
        for (const auto& subscribe : std::vector(extras_->subscribers)) {
            guarded("entering the screen", [&] { extras_->subscriptions.push_back(subscribe()); });
        }
    }
    if (stage_) guarded("onEnter", [this] { onEnter(); });
    if (extras_) {
        for (const auto& listener : std::vector(extras_->enterListeners)) {
            if (stage_) guarded("enter listener", listener);
        }
    }
    // A child that `onEnter` added has entered already in `adopt`; its second `enter` returns at
    // once.
    for (Node* child : getChildren()) {
        if (stage_ && child->parent_ == this) child->enter(stage);
    }
}

// The reverse of `enter`: children first. `stage_` stays set until the hooks are done, so that
// they can still use it, and `leaving_` keeps a removal from within a hook from starting a second
// exit.
void Node::exit() {
    if (!stage_ || leaving_) return;
    leaving_ = true;
    for (Node* child : getChildren()) {
        if (child->parent_ == this) child->exit();
    }
    stage_->stopTextInput(*this);
    guarded("onExit", [this] { onExit(); });
    if (extras_) {
        for (const auto& listener : std::vector(extras_->exitListeners)) guarded("exit listener", listener);
        extras_->subscriptions.clear();
    }
    std::exchange(stage_, nullptr)->scheduler_->remove(*this);
    leaving_ = false;
}

void Node::sortChildren() const {
    if (std::exchange(childrenSorted_, true)) return;
    // The arrival breaks ties, so the order is definite although the sort is not stable: orders 0,
    // -1, 0 in order of arrival become the second, the first, the third.
    std::ranges::sort(children_, {}, [](const auto& child) { return std::pair(child->zOrder_, child->arrival_); });
}

std::vector<Node*> Node::getChildren() const {
    sortChildren();
    std::vector<Node*> children;
    children.reserve(children_.size());
    for (const auto& child : children_) children.push_back(child.get());
    return children;
}

// Looks at direct children in the list's present order, which may not be sorted yet: among equal
// tags, which one is found can change.
Node* Node::getChildByTag(int tag) const {
    const auto found = std::ranges::find(children_, tag, &Node::tag_);
    return found == children_.end() ? nullptr : found->get();
}

Node* Node::getChildByName(std::string_view name) const {
    const auto found = std::ranges::find(children_, name, &Node::name_);
    return found == children_.end() ? nullptr : found->get();
}

Node* Node::findNode(const std::function<bool(Node&)>& matches) {
    if (matches(*this)) return this;
    for (Node* child : getChildren()) {
        if (Node* found = child->findNode(matches)) return found;
    }
    return nullptr;
}

Node* Node::findByName(std::string_view name) {
    return findNode([name](Node& node) { return node.name_ == name; });
}

void Node::forEachNode(const std::function<void(Node&)>& visit) {
    visit(*this);
    for (Node* child : getChildren()) child->forEachNode(visit);
}

bool Node::isWithin(const Node& ancestor) const {
    return this == &ancestor || (parent_ && parent_->isWithin(ancestor));
}

// False also for the node itself and for nodes of separate trees, so false does not mean that it
// lies under the other.
bool Node::isDrawnOver(const Node& other) const {
    std::vector<const Node*> mine, theirs;  // from the node up to its root
    for (const Node* node = this; node; node = node->parent_) mine.push_back(node);
    for (const Node* node = &other; node; node = node->parent_) theirs.push_back(node);
    if (this == &other || mine.back() != theirs.back()) return false;
    // Below the last ancestor they share, each lies under one of its children, or is that ancestor itself.
    auto own = mine.rbegin(), others = theirs.rbegin();
    while (own + 1 != mine.rend() && others + 1 != theirs.rend() && own[1] == others[1]) ++own, ++others;
    const auto drawnAt = [](const Node* child) { return std::pair(child->zOrder_, child->arrival_); };
    // A child below 0 is drawn before its parent's own picture, the others after it.
    if (own + 1 == mine.rend()) return others[1]->zOrder_ < 0;
    if (others + 1 == theirs.rend()) return own[1]->zOrder_ >= 0;
    return drawnAt(own[1]) > drawnAt(others[1]);
}

// Marks the list rather than sorting it, so that many changes cost one sort. The arrival stays: a
// node set back to its old order regains its place among equals.
void Node::setZOrder(int zOrder) {
    if (std::exchange(zOrder_, zOrder) == zOrder) return;
    if (parent_) parent_->childrenSorted_ = false;
    pictureChanged();
}

void Node::pictureChanged() {
    if (!stage_) return;
    stage_->noteChange();
    if (KeptTrees* kept = KeptTrees::existing()) kept->changed(*this);
}

// --- Place, size and look

void Node::setContentSize(Size size) {
    // Returning on an equal size also ends the round in which a resize hook sets the same size
    // again.
    if (std::exchange(size_, size) == size) return;
    ++placeStamp_;
    pictureChanged();
    onResize();
    if (parent_) parent_->onChildResize();
}

Transform Node::getTransform() const {
    return transformOfPlace(position_, anchor_, scale_, size_, rotation_, skew_);
}

const Transform& Node::getWorldTransform() const {
    getWorldStamp();
    return world_;
}

// A parent's move raises its stamp, say from 4 to 5; the child, which noted 4, multiplies anew and
// raises its own, and so on down. The parent must be asked first, as that refreshes the `world_`
// read below.
unsigned Node::getWorldStamp() const {
    const unsigned parentStamp = parent_ ? parent_->getWorldStamp() : 0;
    if (worldPlace_ != placeStamp_ || worldParent_ != parentStamp) {
        world_ = parent_ ? parent_->world_ * getTransform() : getTransform();
        worldPlace_ = placeStamp_;
        worldParent_ = parentStamp;
        ++worldStamp_;
    }
    return worldStamp_;
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return getWorldTransform().apply(local);
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return getWorldTransform().inverse().apply(world);
}

Rect Node::getBoundingBox() const {
    return getTransform().bounds({{}, size_});
}

Rect Node::getWorldBox() const {
    return getWorldTransform().bounds({{}, size_});
}

bool Node::isShown() const {
    return stage_ && visible_ && (!parent_ || parent_->isShown());
}

void Node::setOpacity(int opacity) {
    // Clamped before it is narrowed: 300 becomes 255, where a bare cast would give 44.
    setLookField(opacity_, static_cast<unsigned char>(std::clamp(opacity, 0, 255)));
}

// One iterator runs through both halves, so nothing may add, remove or sort this node's children
// while they are drawn.
void Node::drawTree(Painter& painter) {
    if (!childrenSorted_) sortChildren();
    auto child = children_.begin();
    for (; child != children_.end() && (*child)->zOrder_ < 0; ++child) painter.paint(**child);
    // An unmirrored picture, as most are, is drawn without the painter's call that mirrors it.
    if (flippedX_ || flippedY_) {
        painter.paintOwnPicture(*this);
    } else {
        draw(painter);
    }
    for (; child != children_.end(); ++child) painter.paint(**child);
}

// --- Time

Node::Activity& Node::activity() {
    if (!activity_) activity_ = std::make_unique<Activity>();
    // Off the stage this is left to `enter`, so an action given early waits for the node to be
    // shown.
    if (stage_) stage_->scheduler_->add(*this);
    return *activity_;
}

bool Node::advance(float dt) {
    Activity& activity = *activity_;
    activity.advancing = true;
    // The count is taken beforehand: actions added by a callback begin in the next frame. The loop
    // ends once a callback takes the node off the stage.
    for (size_t i = 0, count = activity.actions.size(); i < count && stage_; ++i) {
        auto& running = *activity.actions[i];
        // An action that fails is stopped, or it would fail again in every frame.
        if (!running.run.stopped && !guarded("action", [&] { running.advance(dt); })) running.run.stopped = true;
    }
    activity.advancing = false;
    activity.dropStopped();
    if (activity.updates && stage_) {
        const auto function = activity.updateFunction;  // it may replace itself
        guarded("update", [&] { function ? (*function)(dt) : update(dt); });
    }
    // False once neither an update nor an action is left.
    return activity.updates || !activity.actions.empty();
}

// An equal tag does not replace a running action; both run.
void Node::runAction(const Action& action, int tag) {
    if (removed_) return;
    activity().dropStopped();
    activity_->actions.push_back(std::make_unique<Activity::Running>(action, Action::Run{*this}, tag));
}

void Node::stopActionByTag(int tag) {
    if (!activity_) return;
    // Or-ed in, so that an action stopped before is not revived by a tag that differs.
    for (const auto& running : activity_->actions) running->run.stopped |= running->tag == tag;
}

void Node::stopAllActions() {
    if (!activity_) return;
    for (const auto& running : activity_->actions) running->run.stopped = true;
}

bool Node::hasAction(int tag) const {
    return activity_ && std::ranges::any_of(activity_->actions, [tag](const auto& running) {
               return running->tag == tag && !running->run.stopped;
           });
}

int Node::getNumberOfRunningActions() const {
    if (!activity_) return 0;
    return static_cast<int>(std::ranges::count_if(activity_->actions, [](auto& one) { return !one->run.stopped; }));
}

// Time counts only in `advance`, so the delay stands still while the node is off the stage.
void Node::runAfter(float seconds, std::function<void()> function, int tag) {
    runAction(act::sequence(act::delay(seconds), act::call(std::move(function))), tag);
}

// The delay comes first: the first call is made after `seconds`, not at once.
void Node::runEvery(float seconds, std::function<void()> function, int tag) {
    runAction(act::repeatForever(act::sequence(act::delay(seconds), act::call(std::move(function)))), tag);
}

void Node::scheduleUpdate() {
    activity().updates = true;
    // Drops a function given earlier, which would otherwise be called in place of `update`.
    activity_->updateFunction.reset();
}

void Node::scheduleUpdate(std::function<void(float)> function) {
    activity().updates = true;
    activity_->updateFunction = std::make_shared<std::function<void(float)>>(std::move(function));
}

void Node::unscheduleUpdate() {
    if (activity_) activity_->updates = false;
}

Node::Extras& Node::extras() {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

void Node::whileOnScreen(std::function<Subscription()> subscribe) {
    extras().subscribers.push_back(subscribe);
    if (stage_) extras_->subscriptions.push_back(subscribe());
}

void Node::keepUntilFreed(Subscription subscription) {
    extras().untilFreed.push_back(std::move(subscription));
}

// Added to a node already on the stage, it is first called at the next entry.
void Node::addEnterListener(std::function<void()> listener) {
    extras().enterListeners.push_back(std::move(listener));
}

void Node::addExitListener(std::function<void()> listener) {
    extras().exitListeners.push_back(std::move(listener));
}

// --- Touch

void Node::setTouchHandler(TouchHandler handler) {
    touchHandler_ = std::make_shared<TouchHandler>(std::move(handler));
}

void Node::setSwallowTouches(bool swallow) {
    // Kept in the handler itself: without one this does nothing, and a new handler brings its own
    // setting.
    if (touchHandler_) touchHandler_->swallow = swallow;
}

// Tests the box alone, in the node's own space, so rotation and scale count but visibility and
// clipping do not.
bool Node::hitTest(Vec2 world) const {
    return !size_.empty() && Rect({}, size_).contains(convertToNodeSpace(world));
}

// Asks the ancestors, each in its own space; the node's own clipping is not asked.
bool Node::isClippedAt(Vec2 world) const {
    return parent_ && (parent_->clipsAt(parent_->convertToNodeSpace(world)) || parent_->isClippedAt(world));
}
