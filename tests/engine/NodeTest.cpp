/*
 * Checks the node tree: drawing order, transforms, when nodes enter, leave and are freed, and the
 * actions that run on them. Each test hangs nodes under the fixture's root and moves time on with
 * stage.tick, which is one frame, or with pass, which may take several. Callbacks made by note
 * write to a shared log, whose text shows which of them ran and in what order. Removal has two
 * steps that many checks rely on: a node is dead at once, but its memory lasts to the end of the
 * frame.
 */
#include "engine/EngineFixture.h"

namespace {

using EngineNodeTest = EngineFixture;

// Allows for the rounding that turning and scaling bring; results that must be exact are compared
// with EXPECT_EQ instead.
void expectAt(Vec2 actual, Vec2 expected) {
    EXPECT_LT(actual.distanceTo(expected), 0.01f) << actual.x << ", " << actual.y;
}

TEST_F(EngineNodeTest, OrdersChildrenByZThenArrival) {
    for (const auto& [name, z] : {std::pair{"a", 1}, {"b", 0}, {"c", 1}, {"d", -1}}) {
        root.addChild(Node::create(), z).setName(name);
    }
    // With z 1 like a and c, b goes back between them by its arrival, not to the end by the time
    // of this change: d, a, b, c.
    root.getChildByName("b")->setZOrder(1);
    for (Node* child : root.getChildren()) log += child->getName();
    EXPECT_EQ(log, "dabc");
}

TEST_F(EngineNodeTest, TellsWhichOfTwoNodesIsDrawnOverTheOtherWhereverTheyLie) {
    // The tree, in drawing order: behind (below 0 under layer), layer, old, late (its z above older's), deep in old.
    auto& layer = root.add();
    auto& behind = layer.addChild(Node::create(), -1);
    auto& late = layer.addChild(Node::create(), 5);
    auto& old = layer.addChild(Node::create(), 1);
    auto& deep = old.add();
    // A node outside the tree; owned frees it when the test ends.
    auto& elsewhere = *Node::create().release();
    const std::unique_ptr<Node> owned(&elsewhere);
    // Each pair is checked both ways. A child at z 0 or more is over its parent, and late, at z 5,
    // is over old and all that old holds.
    const struct {
        const Node *over, *under;
    } drawn[] = {{&layer, &behind}, {&old, &layer}, {&deep, &old}, {&late, &deep}, {&late, &old}, {&deep, &behind}};
    for (const auto& [over, under] : drawn) {
        EXPECT_TRUE(over->isDrawnOver(*under));
        EXPECT_FALSE(under->isDrawnOver(*over));
    }
    // Neither a node and itself nor two nodes without a common tree have an order, so the answer
    // is false both ways.
    EXPECT_FALSE(late.isDrawnOver(late));
    EXPECT_FALSE(late.isDrawnOver(elsewhere));
    EXPECT_FALSE(elsewhere.isDrawnOver(late));
}

TEST_F(EngineNodeTest, ConvertsThroughAnchorScaleAndRotation) {
    auto& parent = root.add(Size(100, 50));
    parent.setAnchorPoint(anchor::CENTER);
    parent.setPosition(200, 200);
    parent.setScale(2);
    parent.setRotation(90);
    auto& child = parent.add(Size(10, 10));
    child.setPosition(100, 25);
    // The child's origin is (50, 0) from the parent's centre; doubled it is (100, 0), turned 90
    // degrees clockwise (0, -100), and from (200, 200) that gives (200, 100).
    expectAt(child.convertToWorldSpace({0, 0}), {200, 100});
    expectAt(child.convertToNodeSpace({220, 80}), {10, 10});
    // Goes back through the same steps to (5, 5) in the child, inside its 10 × 10 box.
    EXPECT_TRUE(child.hitTest({210, 90}));
    parent.setScale(0);
    // At scale 0 the transform has no inverse, so nothing can be hit, not even at the point onto
    // which the parent shrinks.
    EXPECT_FALSE(child.hitTest({200, 200}));
}

TEST_F(EngineNodeTest, AWorldTransformFollowsEveryMoveAboveItAndStaysWhileNothingMoves) {
    auto& grandparent = root.add(Size(100, 50));
    auto& parent = grandparent.add(Size(40, 40));
    auto& child = parent.add(Size(10, 10));
    auto& other = root.add(Size(20, 20));
    other.setPosition(300, 10);
    // Worked out from the top in every call, with nothing kept.
    const auto fresh = [&child](Vec2 point) {
        // A node's transform leads into its parent's space, so the child's own is applied first
        // and the root's last.
        for (const Node* node = &child; node; node = node->getParent()) point = node->getTransform().apply(point);
        return point;
    };
    // The moves build on each other and their order matters: the last takes the child from parent,
    // which the checks after the loop rely on.
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"placed", [&] { child.setPosition(5, 6); }},
        {"anchored", [&] { child.setAnchorPoint(anchor::CENTER); }},
        {"resized about its anchor", [&] { child.setContentSize(30, 8); }},
        {"the parent scaled", [&] { parent.setScale(2, 3); }},
        {"the parent turned", [&] { parent.setRotation(30); }},
        {"the parent skewed", [&] { parent.setSkew(10); }},
        {"the grandparent placed", [&] { grandparent.setPosition(50, 60); }},
        {"given another parent", [&] { other.addChild(child.detach()); }},
    };
    for (const auto& [name, move] : moves) {
        const unsigned before = child.getWorldStamp();
        move();
        EXPECT_NE(child.getWorldStamp(), before) << name;
        // The origin alone would miss an error in scale, turn or skew that leaves the child's
        // corner in place.
        for (const Vec2 point : {Vec2{0, 0}, Vec2{7, 3}}) {
            EXPECT_LT(child.convertToWorldSpace(point).distanceTo(fresh(point)), 0.01f) << name;
        }
    }
    // None of the three calls below moves the child in the world: the same position again, a
    // former ancestor moved, and its new parent hidden. The stamp must not change for them.
    const unsigned settled = child.getWorldStamp();
    child.setPosition(child.getPosition());
    parent.setPosition(80, 80);  // no longer above it
    other.setVisible(false);
    EXPECT_EQ(child.getWorldStamp(), settled);
}

