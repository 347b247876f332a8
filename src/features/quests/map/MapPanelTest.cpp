/*
 * Plays the map panel through the stage, on a world with a development server behind it: a test
 * opens the panel by its event, touches the picture at a cell's point and lets time pass until the
 * role has arrived. What follows is read from the panels, the shown texts, the requests sent and
 * the role's cell. Time matters to the order of steps: a closing panel is gone after its shrink of
 * 0.5 seconds, so tests wait 0.6 before they count on that, and an NPC's talk or panel has to be
 * closed before the next touch. The later tests measure the boxes of names and markers, on one map
 * or on all that can be entered.
 */
#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <set>

#include "config/WorldConstants.h"
#include "config/derived/Placements.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Maps.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "features/quests/map/MapHooks.h"
#include "features/quests/map/MapMarkers.h"
#include "features/quests/map/MapSheet.h"
#include "game/items/GoodsRecord.h"
#include "game/items/ItemConstant.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/Grid.h"
#include "game/scene/SceneModule.h"
#include "game/scene/SceneView.h"
#include "game/scene/SkillModule.h"
#include "game/scene/elements/MonsterElement.h"
#include "game/scene/elements/MyPlayer.h"
#include "game/util/Names.h"
#include "proto/map.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/HeadTags.h"
#include "support/WorldTest.h"
#include "tables/elementpos.h"
#include "tables/mapClientVO.h"
#include "tables/mapElementPosInfo.h"
#include "tables/mapTransferVO.h"
#include "tables/monsterVO.h"

