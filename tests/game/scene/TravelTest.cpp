/*
 * Sends the player's role on journeys and checks how each one ends: teleports, walks through
 * portals, walks up to NPCs, monsters and plants, and the action that waits for the arrival. A
 * test sets the role down through maps(), the server's side, and calls settle() so that the client
 * knows the new state before the journey starts. It then starts the journey from the client and
 * moves time on with advance() or advanceUntil(). Listeners and arrival callbacks push texts into
 * heard, whose order and length are the verdict. Positions are read from the client's me() and,
 * where both must agree, from the server's maps() as well.
 */
#include "game/scene/Travel.h"

#include "base/Containers.h"
#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Roles.h"
#include "engine/Stage.h"
#include "game/scene/MapRules.h"
#include "game/scene/SceneFixture.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/SceneModule.h"
#include "game/scene/SkillModule.h"
#include "game/scene/elements/ElementHeadCharacterNode.h"
#include "game/scene/elements/NpcElement.h"
#include "runtime/screen/LayerManager.h"
#include "support/HeadTags.h"
#include "tables/mapClientVO.h"
#include "tables/npcBaseVo.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/Buttons.h"

using Travel = SceneFixture;

// Enters the meadow in three ways, and the events heard tell them apart: a teleport from another
// map, a teleport within the map, and the entry that a login makes. The listeners stay connected
// throughout, so heard is cleared before each of the later two.
TEST_F(Travel, EntriesAreAnnouncedInOrderAndGameEnterOnlyAfterALogin) {
    record(EventType::GAME_ENTER, "game");
    record(EventType::MAP_ENTER, "enter");
    record(EventType::CHANGED_MAP, "changed");
    record(EventType::CHANGED_MAP_A, "changed a");
    record(EventType::MAP_TRANSFER_SUCC, "transferred");
    listen<EventType::NOTIFY_SAFE_AREA>(this, [this](bool safe) { heard.push_back(safe ? "safe" : "unsafe"); });

    // The arrival action comes last, after the transfer is announced, so it can rely on the new
    // map's name and data being in place.
    GameUtil::carryTo(MEADOW, {14, 18}, [this] { heard.push_back("action"); });
    settle();
    EXPECT_EQ(heard, (Texts{"safe", "enter", "changed", "changed a", "transferred", "action"}));
    EXPECT_EQ(gameGlobal().map.name, "落霞原");
    EXPECT_GT(gameGlobal().map.ssscale, 0);
    // The NPCs of the map just left must be gone from the element list, otherwise a lookup by key
    // would find a figure that is no longer there.
    EXPECT_FALSE(ElementsManager::getNpcByKey(RECYCLER));

    heard.clear();
    // A transfer to a cell of the same map changes no map, so the enter and changed events stay
    // out. The safe area is told again because cell 9,14 lies outside it, while 14,18 lay inside.
    SceneModule::startTransfer(MEADOW, 9, 14);
    settle();
    EXPECT_EQ(heard, (Texts{"unsafe", "transferred"}));

    heard.clear();
    // This is the entry after a login: GAME_ENTER is heard and the transfer event is not. The area
    // is announced although the role was already on unsafe ground, so listeners start from a known
    // state.
    SceneView::getInstance().preEnterMap(MEADOW, 9, 14);
    settle();
    EXPECT_EQ(heard, (Texts{"unsafe", "game", "enter", "changed", "changed a"}));
}

TEST_F(Travel, AJourneyLeadsThroughPortalsAndCallsBackOnce) {
    listenAny(this, {EventType::MAP_ENTER}, [this] {
        heard.push_back(gameGlobal().map.name);
        // Each map entered interrupts the walk, and forceWay() takes it up again towards the next
        // portal or the goal. The road leads from the city over the meadow into the mine.
        SkillModule::forceWay();
    });
    SkillModule::mapMove(MINE, 13, 16, ElementsManager::TYPE_NONE, [this] { heard.push_back("arrived"); });
    ASSERT_TRUE(advanceUntil([this] { return heard.size() == 3; }, 90));
    // Waiting ends at the third text, so another second is let pass in which a callback that ran
    // twice would add a fourth.
    advance(1);
    EXPECT_EQ(heard, (Texts{"落霞原", "寒鸦矿洞", "arrived"}));
    EXPECT_EQ(maps().cellOf(player()), (Cell{13, 16}));
    // One request for each portal: city to meadow, meadow to mine.
    EXPECT_EQ(sent<moxproto::m_map_change_map_tos>().size(), 2u);
}