TEST_F(EngineNodeTest, ARemovedNodeEndsAtOnceAndIsFreedAtTheEndOfTheFrame) {
    Signal<> news;
    auto& panel = root.add();
    auto& button = panel.add();
    const Handle<Node> handle = button;
    const auto memory = std::make_shared<int>();
    // The listener's copy is a second owner of memory, so the count tells whether the button still
    // exists: 2 while it does, 1 once it is freed.
    button.addExitListener([memory] {});
    news.connect(button, note("heard"));
    button.runAction(act::sequence(act::call([&] {
                                       // Removes the button whose action is running this very
                                       // callback. Freeing it here would destroy the callback
                                       // under its own feet, hence the wait until the frame ends.
                                       panel.removeFromParent();
                                       news.emit();
                                       EXPECT_FALSE(handle);
                                       EXPECT_EQ(memory.use_count(), 2);
                                       // Adding to a removed node still returns a usable
                                       // reference, but the new node is dead from the start.
                                       EXPECT_FALSE(panel.add().isAlive());
                                   }),
                                   act::call(note("went on"))));
    stage.tick(0);
    // Empty because neither the signal nor the rest of the sequence reaches a removed node.
    EXPECT_EQ(log, "");
    EXPECT_EQ(memory.use_count(), 1);
    EXPECT_EQ(stage.getActiveNodeCount(), 0);
}

TEST_F(EngineNodeTest, WhatANodeKeepsUntilFreedOutlastsItsRemovalToTheEndOfTheFrame) {
    auto& panel = root.add();
    bool held = true;
    // The function runs when the subscription is let go, so held shows the moment at which the
    // node gives it up.
    panel.keepUntilFreed(Subscription([&held] { held = false; }));
    panel.removeFromParent();
    EXPECT_TRUE(held) << "its pieces may still draw in this frame";
    stage.tick(0);
    EXPECT_FALSE(held);
}

TEST_F(EngineNodeTest, ADetachedNodePausesAndResumes) {
    Signal<> news;
    auto& node = root.add();
    node.whileOnScreen([&] { return news.subscribe(note("heard")); });
    node.addEnterListener(note("enter"));
    node.addExitListener(note("exit"));
    node.runAfter(0.2f, note("timer"));
    pass(0.1f);
    // The timer has run 0.1 of its 0.2 seconds. The second spent detached does not count, so it
    // fires 0.1 after the node returns.
    auto kept = node.detach();
    news.emit();
    pass(1);
    // No enter, since the node was on screen before its listener was added, and no heard, since
    // the signal does not reach it while detached.
    EXPECT_EQ(takeLog(), "exit");
    root.addChild(std::move(kept));
    news.emit();
    pass(0.1f);
    EXPECT_EQ(log, "enter heard timer");
}