namespace mapPanelTest {

using testing::Contains;
using testing::Not;

namespace {

constexpr int64_t PLAINS = 100003;
/// Open ground north of the city's square, clear of the names that stand beside their NPCs' points.
constexpr Cell SQUARE{90, 60};

// The steps that the tests share. They hold no state of their own: the panel, the role and the
// picture are looked up anew at each call, so they stay right after a map change has replaced the
// view.
class TheMapPanel : public WorldTest {
protected:
    // Sends the open event. While the panel is up, the same call starts its shrink instead, so a
    // test that wants a fresh panel closes the old one and waits first.
    static void open() {
        openPanel(EventType::OPEN_CLOSE_MAP_PANEL);
        frame();
    }
    static Cell ownCell() { return ElementsManager::getMyPlayer().gridPosition(); }
    /// Touches the picture at a cell's point, or that many of the picture's pixels beside it.
    static void touch(Cell cell, Vec2 beside = {}) {
        // The offset is added before the conversion to the screen, so it counts in the picture's
        // own pixels and shrinks along with a panel that is drawn smaller.
        Stage::getInstance().tap(find("map")->convertToWorldSpace(MapSheet::pointOf(cell) + beside));
    }
    /// Closes what an NPC walked to opened, its talk or its panel, which would cover the map.
    static void closeNpcFunction() {
        closePanel(EventType::OPEN_NPC_TALK_VIEW);
        // What opens differs from NPC to NPC, so whatever is up besides the map is popped, without
        // naming it.
        for (const std::string& name : panels())
            if (name != "MapPanel") PanelManager::popView(PanelManager::getViewByViewName(name));
        frame();
    }
    /// The names of the open map panel that cover one another, as "a over b".
    static Texts namesCovered() {
        // Gathers the labels that are shown and have an area, then compares their boxes on the
        // screen pair by pair. An empty result means that no name covers another.
        std::vector<Node*> names;
        find("map")->forEachNode([&names](Node& node) {
            if (dynamic_cast<Label*>(&node) && node.isShown() && !node.getWorldBox().empty()) names.push_back(&node);
        });
        Texts covered;
        for (size_t i = 0; i < names.size(); ++i) {
            // Starting after i compares a pair once and never a name with itself.
            for (size_t j = i + 1; j < names.size(); ++j) {
                const Rect both = names[i]->getWorldBox().intersection(names[j]->getWorldBox());
                // Boxes that share a pixel or less in one direction do not count: an overlap of 30
                // by 1 is let pass, one of 30 by 2 is reported.
                if (both.width > 1 && both.height > 1)
                    covered.push_back(texts(*names[i]).front() + " over " + texts(*names[j]).front());
            }
        }
        return covered;
    }
    // Puts the item on with an end time that many seconds ahead of the server's clock; until then
    // the panel counts down and does not teleport.
    static void wearTeleportItem(int64_t coolDown) {
        WornModel::getInstance().putOn(makeRecord(GoodsRecord{
            .id = 9999, .loadposition = EQUIP_POS_TELEPORT_ITEM, .end_time = gameGlobal().serverTime + coolDown}));
    }
};

TEST_F(TheMapPanel, ASecondOpeningShrinksItMoreSlowlyThanAClose) {
    open();
    open();
    // Of the two shrinks, that of a close would be over after 0.5 seconds, while that of a second
    // opening takes 0.8. So at 0.7 the panel must still be there, and at 0.9 it must be gone.
    advance(0.7);
    EXPECT_THAT(panels(), Contains("MapPanel"));
    advance(0.2);
    EXPECT_THAT(panels(), Not(Contains("MapPanel")));

    open();
    tap("closeBtn");
    advance(0.6);
    EXPECT_THAT(panels(), Not(Contains("MapPanel")));
}

TEST_F(TheMapPanel, ItsCloseButtonClosesItWhileAWalkThatItStartedGoesOn) {
    constexpr int64_t WEDDING_HOST = 10000314;
    const Cell host =
        gameconfig::cellOf(gameconfig::elementpos3().at({gameconfig::PLACEMENT_NPC, MAIN_CITY_MAP_ID, WEDDING_HOST}));
    // Open ground and an NPC are two kinds of walk: the first ends on the touched cell, the second
    // beside the NPC with his function opening. Closing the map must stop neither.
    for (const Cell place : {SQUARE, host}) {
        SCOPED_TRACE(fmt::format("a walk to X{} Y{}", place.x, place.y));
        open();
        touch(place);
        advance(0.3);
        ASSERT_TRUE(ElementsManager::getMyPlayer().isUnderWay());
        // Pressed and let go a few frames later, as a mouse does, while the role's place is drawn anew.
        const Vec2 button = find("closeBtn")->getWorldBox().center();
        // The press and the release are sent apart, 0.3 seconds between them, as a tap in a single
        // step would not show whether the button survives the updates of the map in between.
        Stage::getInstance().touchDown(button);
        advance(0.3);
        Stage::getInstance().touchUp(button);
        advance(0.6);
        EXPECT_THAT(panels(), Not(Contains("MapPanel")));
        EXPECT_TRUE(ElementsManager::getMyPlayer().isUnderWay()) << "closing the map does not stop the walk";
        // Measured by distance, since the walk to the host does not end on his cell.
        ASSERT_TRUE(
            advanceUntil([&] { return getGridDistance(ownCell(), place) <= SkillModule::TALKING_DISTANCE; }, 60));
        // Gives the host's function time to open, so that it is closed here and does not cover the
        // map in the next round.
        advance(1);
        closeNpcFunction();
    }
}

TEST_F(TheMapPanel, OpenedAgainItShowsThePictureThatItsLastOpeningDecoded) {
    world().goTo(PLAINS);
    const auto pictureShown = [] {
        // Gives the id of the texture that the map's sprite shows, or 0 where there is no sprite
        // or no texture yet.
        const auto* sheet = dynamic_cast<const Sprite*>(find("map"));
        return sheet && sheet->getSpriteFrame().texture ? sheet->getSpriteFrame().texture->getId() : 0;
    };
    open();
    const uint64_t first = pictureShown();
    // Without this check, two openings that show no picture would compare equal as 0 and 0.
    ASSERT_NE(first, 0u);
    tap("closeBtn");
    advance(0.6);
    // The old panel has to be gone by now, or the next opening would shrink it instead of building
    // a new one.
    ASSERT_THAT(panels(), Not(Contains("MapPanel")));

    open();
    EXPECT_EQ(pictureShown(), first) << "the small map was let go when the panel closed, and decoded again";
}

TEST_F(TheMapPanel, ATouchWalksTheRoleThereUnlessTheTeleportItemIsReady) {
    open();
    EXPECT_TRUE(shows("昆仑镜：未获取"));
    // With no item worn, the switch leads to the tip on how to get one and the mode stays as it
    // was, so the touch that follows is a walk.
    tap("切换瞬移模式");
    EXPECT_THAT(panels(), Contains("TipsVipView"));
    closePanel(EventType::OPEN_CLOSE_TIPS_VIP_VIEW);

    touch(SQUARE);
    EXPECT_NE(find("destination"), nullptr);
    ASSERT_TRUE(advanceUntil([] { return ownCell() == SQUARE; }));
    advance(0.3);
    EXPECT_TRUE(shows("当前坐标：X90  Y60"));
    // The role has arrived, but on foot: no request to teleport was sent on the way.
    EXPECT_TRUE(sent<moxproto::m_map_transfer_tos>().empty());
}

TEST_F(TheMapPanel, AWalkToAnNpcEndsBesideItNotOnItsCell) {
    constexpr int64_t WEDDING_HOST = 10000314;
    const auto host = gameconfig::elementpos3().at({gameconfig::PLACEMENT_NPC, MAIN_CITY_MAP_ID, WEDDING_HOST});
    const Cell place = gameconfig::cellOf(host);
    open();
    EXPECT_TRUE(shows(GameUtil::getNpcName(WEDDING_HOST)));
    // On its point, a cell aside, and a fingertip above and below it, where the cells that are not walkable around
    // the host led the walk to a walkable one six cells away, on a roof.
    for (const Vec2 beside :
         {Vec2{}, Vec2{MapSheet::pointOf({1, 0}).x - MapSheet::pointOf({0, 0}).x, 0}, Vec2{-5, 5}, Vec2{3, -3}}) {
        touch(place, beside);
        advance(0.3);
        ASSERT_TRUE(advanceUntil([] { return !ElementsManager::getMyPlayer().isUnderWay(); }, 60)) << beside.x;
        // Both bounds are needed: the role must not stand on the host's own cell, yet must be near
        // enough to talk to him.
        EXPECT_NE(ownCell(), place) << beside.x;
        EXPECT_LE(getGridDistance(ownCell(), place), SkillModule::TALKING_DISTANCE) << beside.x << "," << beside.y;
        advance(0.3);
        closeNpcFunction();
        // Going back to the square makes the next touch start a full walk from the same place;
        // from beside the host there would be nothing left to walk.
        touch(SQUARE);
        ASSERT_TRUE(advanceUntil([] { return ownCell() == SQUARE; }));
    }
}

// A touch on the ground beside an NPC's point ends where the role's head tag and the NPC's stand apart, also from afar,
// where the NPC's tag is not drawn yet as the walk sets out; it talks to nobody. A touch beside 雷霆引路人 ended a cell
// from him, their names run together.
TEST_F(TheMapPanel, ATouchOnTheGroundBesideAnNpcEndsWhereTheirNamesStandApart) {
    constexpr int64_t THUNDER_GUIDE = 10000321;
    const Cell place =
        gameconfig::cellOf(gameconfig::elementpos3().at({gameconfig::PLACEMENT_NPC, MAIN_CITY_MAP_ID, THUNDER_GUIDE}));
    Texts talks;
    // Notes any talk that opens during the test. The list has to stay empty, as the ground was
    // touched and not the NPC.
    listenPanel(this, EventType::OPEN_NPC_TALK_VIEW, [&](const OpenCloseRequest& request) {
        if (request.opens()) talks.push_back(GameUtil::getNpcName(request.npcid.value_or(0)));
    });
    for (const int width : {1280, 960}) {
        Stage::getInstance().setPixelSize(width, 720);
        // Two touches on the ground: on a name beside its own point, or within a fingertip of another NPC's point, a
        // touch leads to that NPC.
        constexpr float FINGERTIP = 8;
        // Whether a point of the picture lies within a fingertip of any NPC's point in the city,
        // the guide's own included.
        const auto nearAPoint = [](Vec2 point) {
            return std::ranges::any_of(gameconfig::elementmapnpc()[MAIN_CITY_MAP_ID], [point](const auto& npc) {
                return MapSheet::pointOf(gameconfig::cellOf(npc)).distanceTo(point) <= FINGERTIP;
            });
        };
        std::vector<Vec2> ground;
        open();
        // Tries the four sides at 10 pixels and then at 20, and keeps the first two offsets that
        // hit bare ground. Since cellNamedAt answers for portals' rings as well as for names,
        // those are passed over too.
        for (const Vec2 beside : {Vec2{-10, 0}, Vec2{0, 10}, Vec2{10, 0}, Vec2{0, -10}, Vec2{-20, 0}, Vec2{0, 20},
                                  Vec2{20, 0}, Vec2{0, -20}}) {
            const auto* map = dynamic_cast<MarkedMap*>(find("map"));
            ASSERT_TRUE(map);
            const Vec2 point = MapSheet::pointOf(place) + beside;
            if (ground.size() < 2 && !map->cellNamedAt(point) && !nearAPoint(point)) ground.push_back(beside);
        }
        // The panel was opened just to look for ground. It is closed before the role is moved, so
        // that each walk below begins with a fresh one.
        closePanel(EventType::OPEN_CLOSE_MAP_PANEL);
        advance(0.6);
        ASSERT_EQ(ground.size(), 2u);
        for (const Vec2 beside : ground) {
            SCOPED_TRACE(fmt::format("{} wide, {},{} beside", width, beside.x, beside.y));
            // Set down on the square by the server, the role walks to the guide from afar each
            // time, however near to him the last walk ended.
            domain<devserver::Maps>().place(player(), SQUARE);
            settle();
            open();
            touch(place, beside);
            // Waits twice, half a second apart: a walk that has not set out at the first look, or
            // that goes on after a short stop, is then waited for as well.
            for (int step = 0; step < 2; ++step) {
                ASSERT_TRUE(advanceUntil([] { return !ElementsManager::getMyPlayer().isUnderWay(); }, 60));
                advance(0.5);
            }
            EXPECT_THAT(npcTagsMetByTheRole(), testing::IsEmpty()) << "at " << ownCell().x << "," << ownCell().y;
            EXPECT_LE(getGridDistance(ownCell(), place), 8);
            EXPECT_TRUE(talks.empty()) << testing::PrintToString(talks);
            talks.clear();
            closePanel(EventType::OPEN_CLOSE_MAP_PANEL);
            advance(0.6);
        }
    }
}

TEST_F(TheMapPanel, AnNpcChosenOnTheMapTalksOnArrivalUnlessTheWalkIsCutShort) {
    constexpr int64_t WEDDING_HOST = 10000314;
    const Cell place =
        gameconfig::cellOf(gameconfig::elementpos3().at({gameconfig::PLACEMENT_NPC, MAIN_CITY_MAP_ID, WEDDING_HOST}));
    std::vector<int64_t> talkedTo;
    listenPanel(this, EventType::OPEN_NPC_TALK_VIEW, [&](const OpenCloseRequest& request) {
        // Counts whatever is not a close, so a request that toggles the talk is noted too. One
        // that names no NPC is noted as 0 and would fail the comparison below.
        if (request.tag != OpenCloseRequest::Tag::Close) talkedTo.push_back(request.npcid.value_or(0));
    });
    open();
    touch(place);
    ASSERT_TRUE(advanceUntil([&] { return !talkedTo.empty(); }, 60));
    EXPECT_EQ(talkedTo, std::vector{WEDDING_HOST});
    EXPECT_LE(getGridDistance(ownCell(), place), SkillModule::TALKING_DISTANCE);

    EXPECT_THAT(panels(), Contains("MarriageEnterView")) << "the host's function, as a tap on him in the world opens";
    closeNpcFunction();
    touch(SQUARE);
    ASSERT_TRUE(advanceUntil([] { return ownCell() == SQUARE; }));
    touch(place);
    // Half a second into the second walk the role is on its way but not there yet, so the touch on
    // the square cuts the walk short.
    advance(0.5);
    ASSERT_TRUE(ElementsManager::getMyPlayer().isUnderWay());
    touch(SQUARE);
    ASSERT_TRUE(advanceUntil([] { return ownCell() == SQUARE; }));
    // Allows for a talk that opens late. The single entry in the list is still that of the first
    // walk.
    advance(2);
    EXPECT_EQ(talkedTo.size(), 1u) << "the walk that the player cut short opens nothing";
}

TEST_F(TheMapPanel, APortalChosenAnywhereOnItsRingOrByItsNameIsEntered) {
    constexpr int64_t EAST_ROAD = 760001;
    // The role is brought back 11 cells west of the portal (251 less 240), so that it has to walk
    // to the portal again in the next round.
    constexpr Cell EAST_PORTAL{251, 82}, BACK_IN_THE_CITY{240, 82};
    // A few of the picture's pixels beside the portal's point, still on its ring, where the walk used to end two or
    // three cells short of the portal; then its name.
    const std::optional<Vec2> touches[] = {Vec2{4, 0}, Vec2{-4, 0}, Vec2{0, 8}, Vec2{0, -4}, std::nullopt};
    for (const auto& beside : touches) {
        // Packs the offset into one number for the failure message: 4,0 gives 4, 0,8 gives 800 and
        // 0,-4 gives -400. The tap on the name gives -1.
        SCOPED_TRACE(beside ? beside->x + 100 * beside->y : -1);
        open();
        if (beside) {
            touch(EAST_PORTAL, *beside);
        } else {
            tap("东郊驿道");
        }
        ASSERT_TRUE(advanceUntilOn(EAST_ROAD, 90));
        SceneModule::startTransfer(MAIN_CITY_MAP_ID, BACK_IN_THE_CITY.x, BACK_IN_THE_CITY.y, 0, 0);
        ASSERT_TRUE(advanceUntilOn(MAIN_CITY_MAP_ID));
        settle();
    }
}

TEST_F(TheMapPanel, ATouchOnAnNpcsNameLeadsBesideTheNpcAsOneOnItsPointDoes) {
    // The leaders' statue has its name below the picture's edge. The guild's demon hunt was found only by walking
    // the city till its master stood on the screen.
    constexpr int64_t IDLE_ENVOY = 5100314, WEDDING_HOST = 10000314, LEADERS_STATUE = 10000322,
                      DEMON_HUNT_MASTER = 10000288;
    open();
    for (const int64_t id : {IDLE_ENVOY, WEDDING_HOST, LEADERS_STATUE, DEMON_HUNT_MASTER}) {
        const Cell place =
            gameconfig::cellOf(gameconfig::elementpos3().at({gameconfig::PLACEMENT_NPC, MAIN_CITY_MAP_ID, id}));
        Node* name = find(GameUtil::getNpcName(id));
        ASSERT_TRUE(name) << id;
        const Vec2 onName = name->getWorldBox().center();
        const Vec2 dot = find("map")->convertToWorldSpace(MapSheet::pointOf(place));
        // Were the name closer, the tap could reach the NPC by its point, and the test would pass
        // without the name leading anywhere.
        ASSERT_GT(onName.distanceTo(dot), 12) << id << ": the name is drawn above its point, beyond a fingertip";
        // True for the three names that lie on the picture and false for the statue's, so this
        // also makes sure that one tap falls outside the picture.
        EXPECT_EQ(find("map")->getWorldBox().contains(onName), id != LEADERS_STATUE) << id;
        Stage::getInstance().tap(onName);
        advance(0.3);
        ASSERT_TRUE(advanceUntil([] { return !ElementsManager::getMyPlayer().isUnderWay(); }, 60)) << id;
        EXPECT_LE(getGridDistance(ownCell(), place), SkillModule::TALKING_DISTANCE) << id;
        advance(0.3);
        closeNpcFunction();
        touch(SQUARE);
        ASSERT_TRUE(advanceUntil([] { return ownCell() == SQUARE; }));
    }
}

TEST_F(TheMapPanel, TeleportModeWaitsForTheCoolDownAndEndsWithTheMap) {
    // Worn before the panel opens, with three seconds to wait, which is what the first text shows.
    wearTeleportItem(3);
    open();
    EXPECT_TRUE(shows("昆仑镜：3秒"));
    tap("切换瞬移模式");
    touch(SQUARE);
    // Of the three seconds, 1.1 have passed: the touch on the square must have sent nothing, and
    // the button must still be grey.
    advance(1.1);
    EXPECT_TRUE(sent<moxproto::m_map_transfer_tos>().empty());
    EXPECT_TRUE(find("mode")->isGrey());

    // That makes 4.1 seconds in all, past the end of the cool-down.
    advance(3);
    EXPECT_TRUE(shows("昆仑镜：点击小地图任意点可瞬移"));
    EXPECT_FALSE(find("mode")->isGrey());
    // Takes off the requests sent so far, so that the next call tells just what the touch caused.
    requests();
    touch(SQUARE);
    EXPECT_THAT(requests(), Contains(testing::MatchesRegex("m_map_transfer_tos map_id: 100002 tx: 90 ty: 60 .*: 4")));
    settle();

    // The change of map replaces the view, and a new one begins in walking mode. So the button
    // offers teleport mode again, though it was switched on before.
    world().goTo(PLAINS);
    EXPECT_EQ(textOf("mapName"), "落霞原");
    EXPECT_TRUE(shows("首领巢穴"));
    EXPECT_TRUE(shows("切换瞬移模式"));
}

TEST_F(TheMapPanel, GoingHomeIsRefusedOnlyAtHome) {
    open();
    tap("回城");
    EXPECT_THAT(toasts(), Contains("您已在此地图"));
    // Away from the city the same button works: it brings the role home and closes the panel.
    world().goTo(PLAINS);
    tap("回城");
    advance(1);
    EXPECT_EQ(gameGlobal().map.mapId, MAIN_CITY_MAP_ID);
    EXPECT_THAT(panels(), Not(Contains("MapPanel")));
}

TEST_F(TheMapPanel, ARandomStoneIsUsedWhileThereIsOne) {
    auto& bag = domain<devserver::Bag>();
    // Empties the bag of all the stones it holds, however many the player began with, so that the
    // first tap has none to use.
    bag.remove(player(), ItemId::RANDOM_STONE, bag.count(player(), ItemId::RANDOM_STONE));
    world().goTo(PLAINS);
    open();
    tap("随机");
    EXPECT_THAT(toasts(), Contains("随机神石不足"));

    ASSERT_TRUE(bag.add(player(), ItemId::RANDOM_STONE));
    // Lets the client learn of the new stone before the button is tapped.
    settle();
    const Cell before = ownCell();
    tap("随机");
    advance(1);
    EXPECT_NE(ownCell(), before);
    EXPECT_THAT(panels(), Not(Contains("MapPanel")));
}

TEST_F(TheMapPanel, LiveMonstersAreMarkedByColourAndKind) {
    // Without the server, no monsters but those added here are on the map, and the marks can be
    // compared as a whole.
    leaveServer();
    // Type 1 has a colour below the boss colour of 6 and type 2 has just that colour. Type 3 is
    // left out, so it is unknown.
    config::substitute(gameconfig::monsterVO, "typeid,displayColor,npcPicId\n1,1,10001\n2,6,10001\n");
    open();
    const struct {
        int type, kind;
        Texts marks;
    } cases[] = {{1, 0, {}},
                 {1, 14, {"#map/point_boss.png"}},
                 {2, 0, {"#map/point_boss.png"}},
                 {2, 12, {"#map/point_npc.png"}},
                 {3, 14, {}}};
    for (const auto& [type, kind, expected] : cases) {
        auto monster = std::make_unique<MonsterElement>();
        monster->updateData(parse<moxproto::p_map_monster>(
            fmt::format("monsterid: 77 typeid: {} monster_type: {} hp: 1 pos {{ tx: 20 ty: 20 }}", type, kind)));
        ElementsManager::addMonster(std::move(monster));
        // The marks are made anew as the map updates the role's position, so an update has to pass
        // before they are read.
        advance(0.25);
        Texts marks;
        // The layer holds nothing but the sprites that the update added, which is what the cast
        // relies on.
        for (Node* mark : find("monsters")->getChildren()) marks.push_back(static_cast<Sprite*>(mark)->getPicture());
        EXPECT_EQ(marks, expected) << type << ' ' << kind;
        ElementsManager::removeMonster(77);
    }
}

TEST_F(TheMapPanel, FlagsAndMergeBossesAreShown) {
    // The role's family is 5, so the flag of family 6 is an enemy's and shows its guild, while the
    // flag without an owner shows the words for none.
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_base()->set_family_id(5); });
    // Filled in before the panel opens, since the flags are asked for once, as the map is built.
    mapHooks().getCrossGVGFlagsData = [] {
        return std::vector<CaptureFlag>{{{.family_id = 6, .server_name = "S2", .family_name = "铁血盟"}, {20, 20}},
                                        {{}, {40, 40}}};
    };
    open();
    EXPECT_TRUE(shows("]铁血盟"));
    EXPECT_TRUE(shows("暂无所属帮派"));