TEST_F(Travel, ARefusalEndsTheJourneyAndDropsTheArrivalAction) {
    // Level 50 is under the 100 that the mine asks for, so the walk is turned back at the portal
    // and the teleport below is refused too.
    domain<devserver::Roles>().setLevel(player(), 50);
    maps().moveTo(player(), MEADOW, Cell{60, 82});
    settle();
    SkillModule::mapMove(MINE, 13, 16, ElementsManager::TYPE_NONE, [this] { heard.push_back("walked"); });
    ASSERT_TRUE(advanceUntil([] { return static_cast<bool>(shows("达到100级才能进入该地图")); }, 5));
    GameUtil::carryToMap(MINE, [this] { heard.push_back("carried"); });
    settle();

    // Brings the role into the mine by a way that neither refused journey started. An arrival
    // action still kept from one of them would run now and put "walked" or "carried" into heard.
    world().goTo(MINE);
    advance(3);
    EXPECT_TRUE(heard.empty());
}

TEST_F(Travel, AMapWithoutARoadIsEnteredDirectlyButNotFromAnInstance) {
    constexpr int64_t VILLAGE = 100010, TRAINING_GROUND = 100001;
    // No chain of portals leads to the village, so mapMove() has no road to walk and enters the
    // map straight away. The arrival action still has to run.
    SkillModule::mapMove(VILLAGE, 20, 20, ElementsManager::TYPE_NONE, [this] { heard.push_back("arrived"); });
    ASSERT_TRUE(advanceUntil([this] { return !heard.empty(); }));
    EXPECT_EQ(mapId(), VILLAGE);

    maps().moveTo(player(), TRAINING_GROUND);
    settle();
    // The training ground gives the role a private copy. From there flying is ruled out, and a
    // search for an NPC on another map ends in a tip instead of a journey.
    EXPECT_TRUE(maps().copyOf(player())->isPrivate);
    EXPECT_FALSE(Helper::isMyRoleCanFly());
    SkillModule::findNpc(RECYCLER);
    EXPECT_TRUE(shows("副本中无法寻路到其他地图"));

    // A login does not lead back into an instance.
    SceneView::getInstance().preEnterMap(TRAINING_GROUND, 0, 0);
    settle();
    // The role is back on the village map, where it stood before the instance, although the login
    // named the training ground.
    EXPECT_EQ(mapId(), VILLAGE);
}

TEST_F(Travel, ATappedNpcIsWalkedToAndTalkedTo) {
    recordTalks();
    maps().moveTo(player(), MEADOW, Cell{12, 16});
    settle();
    // The point of a cell lies on the ground at the NPC's feet. Adding 60 moves the tap up onto
    // the figure, so it counts as a tap on the NPC and not on the ground.
    Stage::getInstance().tap(pointOf({18, 16}) + Vec2(0, 60));
    advance(2);
    EXPECT_EQ(heard, Texts{"talk 10000206"});
    // Coming from 12,16 the role stops at distance 2 from 18,16 and does not step onto the NPC's
    // cell.
    EXPECT_EQ(getGridDistance(me().lastCell, {18, 16}), 2);

    // The quest state comes from a hook, so the test sets it without a quest. checkNpcSign() asks
    // the hook again and swaps the mark over the NPC's head; state 3 gives the node task_complete.
    sceneHooks().getNpcMissionStaus = [](int64_t) { return 3; };
    ElementsManager::getNpcByKey(HERDSWOMAN)->checkNpcSign();
    EXPECT_TRUE(find("task_complete"));
}

