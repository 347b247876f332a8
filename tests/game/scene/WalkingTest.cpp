/*
 * Moves the player's role by tap, held finger, joystick and direct call, and checks the path frame
 * by frame as well as its end. The client walks the role itself and tells the server, so many
 * tests compare me().lastCell with maps().cellOf(player()). Walks are also disturbed on purpose:
 * the role is held, put back by the server, or shares its cells with another player. That player
 * comes through a LocalPeer, a second connection without a screen.
 */
#include "config/MapGrid.h"
#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "engine/Stage.h"
#include "game/scene/SceneControlPanel.h"
#include "game/scene/SceneFixture.h"
#include "game/scene/SkillModule.h"
#include "platform/MCAstar.h"
#include "proto/login.pb.h"
#include "runtime/screen/LayerManager.h"

using Walking = SceneFixture;

TEST_F(Walking, ATapWalksThereEvenlyAndTheServerFollows) {
    // Four cells west of the square stands the smith's quest mark, which a tap takes for him: the walk ends on the
    // square.
    const Cell goal = SQUARE;
    maps().place(player(), {SQUARE.x + 4, SQUARE.y});
    settle();
    // Recording begins after the role has been placed and settled, so just the cells crossed on
    // the walk are counted.
    record(EventType::NOTIFY_CHANGE_CELL, "cell");
    Stage::getInstance().tap(pointOf(goal));

    std::set<float> strides;
    const Vec2 onScreen = me().convertToWorldSpace({});
    // At 60 frames a second each frame must move the role by the same 5 units, so the set ends
    // with one value. The 40 frames cover 200 units and end before the goal, otherwise a stride of
    // 0 would join it. The role's point on the screen must not change: the scene scrolls beneath
    // it.
    for (int frame = 0; frame < 40; ++frame) {
        const float before = me().getPositionX();
        Stage::getInstance().tick(1.f / 60);
        strides.insert(before - me().getPositionX());
        EXPECT_EQ(me().convertToWorldSpace({}), onScreen);
    }
    EXPECT_EQ(strides, std::set<float>{5});

    ASSERT_TRUE(advanceUntil([] { return me().isStand(); }));
    settle();
    EXPECT_EQ(me().gridPosition(), goal);
    EXPECT_EQ(maps().cellOf(player()), goal);
    // Walking west leaves the role facing direction 6, and the four cells from the start to the
    // square give four cell events.
    EXPECT_EQ(me().dir, 6);
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(Walking, AHeldFingerLeadsTheRoleUntilItIsLifted) {
    const Vec2 finger = pointOf({SQUARE.x + 2, SQUARE.y});
    Stage::getInstance().touchDown(finger);
    advance(1.2);
    Stage::getInstance().touchUp(finger);
    advance(0.3);
    // The view follows the role, so a finger held still points at ground ever farther on. A single
    // tap on this spot would have ended two cells from the square; passing the fourth shows that
    // the goal is renewed while the finger is down.
    EXPECT_GT(me().lastCell.x, SQUARE.x + 4);
    EXPECT_TRUE(me().isStand());
}

TEST_F(Walking, TheJoystickEndsAJourneyAndNeverEntersAWall) {
    auto& stick = LayerManager::topLayer().add<SceneControlPanel>();
    stick.setPosition(140, 130);
    // A journey is under way before the stick is touched. Steering must drop it together with its
    // arrival action, which the empty list at the end proves.
    SkillModule::findNpc(HERDSWOMAN, [this] { heard.push_back("arrived"); });
    // The touch lies 60 above the stick's position, which steers the role up the map, towards
    // smaller rows.
    Stage::getInstance().touchDown({140, 190});
    // Fifteen seconds in steps of 0.025, short enough that a blocked cell entered for a moment
    // would be noticed.
    for (int frame = 0; frame < 600; ++frame) {
        advance(0.025);
        ASSERT_TRUE(SceneView::getInstance().grid()->isWalkable(me().lastCell));
    }
    EXPECT_LT(me().lastCell.y, SQUARE.y - 10);

    // The stick goes while the finger is still down, so no lifting tells the role to stop.
    // Removing it has to end the walk and leave client and server on the same cell.
    stick.removeFromParent();
    advance(0.5);
    EXPECT_FALSE(me().isUnderWay());
    EXPECT_EQ(maps().cellOf(player()), me().lastCell);
    EXPECT_TRUE(heard.empty());
}

TEST_F(Walking, ARoleThatIsHeldStaysUnlessTheWalkIsForcedToWait) {
    const Cell goal{SQUARE.x + 2, SQUARE.y};
    me().frozen = true;
    EXPECT_FALSE(me().runToPoint(goal));
    // With this flag the walk is accepted although the role is held. It waits, so the role is
    // still on the square a second later and sets out once it is released.
    dataGlobal().bForceRunToPoint = true;
    EXPECT_TRUE(me().runToPoint(goal));
    advance(1);
    EXPECT_EQ(me().lastCell, SQUARE);
    me().frozen = false;
    advance(1);
    EXPECT_EQ(me().lastCell, goal);
}

TEST_F(Walking, ARoleThatTheServerPutsBackStillArrives) {
    const Cell goal{SQUARE.x + 6, SQUARE.y};
    me().runToPoint(goal, {[this] { heard.push_back("arrived"); }});
    advance(0.5);
    // Half a second into the walk the server sets the role down behind its start. The goal and its
    // callback must survive that: the role walks on from the new cell, and the action runs once.
    maps().place(player(), {SQUARE.x - 3, SQUARE.y + 2});
    advance(5);
    EXPECT_EQ(heard, Texts{"arrived"});
    EXPECT_EQ(maps().cellOf(player()), goal);
}

TEST_F(Walking, PlayersSeeEachOtherComeWalkAndGo) {
    record(EventType::M_MAP_QUIT_TOC, "quit");
    devserver::Player& other = domain<devserver::Accounts>().create("other", {"路人甲"});
    const Cell start{SQUARE.x + 2, SQUARE.y}, next{SQUARE.x + 3, SQUARE.y};
    {
        // The peer lives in this block, and its end closes the connection. That is how the other
        // player leaves, and the checks after the block see the quit.
        devserver::LocalPeer peer(server());
        peer.send(domain<devserver::Accounts>().loginRequest("other"));
        maps().moveTo(other, MAIN_CITY_MAP_ID, start);
        EXPECT_EQ(peer.take<moxproto::m_map_enter_toc>().at(0).contents().roles(0).role_id(), player().id);
        settle();
        EXPECT_TRUE(shows("路人甲"));
        // A role in sight blocks its cell for path finding. The block has to move along with each
        // step and go when the role leaves, or cells would stay closed with nobody on them.
        EXPECT_FALSE(MCAstar::getInstance().isWalkable(start));

        moxproto::m_move_walk_tos step;
        *step.mutable_pos() = devserver::posOf(next);
        peer.send(step);
        advance(0.5);
        EXPECT_EQ(ElementsManager::alreadyHavePlayer(other.id)->gridPosition(), next);
        EXPECT_TRUE(MCAstar::getInstance().isWalkable(start));
        EXPECT_TRUE(me().runToPoint(next)) << "another role is no reason to refuse a walk";
    }
    settle();
    EXPECT_FALSE(shows("路人甲"));
    EXPECT_TRUE(MCAstar::getInstance().isWalkable(next));
    EXPECT_EQ(heard, Texts{"quit"});
}

// The one walk up to what the player picked before acting on it, an NPC, a bonfire or the time traveller: near enough
// it acts at once, from afar on its arrival beside it, and a role that cannot go acts from afar only where it may.
TEST_F(Walking, AWalkUpActsAtOnceNearbyOnArrivalFromAfarAndWithoutAWayOnlyWhereItMay) {
    constexpr Cell NPC{18, 16};
    struct Case {
        const char* name;
        Cell from;
        SkillModule::WalkUp options;
        bool held = false;
        bool actsAtOnce = false, walks = false, acts = false;
    };
    // The NPC is at 18,16. From 16,16 the distance 2 is within near = 3, so the action runs
    // without a step; 12,16 is 6 away and needs a walk. With the default options even 17,16, one
    // cell off, leads to a walk first.
    const Case cases[] = {
        {"near enough", {16, 16}, {.near = 3}, false, true, false, true},
        {"from afar", {12, 16}, {.near = 3}, false, false, true, true},
        {"to an NPC, in front of it", {17, 16}, {}, false, false, true, true},
        {"held, acting from afar", {12, 16}, {.near = 3, .actsWithoutWay = true}, true, true, false, true},
        {"held, to an NPC", {12, 16}, {}, true, false, false, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        maps().moveTo(player(), MEADOW, each.from);
        settle();
        // Held after settle(), when the role already stands on the case's cell, and released at
        // the end of the round because the next case uses the same role.
        me().frozen = each.held;
        int acted = 0;
        SkillModule::walkUpThen(
            NPC, [&acted] { ++acted; }, each.options);
        EXPECT_EQ(acted, each.actsAtOnce ? 1 : 0);
        EXPECT_EQ(me().isUnderWay(), each.walks);
        advance(3);
        // Counting again after three seconds catches both an action that came late and one that
        // ran a second time.
        EXPECT_EQ(acted, each.acts ? 1 : 0);
        if (each.walks) {
            EXPECT_EQ(std::abs(me().lastCell.x - NPC.x), SkillModule::TALKING_DISTANCE);
            EXPECT_LE(std::abs(me().lastCell.y - NPC.y), 1);
        }
        me().frozen = false;
    }
}