    const std::string boss = GameUtil::getMonsterName(10030001);
    // The first boss is reborn in two seconds. The second has a type that is not in the table, and
    // is passed over without hiding the first.
    MergeBossInfo info{MAIN_CITY_MAP_ID, {{1, 10030001, {30, 30}, gameGlobal().serverTime + 2}, {2, 404, {}, 0}}};
    dispatchEvent<EventType::HEFU_BOSS_INFO_CHNAGE>(info);
    EXPECT_TRUE(shows("00:00:02"));
    // After the two seconds the count removes itself at its next tick. The shorter text looked for
    // next would match any count below ten seconds, and the boss's name has to remain.
    advance(3.1);
    EXPECT_FALSE(shows("00:00:0"));
    EXPECT_TRUE(shows(boss));
    // News of another map clears the bosses shown so far and adds none.
    info.map_id = PLAINS;
    dispatchEvent<EventType::HEFU_BOSS_INFO_CHNAGE>(info);
    EXPECT_FALSE(shows(boss));
}

TEST_F(TheMapPanel, TheNamesOfTheCityStandApartOnEachLineAndFromTheLinesNextToThem) {
    open();
    // An NPC's name leads to the layer that holds it, and so to all the other names of the map.
    const Node* npc = find(GameUtil::getNpcName(5100314));
    ASSERT_TRUE(npc && npc->getParent());
    const std::vector<Node*> names = npc->getParent()->getChildren();
    ASSERT_GT(names.size(), 10u);
    // One less than the gap of 7 that the captions are placed by, half their font size of 14.
    constexpr float GAP = 6;       // about a space of the names' size
    constexpr float LINE_GAP = 3;  // the outlines of names one above the other do not meet
    for (size_t i = 0; i < names.size(); ++i) {
        for (size_t j = i + 1; j < names.size(); ++j) {
            const Rect a = names[i]->getBoundingBox(), b = names[j]->getBoundingBox();
            const bool sameColumns = a.x < b.right() && b.x < a.right();
            const bool sameLine = a.intersection(b).height > 0;
            // A name that ends at 100 needs its neighbour on the line to begin at 106 or later,
            // whichever of the two stands on the left.
            const bool apart = a.right() + GAP <= b.x || b.right() + GAP <= a.x;
            // The y axis points up, so a name whose top is at 50 needs the one above it to begin
            // at 53 or higher.
            const bool linesApart = a.top() + LINE_GAP <= b.y || b.top() + LINE_GAP <= a.y;
            EXPECT_TRUE(!sameLine || apart) << texts(*names[i]).front() << " beside " << texts(*names[j]).front();
            EXPECT_TRUE(!sameColumns || linesApart) << texts(*names[i]).front() << " over " << texts(*names[j]).front();
        }
    }
}