// Two players who walk to one NPC stand apart: the second ends on another cell beside it, not on the first one's,
// where the figures and the names would stand over each other.
TEST_F(Travel, AWalkToAnNpcEndsBesideItOnACellThatNoOtherRoleTakes) {
    constexpr Cell NPC{18, 16}, NEAREST{16, 16}, FROM{12, 16};
    devserver::Player& other = domain<devserver::Accounts>().create("other", {"路人甲"});
    devserver::LocalPeer peer(server());
    peer.play(other);
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "another role on the nearest cell" : "the nearest cell free");
        maps().moveTo(player(), MEADOW, FROM);
        // The other role is sent to the very copy the player stands in, not just to the same map,
        // so that the two can be in each other's way. In the free case it waits at 40,30, far from
        // the NPC.
        maps().moveTo(other, *maps().copyOf(player()), taken ? NEAREST : Cell{40, 30});
        if (taken) maps().place(other, NEAREST);
        // The client picks the cell from what it knows, so the other role must have reached it
        // before the walk is asked for.
        settle();
        bool arrived = false;
        SkillModule::mapMove(MEADOW, NPC.x, NPC.y, ElementsManager::TYPE_NPC, [&arrived] { arrived = true; });
        ASSERT_TRUE(advanceUntil([&arrived] { return arrived; }, 10));
        settle();
        // Beside the NPC means two columns off and at most one row: for 18,16 that is column 16 or
        // 20 and row 15 to 17.
        EXPECT_EQ(std::abs(me().lastCell.x - NPC.x), 2);
        EXPECT_LE(std::abs(me().lastCell.y - NPC.y), 1);
        // With the nearest cell taken, either side will do as long as it is another cell. With it
        // free the column must be 16, the side of the start at 12,16, while the row stays open.
        if (taken)
            EXPECT_NE(me().lastCell, NEAREST);
        else
            EXPECT_EQ(me().lastCell.x, NEAREST.x) << "on the side it comes from";
    }
}

// A role walked to an NPC stands where the two head tags do not meet, whatever their heights and widths (the
// veteran's title, a guild line more, the NPC's quest mark), also when it already stood near the NPC, in front of it
// or a column aside.
TEST_F(Travel, AWalkToAnNpcEndsWhereTheRolesTagAndTheNpcsDoNotMeet) {
    constexpr int64_t TEMPLE_ENVOY = 10000224;
    const auto envoy = gameconfig::npcBaseVo().find(TEMPLE_ENVOY);
    ASSERT_TRUE(envoy);
    const Cell npc{static_cast<int>(envoy->xpos()), static_cast<int>(envoy->ypos())};
    // The guild name stays on the role once it is set, so the round without it has to come first.
    for (const bool guilded : {false, true}) {
        if (guilded) {
            domain<devserver::Roles>().change(player(),
                                              [](auto& role) { role.mutable_base()->set_family_name("霜原"); });
            settle();
        }
        // The starts cover a role in front of the NPC, one column aside, diagonally behind, and
        // farther off in different directions. The near ones matter because being within reach is
        // not enough: the role must still move if the tags meet.
        for (const Cell from : {Cell{npc.x, npc.y + 1}, Cell{npc.x + 1, npc.y}, Cell{npc.x - 1, npc.y - 1},
                                Cell{npc.x, npc.y + 8}, Cell{npc.x - 9, npc.y}, Cell{npc.x - 40, npc.y - 20}}) {
            SCOPED_TRACE(fmt::format("{} from {},{}", guilded ? "in a guild" : "titled", from.x, from.y));
            maps().place(player(), from);
            settle();
            bool arrived = false;
            SkillModule::findNpc(TEMPLE_ENVOY, [&arrived] { arrived = true; });
            ASSERT_TRUE(advanceUntil([&arrived] { return arrived; }, 10));
            settle();
            const NpcElement* shown = ElementsManager::getNpcByKey(TEMPLE_ENVOY);
            ASSERT_TRUE(shown && shown->headCharacterNode);
            const Rect mine = headTagOf(me()), its = headTagOf(*shown);
            // An empty rectangle meets nothing, so without this check a missing head tag would
            // pass the comparison below.
            ASSERT_FALSE(mine.empty() || its.empty());
            EXPECT_FALSE(mine.intersects(its)) << "at " << me().lastCell.x << "," << me().lastCell.y;
            // One cell more than the talking distance is allowed, which leaves room to step aside
            // for wide tags.
            EXPECT_LE(getGridDistance(me().lastCell, npc), SkillModule::TALKING_DISTANCE + 1);
            EXPECT_NE(me().lastCell.x, npc.x) << "in front of the NPC's figure";
        }
    }
}