TEST_F(EngineNodeTest, ANodeMayCloseWhileItIsBuiltEntersOrLeaves) {
    struct Shy : Node {
        void build() override { removeFromParent(); }
    };
    EXPECT_TRUE(root.add<Shy>().isRemoved());

    auto panel = Node::create();
    Node& closing = *panel;
    // Closes the panel while its children are still entering, so the second child's listener must
    // not run.
    panel->add().addEnterListener([&] { closing.removeFromParent(); });
    panel->add().addEnterListener(note("too late"));
    // Asks for removal again during the removal itself; exit is still logged just once.
    panel->addExitListener([&] { closing.removeFromParent(); });
    panel->addExitListener(note("exit"));
    root.addChild(std::move(panel));
    EXPECT_EQ(log, "exit");
    EXPECT_EQ(root.getChildrenCount(), 0);
}

TEST_F(EngineNodeTest, SequencesCarryLeftoverTimeAndEndExactly) {
    auto& node = root.add();
    node.runAction(act::sequence(act::delay(0.25f), act::call(note("start")),
                                 act::parallel(act::moveTo(1, {100, 0}), act::fadeOut(0.5f)),
                                 act::repeat(act::call(note("again")), 2)));
    // The delay takes 0.25 and the other 0.25 goes to the parallel part: a quarter of the move
    // gives x 25, half of the fade 255 / 2, rounded to 128.
    stage.tick(0.5f);
    expectAt(node.getPosition(), {25, 0});
    EXPECT_EQ(node.getOpacity(), 128);
    stage.tick(5);
    EXPECT_EQ(node.getPosition(), Vec2(100, 0));
    EXPECT_EQ(node.getOpacity(), 0);
    EXPECT_EQ(log, "start again again");
    EXPECT_EQ(node.getNumberOfRunningActions(), 0);
}

TEST_F(EngineNodeTest, AnOvershootingEaseDoesNotEndItsActionEarly) {
    auto& node = root.add();
    node.runAction(act::eased(Ease::BackOut, act::sequence(act::parallel(act::moveBy(1, {100, 0}), act::scaleTo(1, 2)),
                                                           act::call(note("done")))));
    // Runs beside the eased move. Both add to the position rather than set it, so they end
    // together at (100, 30).
    node.runAction(act::bezierBy(1, {0, 10}, {0, 20}, {0, 30}));
    pass(0.6f);
    // The ease is already past its target of 100, but its time is not up, so done must not have
    // been logged.
    EXPECT_GT(node.getPositionX(), 105);
    EXPECT_EQ(log, "");
    pass(0.4f);
    expectAt(node.getPosition(), {100, 30});
    EXPECT_EQ(node.getScale(), 2);
    EXPECT_EQ(log, "done");
}

TEST_F(EngineNodeTest, TurnsScalesTintsAndBlinksToItsEnd) {
    auto& node = root.add();
    node.runAction(
        act::parallel(act::rotateBy(1, 90), act::scaleBy(1, 3), act::tintTo(1, {255, 0, 0}), act::blink(1, 2)));
    pass(0.1f);
    // Two blinks in one second take 0.5 each, hidden first and then shown: hidden at 0.1, visible
    // at 0.3.
    EXPECT_FALSE(node.isVisible());
    pass(0.2f);
    EXPECT_TRUE(node.isVisible());
    EXPECT_NEAR(node.getRotation(), 27, 0.01);
    pass(0.7f);
    EXPECT_TRUE(node.isVisible());
    EXPECT_EQ(node.getRotation(), 90);
    EXPECT_EQ(node.getScale(), 3);
    EXPECT_EQ(node.getColor(), Color(255, 0, 0));
}

TEST_F(EngineNodeTest, RepeatsKeepTimeAndStopByTag) {
    constexpr int TAG = 7;
    auto& node = root.add();
    int slow = 0, eachFrame = 0;
    node.runEvery(0.3f, [&] { ++slow; });
    // An interval of 0 means once in each frame. The callback stops its own action by tag on the
    // fourth call, while the untagged timer runs on.
    node.runEvery(
        0,
        [&] {
            if (++eachFrame == 4) node.stopActionByTag(TAG);
        },
        TAG);
    pass(3);
    EXPECT_EQ(slow, 10);
    EXPECT_EQ(eachFrame, 4);
    EXPECT_FALSE(node.hasAction(TAG));
}

TEST_F(EngineNodeTest, AThrowingCallbackIsReportedAndTheFrameGoesOn) {
    // Must exist before the timer throws, as it collects the failure that is reported.
    ExpectedFailures failures;
    root.add().runEvery(0.1f, [] { throw std::runtime_error("broken timer"); });
    root.add().scheduleUpdate(note("update"));
    pass(0.2f);
    EXPECT_EQ(failures.collected.size(), 1u);
    // One entry for each of the two frames, so the throw in one node did not cost the other its
    // update.
    EXPECT_EQ(log, "update update");
}

}  // namespace