// On every map of the world with names to show, at the smallest screen, no name covers another: of a place, an NPC,
// a spawn or a portal.
TEST_F(TheMapPanel, OnNoMapDoesANameCoverAnother) {
    Stage::getInstance().setPixelSize(960, 540);
    std::set<int64_t> maps;
    // The set joins the maps of three tables, of placements, of named spots and of portals, so a
    // map that stands in several is visited once.
    for (const auto placement : gameconfig::elementpos()) maps.insert(placement.mapid());
    for (const auto spot : gameconfig::mapElementPosInfo()) maps.insert(spot.mapid());
    for (const auto portal : gameconfig::mapTransferVO()) maps.insert(portal.mapId());
    for (const int64_t mapId : maps) {
        if (!gameconfig::mapClientVO().contains(mapId)) continue;
        world().goTo(mapId);
        // Where the role could not enter, it still stands on another map, and checking that one
        // would say nothing about this one.
        if (gameGlobal().map.mapId != mapId) continue;
        open();
        EXPECT_THAT(namesCovered(), testing::IsEmpty()) << mapId;
        closePanel(EventType::OPEN_CLOSE_MAP_PANEL);
    }
}

// Each NPC's name and each place's stands beside its own point, a few pixels off it, and covers no other name, on
// every map of the world and in the crowded city too, at full width and at 960, where the panel is drawn smaller.
// Names that found the line above their point taken stood a line or two further up or down, up to 40 pixels off.
TEST_F(TheMapPanel, EveryNameStandsBesideItsOwnPointOnEveryMap) {
    std::set<int64_t> maps;
    for (const auto placement : gameconfig::elementpos()) maps.insert(placement.mapid());
    for (const auto spot : gameconfig::mapElementPosInfo()) maps.insert(spot.mapid());
    for (const int width : {1280, 960}) {
        Stage::getInstance().setPixelSize(width, 720);
        // A point's half and a few pixels, on the screen.
        const float reach = 12 * LayerManager::windowScale();
        for (const int64_t mapId : maps) {
            if (!gameconfig::mapClientVO().contains(mapId)) continue;
            world().goTo(mapId);
            if (gameGlobal().map.mapId != mapId) continue;
            open();
            Node& map = *find("map");
            std::vector<std::pair<std::string, Cell>> places;
            for (const auto npc : gameconfig::elementmapnpc()[mapId])
                places.emplace_back(GameUtil::getNpcName(npc.id()), gameconfig::cellOf(npc));
            for (const auto spot : gameconfig::mapElementPosInfoByMap()[mapId])
                places.emplace_back(spot.name(), toCell(spot.tx(), spot.ty()));
            for (const auto& [name, cell] : places) {
                const Vec2 point = map.convertToWorldSpace(MapSheet::pointOf(cell));
                // A name that is not drawn at all leaves this at its maximum and fails the check
                // below.
                float nearest = std::numeric_limits<float>::max();
                map.forEachNode([&](Node& node) {
                    const auto* label = dynamic_cast<Label*>(&node);
                    if (!label || !node.isShown() || label->getString() != name) return;
                    const Rect box = node.getWorldBox();
                    // The gap between the point and the box, 0 where the point lies within the
                    // box's span. For a point at 100 and a box from 110 to 150 it is the largest
                    // of 10, 0 and -50, that is 10.
                    const float dx = std::max({box.x - point.x, 0.f, point.x - box.right()});
                    const float dy = std::max({box.y - point.y, 0.f, point.y - box.top()});
                    // Several labels may bear the same name, and the nearest of them counts.
                    nearest = std::min(nearest, std::hypot(dx, dy));
                });
                EXPECT_LE(nearest, reach) << width << " map " << mapId << ": " << name;
            }
            EXPECT_THAT(namesCovered(), testing::IsEmpty()) << width << " map " << mapId;
            closePanel(EventType::OPEN_CLOSE_MAP_PANEL);
        }
    }
    // The stage keeps its size until it is set again, so the full width is put back.
    Stage::getInstance().setPixelSize(1280, 720);
}