// A tap on the ground beside an NPC ends beside it where the two head tags stand apart, near the cell tapped, and talks
// to nobody; one clear of it ends where it fell. A tap a column beside 世界BOSS使者 ended there, the role's name run
// into hers.
TEST_F(Travel, ATapOnTheGroundBesideAnNpcEndsWhereTheirTagsStandApart) {
    constexpr int64_t ENVOY = 10000307;
    const auto envoy = gameconfig::npcBaseVo().at(ENVOY);
    const Cell npc{static_cast<int>(envoy.xpos()), static_cast<int>(envoy.ypos())};
    ASSERT_EQ(envoy.mapid(), MAIN_CITY_MAP_ID);
    // Waits twice for the role to stand, with half a second after each wait, so that a second walk
    // which sets out when the first has ended is waited for as well. An ASSERT that fails in here
    // leaves the lambda, not the test.
    const auto walkOver = [] {
        for (int step = 0; step < 2; ++step) {
            ASSERT_TRUE(advanceUntil([] { return !me().isUnderWay(); }, 10));
            advance(0.5);
        }
    };
    // Above it, so that the taps fall in the middle of the screen, clear of the main screen's buttons.
    const Cell start{npc.x + 1, npc.y - 3};
    recordTalks();
    // The width changes which screen point a cell has, so each tap is worked out with pointOf()
    // after the stage has its new size.
    for (const int width : {1280, 960}) {
        Stage::getInstance().setPixelSize(width, 720);
        for (const Cell tapped : {Cell{npc.x + 1, npc.y}, Cell{npc.x + 1, npc.y + 1}, Cell{npc.x - 1, npc.y + 1}}) {
            SCOPED_TRACE(fmt::format("{} wide, a tap on {},{}", width, tapped.x, tapped.y));
            maps().place(player(), start);
            settle();
            Stage::getInstance().tap(pointOf(tapped));
            walkOver();
            EXPECT_THAT(npcTagsMetByTheRole(), testing::IsEmpty())
                << "at " << me().lastCell.x << "," << me().lastCell.y;
            EXPECT_LE(getGridDistance(me().lastCell, tapped), SkillModule::TALKING_DISTANCE + 1);
            EXPECT_TRUE(heard.empty()) << "a tap on the ground talked: " << testing::PrintToString(heard);
            // Texts left from a failed round would make the following rounds fail too, so each
            // starts with an empty list.
            heard.clear();
        }
        // Three columns aside and two rows up the tags are clear of each other, so the walk must
        // end exactly on the tapped cell with no correction.
        const Cell clear{npc.x + 3, npc.y - 2};
        maps().place(player(), start);
        settle();
        Stage::getInstance().tap(pointOf(clear));
        walkOver();
        EXPECT_EQ(me().lastCell, clear);
    }
}

TEST_F(Travel, CarryingToAnNpcTeleportsOnlyFromAfar) {
    recordTalks();
    // The first round starts in the city and needs one transfer. The second starts where the first
    // ended, beside the herdswoman, and needs none, yet it must talk and run the action in the
    // same order.
    for (const size_t transfers : {1, 0}) {
        heard.clear();
        GameUtil::carryToNpcAndOpen(HERDSWOMAN, [this] { heard.push_back("after"); });
        settle();
        EXPECT_EQ(heard, (Texts{"talk 10000206", "after"}));
        // The expected 0 in the second round works because sent() gives back just the messages
        // since it was last asked.
        EXPECT_EQ(sent<moxproto::m_map_transfer_tos>().size(), transfers);
        EXPECT_TRUE(ElementsManager::checkNPCNearby(HERDSWOMAN));
    }
}