// The bosses of a merged server stand on the map with their names and counts, which keep clear of the map's own names
// as those keep clear of one another.
TEST_F(TheMapPanel, AMergeBossesNameAndCountKeepClearOfTheMapsNames) {
    open();
    const auto npc = std::ranges::find_if(gameconfig::elementmapnpc()[MAIN_CITY_MAP_ID],
                                          [](const auto& row) { return row.id() == 5100314; });
    ASSERT_TRUE(npc != gameconfig::elementmapnpc()[MAIN_CITY_MAP_ID].end());
    // The bosses go where it is crowded: one on an NPC's own cell, the other two cells from it.
    // The first has a count of a minute besides its name, the second lives and has a name alone.
    const Cell cell = gameconfig::cellOf(*npc);
    MergeBossInfo info{MAIN_CITY_MAP_ID,
                       {{1, 10030001, cell, gameGlobal().serverTime + 60}, {2, 10030001, {cell.x, cell.y + 2}, 0}}};
    dispatchEvent<EventType::HEFU_BOSS_INFO_CHNAGE>(info);
    frame();
    ASSERT_TRUE(shows(GameUtil::getMonsterName(10030001)));
    EXPECT_THAT(namesCovered(), testing::IsEmpty());
}

TEST_F(TheMapPanel, APortalsNameStaysWithinThePictureBesideItsEdge) {
    world().goTo(PLAINS);  // its portal home stands by the picture's top
    open();
    const Node* home = find(GameUtil::getMapName(MAIN_CITY_MAP_ID), 2);  // the first is the portal's in the scene
    ASSERT_TRUE(home && home->getParent() && find("map")) << "a portal's name, with its demand";
    // The parent is the row that holds the name together with its demand, so the whole caption is
    // measured and not just the name.
    const Rect picture = find("map")->getWorldBox(), caption = home->getParent()->getWorldBox();
    EXPECT_GE(caption.x, picture.x);
    EXPECT_GE(caption.y, picture.y);
    EXPECT_LE(caption.right(), picture.right());
    EXPECT_LE(caption.top(), picture.top()) << "the name crosses the picture's frame";
}