TEST_F(Travel, CarryingToAMonsterStartsTheFightUnlessItIsNear) {
    listen<EventType::TO_AUTO_FIGHT>(this, [this](const AutoFightSwitch& to) {
        // The switch event is also able to turn fighting off; just turning it on counts as a fight
        // begun.
        if (to.value) heard.push_back("fight");
    });
    GameUtil::carryToMonster(MEADOW, MEADOW_BEAST, SceneModule::TRANSFER_QUEST);
    ASSERT_TRUE(advanceUntil([this] { return !heard.empty(); }, 1));
    // The reason given to carryToMonster() reaches the server as the change type: TRANSFER_QUEST
    // goes out as 3.
    EXPECT_EQ(sent<moxproto::m_map_transfer_tos>().at(0).change_type(), 3);
    EXPECT_EQ(dataGlobal().fightMonsterId, MEADOW_BEAST);

    // The role now stands where the first call brought it, so neither of these calls may send a
    // transfer; the tip says why.
    GameUtil::carryToMonster(MEADOW, MEADOW_BEAST);
    GameUtil::carryToMonster(MEADOW, 1);
    EXPECT_TRUE(shows("已经在附近不用再传送"));
    EXPECT_TRUE(sent<moxproto::m_map_transfer_tos>().empty());
}

TEST_F(Travel, AnArrivalActionLapsesFiveSecondsAfterItsOwnTeleport) {
    // Without a server no teleport is answered, so the arrival action stays pending until its time
    // runs out.
    leaveServer();
    GameUtil::carryToMap(MEADOW, [] {});
    advance(3);
    GameUtil::carryToMap(MINE, [] {});
    advance(3);
    // Six seconds after the first teleport its five are over, but the action kept now belongs to
    // the second, set at second 3. It must outlive the first one's timer and lapse at second 8;
    // the next check looks at 8.1.
    EXPECT_TRUE(dataGlobal().change_map_callback);
    advance(2.1);
    EXPECT_FALSE(dataGlobal().change_map_callback);
}

TEST_F(Travel, ACollectableIsFoundAndGrowsAgain) {
    int64_t found = 0;
    // Stands in for the collecting itself: the hook notes which type the role has reached and
    // wants to gather.
    sceneHooks().send_Collect = [&](int64_t typeId, SceneElement*) { found = typeId; };
    GameUtil::findMonsterAndTouch(HERB);
    ASSERT_TRUE(advanceUntil([&] { return found == HERB; }));
    const auto* herb = ElementsManager::getNearestMonster([](const auto& each) { return each.isCollect; });
    ASSERT_TRUE(ElementsManager::checkPosNearby(herb->gridPosition(), 1));

    // The cell is copied before the plant is gathered, since the element goes from the scene with
    // it and the pointer must not be used afterwards.
    const Cell bed = herb->gridPosition();
    maps().gather(*maps().copyOf(player()), herb->id);
    settle();
    // Looks for a plant by its bed and not by its id, so a plant that has grown anew there is
    // found whatever id it was given.
    const auto grows = [bed](const MonsterElement& each) { return each.isCollect && each.mdata.pos == bed; };
    EXPECT_FALSE(ElementsManager::getNearestMonster(grows));
    EXPECT_TRUE(advanceUntil([&] { return ElementsManager::getNearestMonster(grows) != nullptr; }));
}

// A walk to a monster ends beside it: on a free cell in its row next to it, never on its cell nor in its column, where
// one figure would stand over the other, and diagonally next to it, where the names meet, only when no other is free;
// of the free cells the nearest to the role.
TEST_F(Travel, AWalkToAMonsterEndsOnAFreeCellBesideIt) {
    constexpr Cell MONSTER{88, 66}, LEFT{87, 66}, RIGHT{89, 66}, AWAY{100, 75};
    struct Case {
        const char* what;
        Cell from;
        // Who else stands near the monster: a second monster, the other role, both or nobody. An
        // empty value leaves that one out.
        std::optional<Cell> monsterOn, roleOn;
        Cell ends;
    };
    // The monster stands on 88,66, so its row offers 87 and 89. With a role on 87 and a monster on
    // 89 the walk from 82,66 falls back to the diagonal 87,65. From 89,65, diagonal already, the
    // role still has to move, because 89,66 in the row is free.
    const Case cases[] = {
        {"from above: beside it, out of its column", {88, 60}, {}, {}, LEFT},
        {"from the left", {82, 66}, {}, {}, LEFT},
        {"from the right", {94, 66}, {}, {}, RIGHT},
        {"another monster on its left: its right", {82, 66}, LEFT, {}, RIGHT},
        {"another role on its left: its right", {82, 66}, {}, LEFT, RIGHT},
        {"both sides taken: diagonally next to it", {82, 66}, RIGHT, LEFT, {87, 65}},
        {"from its own cell: off it", MONSTER, {}, {}, LEFT},
        {"from just below it: out of its column", {88, 67}, {}, {}, LEFT},
        {"diagonally next to it: into its row", {89, 65}, {}, {}, RIGHT},
        {"beside it already: it stays", RIGHT, {}, {}, RIGHT},
    };
    devserver::Player& other = domain<devserver::Accounts>().create("other", {"路人甲"});
    devserver::LocalPeer peer(server());
    peer.play(other);
    // The role stays in the city through every case, so one reference to its copy serves them all.
    devserver::MapCopy& city = *maps().copyOf(player());
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const int64_t monster = city.addMonster(MEADOW_BEAST, MONSTER).monsterid();
        const int64_t blocker = each.monsterOn ? city.addMonster(MEADOW_BEAST, *each.monsterOn).monsterid() : 0;
        // Entering, a role lands apart from the figures there; put on the cell, it stands where it is put.
        maps().moveTo(other, city, AWAY);
        if (each.roleOn) maps().place(other, *each.roleOn);
        maps().place(player(), each.from);
        // Monsters, the other role and the player are all placed on the server. The client must
        // have heard of them before it chooses a cell, or it would walk onto a taken one.
        settle();
        bool arrived = false;
        SkillModule::mapMove(MAIN_CITY_MAP_ID, MONSTER.x, MONSTER.y, ElementsManager::TYPE_MONSTER,
                             [&arrived] { arrived = true; });
        ASSERT_TRUE(advanceUntil([&arrived] { return arrived; }, 10));
        settle();
        EXPECT_EQ(me().lastCell, each.ends);
        EXPECT_EQ(maps().cellOf(player()), each.ends) << "the server has it there too";
        // Both monsters are taken away again, otherwise the next case would find their cells
        // occupied. The other role needs no such step, as each case begins by sending it to AWAY.
        city.removeMonster(monster);
        city.removeMonster(blocker);
    }
}

using TravelTables = ClientTest;

TEST_F(TravelTables, RandomPointsLieInsideTheirAreasWithoutTheFarEdge) {
    // An area reads as left, top, right and bottom, with the right and bottom edges left out. So
    // 10_20_12_20 gives columns 10 and 11, and its row, the same at both ends, stays 20;
    // 30_40_31_41 gives the single cell 30,40.
    config::substitute(gameconfig::mapClientVO, "mapId,carryRandom\n1,10_20_12_20|30_40_31_41\n2,0\n");
    std::set<Cell> drawn;
    // A hundred draws for three cells make it next to certain that each comes up, so the set can
    // be compared whole.
    for (int draw = 0; draw < 100; ++draw) drawn.insert(GameUtil::getRandomPtByMapID(1));
    EXPECT_EQ(drawn, (std::set<Cell>{{10, 20}, {11, 20}, {30, 40}}));
    // A map whose entry is 0 has no area, and the answer is a default cell.
    EXPECT_EQ(GameUtil::getRandomPtByMapID(2), Cell());
}

TEST_F(Travel, FromAnotherMapTheSubstituteNpcIsTalkedTo) {
    // The two NPCs name each other as substitute. The role is on another map than the
    // herdswoman's, so 10000216 is taken in her place, and it is taken once: following its own
    // entry as well would lead back to 10000206.
    config::substitute(gameconfig::npcBaseVo,
                       "id,mapid,turn_npcid\n10000206,100003,10000216\n10000216,100002,10000206\n");
    recordTalks();
    GameUtil::findNpcAndOpen(HERDSWOMAN);
    ASSERT_TRUE(advanceUntil([this] { return !heard.empty(); }));
    EXPECT_EQ(heard, Texts{"talk 10000216"});
}