TEST_F(TheMapPanel, TheNamesOfTheCityLieOverNoPortal) {
    open();
    const Node* npc = find(GameUtil::getNpcName(5100314));
    ASSERT_TRUE(npc && npc->getParent() && npc->getParent()->getParent());
    // The layers of names and of markers are siblings under the map, so the way leads up from the
    // name twice and down again.
    const Node* markers = npc->getParent()->getParent()->getChildByName("markers");
    ASSERT_TRUE(markers);
    ASSERT_TRUE(find("北门")) << "the gate's name beside its portal";
    advance(0.5);  // for the rings' pictures
    size_t rings = 0;
    for (Node* marker : markers->getChildren()) {
        // The layer also holds the points of places and the portals' bare footprints, which are
        // passed over.
        if (marker->getName() != "turn") continue;
        ++rings;
        // The ring as drawn, with the light that rises from it.
        Rect drawn;
        // The effect's node has no size of its own, so its area is put together from the boxes of
        // the pictures in it.
        marker->forEachNode([&drawn](Node& node) {
            if (dynamic_cast<Sprite*>(&node) && !node.getWorldBox().empty())
                drawn = drawn.empty() ? node.getWorldBox() : drawn.united(node.getWorldBox());
        });
        ASSERT_FALSE(drawn.empty());
        for (Node* name : npc->getParent()->getChildren())
            EXPECT_FALSE(name->getWorldBox().intersects(drawn)) << texts(*name).front();
    }
    // Keeps the test from passing on a map where no ring was found and the loop compared nothing.
    EXPECT_GE(rings, 3u);
}