TEST_F(Travel, AMissingPanelIsOwnedUpToOnlyAfterAJourneyThatATapBegan) {
    int arrivals = 0;
    const auto arrive = [&] {
        ++arrivals;
        openPanel(EventType::OPEN_CLOSE_MOXTEST_VIEW);
    };
    // One journey walks two cells within the map, the other teleports. Map and cell are read when
    // the function is called, so each round starts from where the role stands by then.
    const std::function<void()> journeys[] = {
        [&] {
            SkillModule::mapMove(mapId(), me().lastCell.x + 2, me().lastCell.y, ElementsManager::TYPE_NONE, arrive);
        },
        [&] { GameUtil::carryToMap(MEADOW, arrive); },
    };
    for (const auto& setOut : journeys) {
        for (const bool byTap : {false, true}) {
            auto& button = ui::addCentered(LayerManager::topLayer(), ui::newGreen1Button("去", setOut));
            // The button is there in both rounds and does the same as the direct call, so the tap
            // is the one difference that can bring up the tip.
            byTap ? tap(button) : setOut();
            button.removeFromParent();
            // exchange() sets the count back to 0 as it reads it, which makes every round wait for
            // an arrival of its own.
            ASSERT_TRUE(advanceUntil([&] { return std::exchange(arrivals, 0) > 0; }));
            EXPECT_EQ(contains(toasts(), "该功能暂未开放"), byTap);
            // The next round may expect no tip, so the one shown here has to be gone before it
            // starts.
            ASSERT_TRUE(advanceUntil([] { return !contains(toasts(), "该功能暂未开放"); })) << "the tip leaves";
        }
    }
}

TEST_F(Travel, AQuestionComesBeforeTheFlightToAnNpc) {
    recordTalks();
    // The role may fly, but the question holds everything back: until it is confirmed the role
    // stays in the city. The callback then runs before the flight, so "off" precedes the talk.
    Helper::findNpc(HERDSWOMAN, true, {.text = "前往？", .callback = [this] { heard.push_back("off"); }});
    advance(0.5);
    EXPECT_EQ(mapId(), MAIN_CITY_MAP_ID);
    tap("confirm");
    advance(0.5);
    EXPECT_EQ(heard, (Texts{"off", "talk 10000206"}));
}

// However the player sets out for an NPC, from its own cell, a step off, beside it already, its reach away or afar,
// the walk ends beside it in its talk, once: a tap on its figure or on its name over its head, the walk of a quest
// or of a link, a link that may fly. A tap on the envoy's name walked the role to the cell under the name, behind
// her, and talked to nobody.
TEST_F(Travel, EveryWayToAnNpcEndsBesideItInItsTalkOnce) {
    constexpr int64_t ENVOY = 10000315;
    const auto row = gameconfig::npcBaseVo().at(ENVOY);
    const Cell npc{static_cast<int>(row.xpos()), static_cast<int>(row.ypos())};
    const std::string name = row.name();
    recordTalks();
    struct Way {
        const char* name;
        std::function<void()> go;
    };
    const Way ways[] = {
        {"a tap on her figure", [npc] { Stage::getInstance().tap(pointOf(npc) + Vec2(0, 60)); }},
        {"a tap on her name", [name] { Stage::getInstance().tap(find(name)->getWorldBox().center()); }},
        {"a quest's walk", [] { GameUtil::findNpcAndOpen(ENVOY); }},
        {"a link", [] { Helper::findNpc(ENVOY, true); }},
    };
    // Every start is tried with every way. The first is the NPC's own cell, where the distance is
    // 0 and the role must still step off before it talks.
    for (const Cell from : {npc, Cell{npc.x + 1, npc.y}, Cell{npc.x - SkillModule::TALKING_DISTANCE, npc.y},
                            Cell{npc.x, npc.y + 3}, Cell{npc.x - 1, npc.y + 14}}) {
        for (const Way& way : ways) {
            SCOPED_TRACE(fmt::format("{} from {},{}", way.name, from.x, from.y));
            maps().moveTo(player(), WEDDING_MAP_ID, from);
            settle();
            heard.clear();
            way.go();
            // A fixed time is let pass instead of waiting for the first talk, so that a second one
            // would be heard too.
            advance(4);
            EXPECT_EQ(heard, Texts{"talk 10000315"});
            EXPECT_NE(me().lastCell, npc);
            EXPECT_LE(getGridDistance(me().lastCell, npc), SkillModule::TALKING_DISTANCE + 1);
            // A panel left open would lie over the scene and could catch the taps of the following
            // round.
            closePanel(EventType::OPEN_CLOSE_MARRIAGE_NPC_VIEW);
        }
    }
}