TEST_F(TheMapPanel, TheTutorialLeadsToItsNpcFromAnyTouchAndRunsOnce) {
    std::optional<int64_t> talkedTo;
    listenPanel(this, EventType::OPEN_NPC_TALK_VIEW,
                [&](const OpenCloseRequest& request) { talkedTo = request.npcid; });
    // Set before the opening, as the view looks at it when it is built.
    dataGlobal().isGuideOpenMapPanel = true;
    open();
    EXPECT_TRUE(shows("点击地面,自动前往"));
    // A cell far from any purpose of the tutorial: the role is led to the tutorial's NPC all the
    // same, as the talk at the end shows.
    touch({10, 10});
    EXPECT_FALSE(shows("点击地面,自动前往"));
    EXPECT_TRUE(shows("点击关闭"));
    tap("closeBtn");
    advance(0.6);
    EXPECT_THAT(panels(), Not(Contains("MapPanel"))) << "the close button that the tutorial points at closes the map";
    ASSERT_TRUE(advanceUntil([&] { return talkedTo.has_value(); }, 60));
    EXPECT_EQ(talkedTo, 21000106);
    // The switch is off once the tutorial has run, so the next opening shows a plain map.
    EXPECT_FALSE(dataGlobal().isGuideOpenMapPanel);
}

}  // namespace

}  // namespace mapPanelTest
