/*
 * Plays the server to the client's scene: tests hand over map messages that bring, move and remove
 * monsters, players and drops, then read the element caches, the walkable cells, the locked target
 * and what is shown on the map. The fixture first cuts the link to the local server, so that only
 * the test's own messages change the square. Most steps let a little time pass before looking,
 * since walking and showing go by frames. The later tests turn to drawing: which head covers
 * which, and how many draw calls names and crowds take.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/Containers.h"
#include "base/Random.h"
#include "engine/Stage.h"
#include "game/animation/Animations.h"
#include "game/scene/DisplaySwitches.h"
#include "game/scene/LockedTarget.h"
#include "game/scene/SceneFixture.h"
#include "game/scene/elements/DropElement.h"
#include "game/scene/elements/ElementHeadCharacterNode.h"
#include "game/settings/SettingController.h"
#include "platform/MCAstar.h"
#include "runtime/screen/LayerManager.h"
#include "support/Sandbox.h"
#include "tables/itemVO.h"
#include "tables/titleVO.h"
#include "ui/basics/Colors.h"

namespace elementsTest {

using namespace ElementsManager;

namespace {

/// The test plays the server, on a square that has only its NPCs.
class SceneElements : public SceneFixture {
protected:
    // The world is entered first and the server left afterwards, so that the scene is complete but
    // receives nothing more. The monsters already there are then removed one at a time, always the
    // cache's first, because each removal changes the container that a plain loop would be walking
    // through.
    void SetUp() override {
        SceneFixture::SetUp();
        leaveServer();
        while (!getAllMonsterCache().empty()) removeMonster(getAllMonsterCache().begin()->first);
    }

    // Wraps the text in one map slice, so several elements may be joined into a single message,
    // and lets them come up on the map.
    void appear(const std::string& contents) {
        deliver<moxproto::m_map_slice_enter_toc>("contents {" + contents + "}");
        advance(0.1);
    }
    // Writes a monster in protobuf's text form, with further fields taken from `more`. Doubled
    // braces are how fmt prints a single one.
    static std::string monster(int id, Cell cell, const std::string& more = "", int64_t type = MEADOW_BEAST) {
        return fmt::format("monsters {{ monsterid: {} typeid: {} hp: 9 max_hp: 9 pos {{ tx: {} ty: {} }} {} }}", id,
                           type, cell.x, cell.y, more);
    }
    // False both for a banner that does not exist and for one that is hidden.
    static bool showsBanner(const std::string& effect) {
        const Node* banner = SceneView::getInstance().map().findByName(effect);
        return banner && banner->isShown();
    }
    // Role 77, the other player of these tests. Sent again while he is there, it updates him and
    // does not add a second one.
    static constexpr char STRANGER[] = "roles { role_id: 77 role_name: '路人甲' title_id: 1 pos { tx: 80 ty: 63 } }";
};

}  // namespace

TEST_F(SceneElements, ARepeatedAddIsRefusedAndRemovalsTellWhoCares) {
    record(EventType::NEAR_MONSTER_CHANGE, "near");
    record(EventType::CLEAR_COLLECT, "collect");
    record(EventType::MONSTER_IS_REMOVE, "bonfire");
    // Two monsters by message, but the type HERB files the first under TYPE_COLLECT. The second is
    // marked as a bonfire, whose removal has an event of its own.
    appear(monster(1, {85, 63}, "", HERB) + monster(2, {86, 63}, "is_bonfire: true"));
    EXPECT_EQ(getDistanceRealTime(TYPE_COLLECT, 1, SQUARE), 2);
    // The own role can be fetched as an element, yet asking for its distance by id gives the
    // unknown value.
    EXPECT_EQ(getDistanceRealTime(TYPE_PLAYER, dataGlobal().myId, SQUARE), DISTANCE_UNKNOWN);
    EXPECT_EQ(getElement(TYPE_PLAYER, dataGlobal().myId), &me());

    logLines();
    auto twin = std::make_unique<MonsterElement>();
    twin->id = 1;
    EXPECT_FALSE(addMonster(std::move(twin)));
    EXPECT_TRUE(contains(logLines(), "error repeated add monster"));

    heard.clear();
    // Marks the herb as the one being collected, so that its removal also ends the collecting.
    // Each of the two monsters then raises its special event before the general "near".
    dataGlobal().collect_monster_id = 1;
    removeAllElements();
    EXPECT_EQ(heard, (Texts{"collect", "near", "bonfire", "near"}));
    EXPECT_EQ(getElementsInformation(), "m:0 p:0 o:0 n:0 c:0 d:0");
}

TEST_F(SceneElements, AMonsterOfAnUnknownTypeStandsUnderTheServersNameAndIsLogged) {
    // Taken by reference before the monster appears and read at the end, so that the lines logged
    // in between are in it.
    const Texts& log = logLines();
    const ExpectedFailures unknown;
    appear(monster(3, {85, 63}, "monster_name: '无名怪'", 987654321));
    EXPECT_TRUE(unknown.mention("987654321的怪物没有配置形象"));
    const auto* stranger = dynamic_cast<MonsterElement*>(getElement(TYPE_MONSTER, 3));
    ASSERT_NE(stranger, nullptr);
    EXPECT_EQ(stranger->mdata.monster_name, "无名怪");
    EXPECT_THAT(log, testing::Contains(testing::HasSubstr("has no row for the id 987654321 that the server sent")));
}

TEST_F(SceneElements, ATapLocksTheForemostAndItsLeavingReleasesIt) {
    listen<EventType::SELECT_ELEMENT_CHANGED>(this, [this](const SelectedElement& target) {
        heard.push_back(fmt::format("{} {}", target.elementId, target.noElementView));
    });
    record(EventType::UNSELECT_ELEMENT_CHANGED, "released");
    // Monster 1 stands one row lower on the screen than monster 2 and therefore in front of it.
    // The tap goes to the cell of monster 2, slightly above its ground point, and still selects 1,
    // whose body covers that spot.
    appear(monster(1, {80, 64}) + monster(2, {80, 63}) + monster(3, {70, 63}, "monster_type: 10 roleid: 77"));
    Stage::getInstance().tap(pointOf({80, 63}) + Vec2(0, 5));
    deliver<moxproto::m_map_quit_toc>("actor_type: 2 actor_id: 1");
    EXPECT_EQ(heard, (Texts{"1 true", "released"}));

    // Type 10 with a role's id makes monster 3 a TYPE_GOD_OF_WAR, though it is removed like any
    // monster. The lock must let go by itself once its element is gone.
    lockedTarget() = getElement(TYPE_GOD_OF_WAR, 3);
    ASSERT_TRUE(getLockTarget());
    removeMonster(3);
    EXPECT_FALSE(lockedTarget());
}

TEST_F(SceneElements, APlayerBlocksTheCellHeStandsOnUntilHeMovesOrLeaves) {
    const auto blocked = [](Cell cell) { return !MCAstar::getInstance().isWalkable(cell); };
    const Cell first{80, 63}, next{81, 63};
    // Both cells have to be free at the start, or the later checks that they become free again
    // would mean nothing.
    ASSERT_FALSE(blocked(first) || blocked(next));
    appear(STRANGER);
    EXPECT_TRUE(blocked(first));
    EXPECT_EQ(getRoleByPos(first), 77);

    deliver<moxproto::m_move_walk_toc>("actor_type: 1 actor_id: 77 pos { tx: 81 ty: 63 }");
    // Long enough for the walk of one cell to end. The old cell is then free and the new one
    // taken, so the block has moved with him and was not just added.
    advance(0.5);
    EXPECT_FALSE(blocked(first));
    EXPECT_TRUE(blocked(next));

    deliver<moxproto::m_map_quit_toc>("actor_type: 1 actor_id: 77");
    EXPECT_FALSE(blocked(next) || getRoleByPos(next));
}

TEST_F(SceneElements, TheMonstersRoundACellAreCountedWhereTheyWalk) {
    // Only 1 and 2 count. Monster 3 stands on the cell itself and not round it, and 4 belongs to
    // role 77.
    appear(monster(1, {84, 63}) + monster(2, {82, 62}) + monster(3, SQUARE) + monster(4, {83, 64}, "roleid: 77"));
    EXPECT_EQ(getMonsterNumByPos(SQUARE).count, 2);
    EXPECT_EQ(getMonsterNumByPos(SQUARE).last->id, 1);
    deliver<moxproto::m_move_walk_toc>("actor_type: 2 actor_id: 1 pos { tx: 85 ty: 63 } duration: 500");
    // Half of the 500 ms walk: the monster is drawn 30 pixels on, in the middle between two cells,
    // but already counts for the cell it walks to and so has left the ring.
    advance(0.25);
    EXPECT_FALSE(isCanAutoUseBanYue(SQUARE));
    EXPECT_NEAR(alreadyHaveMonster(1)->getPositionX(), gridToPixel_22({84, 63}).x + 30, 1);
    // A dying monster no longer counts, even before it is removed. With 1 gone from the ring and 2
    // dead the count is 0.
    alreadyHaveMonster(2)->toDie();
    EXPECT_EQ(getMonsterNumByPos(SQUARE).count, 0);
}

TEST_F(SceneElements, SwitchesHideTheirKindAlsoWhenItComesLater) {
    const auto hiddenMonsters = [] {
        // Joins the ids without a separator: "13" below means monsters 1 and 3.
        std::string ids;
        for (const auto& [id, each] : getAllMonsterCache()) ids += each->isHidden() ? std::to_string(id) : "";
        return ids;
    };
    SettingController::setHidden(HideType::Monster, true);
    // Setting the switch to what it already is changes nothing and brings no second toast.
    SettingController::setHidden(HideType::Monster, true);
    EXPECT_EQ(toasts(), Texts{"您隐藏了周围的所有怪物"});
    appear(STRANGER + monster(1, {84, 63}) + monster(2, {85, 63}, "", HERB) +
           monster(3, {86, 63}, "monster_type: 10 roleid: 77") +
           monster(4, {87, 63}, fmt::format("monster_type: 10 roleid: {}", dataGlobal().myId)) +
           "drops { id: 5 ismoney: true num: 30 pos { tx: 82 ty: 66 } }");
    // The monsters arrived after the switch was set, and it still holds for them. It takes only
    // the ordinary monster 1: the herb, the other player's 3 and the own 4 stay visible.
    EXPECT_EQ(hiddenMonsters(), "1");
    EXPECT_TRUE(showsBanner("1"));

    for (const char* kind : {"roletitle", "godWar", "skilleffect"})
        getAndHideRoleTiltleAndSkillEffect(kind, true, true);
    frame();
    // The second switch adds monster 3, which belongs to player 77, while the own role's 4 is
    // spared. Titles are hidden as well, but the names of players stay until the whole scene is
    // hidden.
    EXPECT_EQ(hiddenMonsters(), "13");
    EXPECT_FALSE(showsBanner("1"));
    EXPECT_FALSE(shows("30元宝"));
    EXPECT_TRUE(shows("路人甲"));

    dispatchEvent<EventType::HIDE_SCENE_ALL>();
    frame();
    EXPECT_FALSE(shows("路人甲"));
}

TEST_F(SceneElements, ATitleFollowsItsWearerAndIsOnlyNamedWhileItsBannerIsMissing) {
    // Title 1 has a banner picture, whereas title 2 points to one that does not exist, so only its
    // name can be written.
    config::substitute(gameconfig::titleVO, "id,name,url\n1,初出茅庐,1\n2,无名小卒,nowhere\n");
    appear(STRANGER);
    // A handle and not a plain pointer, because the node is destroyed when the title changes, and
    // the check further down asks whether it is gone.
    const Handle<Node> banner = SceneView::getInstance().map().findByName("1");
    ASSERT_TRUE(banner);
    // The offset between banner and wearer is taken while he stands. After the walk the banner
    // must have the same offset from the new cell, to within a pixel.
    const Vec2 above = banner->getPosition() - alreadyHavePlayer(77)->getPosition();
    EXPECT_GT(above.y, alreadyHavePlayer(77)->bodyBox().top());
    deliver<moxproto::m_move_walk_toc>("actor_type: 1 actor_id: 77 pos { tx: 81 ty: 63 }");
    advance(0.5);
    EXPECT_LT(banner->getPosition().distanceTo(gridToPixel_22({81, 63}) + above), 1);

    // Carries only the id and the new title, which is enough to change the role that is already
    // there.
    appear("roles { role_id: 77 title_id: 2 }");
    EXPECT_TRUE(shows("「无名小卒」"));
    EXPECT_FALSE(banner);

    appear(STRANGER);
    deliver<moxproto::m_map_quit_toc>("actor_type: 1 actor_id: 77");
    EXPECT_FALSE(showsBanner("1"));
}

TEST_F(SceneElements, WhereHeadsMeetTheNearerIsDrawnWholeOverTheOther) {
    config::substitute(gameconfig::titleVO, "id,name,url\n1,初出茅庐,1\n");
    // A stranger a cell nearer the bottom of the screen than the own role; away from it, two more, one a cell lower
    // and aside. The strangers wear banners, each over its head.
    const Cell mine = me().gridPosition();
    std::string roles;
    for (const auto& [id, dx, dy] : {std::tuple{77, 0, 1}, {78, 8, 0}, {79, 9, 1}})
        roles += fmt::format("roles {{ role_id: {} role_name: '路人{}' title_id: 1 pos {{ tx: {} ty: {} }} }}", id, id,
                             mine.x + dx, mine.y + dy);
    appear(roles);
    const Node& layer = *me().headCharacterNode->getParent();
    const std::vector<Node*> drawn = layer.getChildren();
    // The place among the layer's children is the order of drawing, so a higher number lies on
    // top.
    const auto turn = [&drawn](const Node* node) { return std::ranges::find(drawn, node) - drawn.begin(); };
    const auto head = [](int64_t id) -> const ElementHeadCharacterNode& {
        return id == dataGlobal().myId ? *me().headCharacterNode : *alreadyHavePlayer(id)->headCharacterNode;
    };
    // The banners of all strangers bear the same name, "1", and do not say whose they are. The one
    // closest sideways to a head is taken as its own.
    const auto bannerOf = [&drawn](const Node& tag) {
        const Node* nearest = nullptr;
        const auto aside = [&tag](const Node* banner) { return std::abs(banner->getPositionX() - tag.getPositionX()); };
        for (const Node* node : drawn)
            if (node->getName() == "1" && (!nearest || aside(node) < aside(nearest))) nearest = node;
        return nearest;
    };
    for (const auto& [nearer, farther] : {std::pair{dataGlobal().myId, int64_t{77}}, {79, 78}}) {
        SCOPED_TRACE(fmt::format("{} before {}", nearer, farther));
        const auto &front = head(nearer), &back = head(farther);
        // The heads must really overlap, otherwise the order between them would not matter.
        ASSERT_TRUE(front.linesBox() && back.linesBox() && front.linesBox()->intersects(*back.linesBox()));
        EXPECT_LT(turn(&back), turn(&front));
        // The nearer head covers the other's banner as well as its lines, so each head and its
        // banner are drawn together before the next head begins. The own role wears no banner and
        // is left out of the last check.
        EXPECT_LT(turn(bannerOf(back)), turn(&front));
        if (nearer != dataGlobal().myId) EXPECT_LT(turn(&front), turn(bannerOf(front)));
    }
}

TEST_F(SceneElements, HeadsThatMeetInTheirOrderOfDepthTakeNoCallOfTheirOwn) {
    // The interface would add draw calls of its own to the counts.
    LayerManager::uiLayer().setVisible(false);
    // A stair of heads beside the own role's, each a little aside and nearer than the one before: each is drawn after
    // the one it meets, its name over that one's bars, and its own bars just under its name.
    Node& layer = *me().headCharacterNode->getParent();
    const Vec2 start = me().headCharacterNode->getPosition() + Vec2(200, 0);
    std::vector<ElementHeadCharacterNode*> stair;
    for (int step = 0; step < 8; ++step) {
        auto& head = layer.addChild(Node::make<ElementHeadCharacterNode>());
        head.showName(fmt::format("路人{}", step), ui::color::white);
        head.showLife(5, 9, ui::color::red);
        // Each head lies 20 to the right of the last and 12 lower, so head 3 is 60 aside and 36
        // down. Its height also serves as its depth: the lower one is nearer and gets the higher
        // z-order.
        const Vec2 at = start + Vec2(20, -12) * static_cast<float>(step);
        head.hover(at, true, at.y);
        stair.push_back(&head);
    }
    advance(0.1);
    for (size_t step = 1; step < stair.size(); ++step) {
        ASSERT_TRUE(stair[step]->linesBox()->intersects(*stair[step - 1]->linesBox()));
        ASSERT_GT(stair[step]->getZOrder(), stair[step - 1]->getZOrder());
    }
    // Counted once with the eight heads and once with them hidden. Equal numbers mean that they
    // add no call at all.
    const int calls = Stage::getInstance().collect().drawCalls;
    for (auto* head : stair) head->setVisible(false);
    EXPECT_EQ(calls, Stage::getInstance().collect().drawCalls)
        << "the stair's bars and names join the other names' call";
}

TEST_F(SceneElements, AMountRunsUpBeforeItIsRiddenAndRunsOffAfterwards) {
    const auto ride = [this](int64_t mount) {
        appear(fmt::format("roles {{ role_id: 77 sex: 2 skin {{ mounts: {} }} }}", mount));
    };
    // While he rides, the body's animation comes from a file whose name begins with h. The mount
    // running by itself is a separate node on the high layer, named after the picture in the item
    // table.
    const auto sitsOnIt = [] { return alreadyHavePlayer(77)->mc().fashionAnimate()->fileName().starts_with('h'); };
    const auto runsAlone = [] { return SceneView::getInstance().highLayer().findByName("1240001") != nullptr; };
    config::substitute(gameconfig::itemVO, "typeid,s5picName\n5,1240001\n");
    appear(STRANGER);
    ride(5);
    EXPECT_TRUE(runsAlone() && !sitsOnIt());
    advance(1);
    EXPECT_TRUE(!runsAlone() && sitsOnIt());
    // Mount 0 means getting off: he is on foot at once, while the mount runs off alone.
    ride(0);
    EXPECT_TRUE(runsAlone() && !sitsOnIt());

    // The rider leaves before the next mount has come.
    ride(5);
    // The rider is gone before the run is over. When its time is up, no mount may be left running
    // on the layer.
    deliver<moxproto::m_map_quit_toc>("actor_type: 1 actor_id: 77");
    advance(1);
    EXPECT_FALSE(runsAlone());
}

TEST_F(SceneElements, AMapCanForceALook) {
    constexpr int64_t ALTAR = 100004;
    const RoleSkin own{.weapon = 7, .clothes = 8, .hat = 9};
    // An ordinary map leaves the look as it is. The altar puts a fixed one in its place, in which
    // the hat is not kept, and reports that the look was changed. With a 5 as the last argument
    // the altar gives an empty skin.
    EXPECT_EQ(getMapFixSkin(own, MEADOW, 1, 1).skin, own);
    EXPECT_EQ(getMapFixSkin(own, ALTAR, 1, 1).skin, (RoleSkin{.skinid = 10000, .weapon = 1011005, .clothes = 1021005}));
    EXPECT_TRUE(getMapFixSkin(own, ALTAR, 1, 1).changeMySelf);
    EXPECT_EQ(getMapFixSkin(own, ALTAR, 1, 1, 5).skin, RoleSkin());
}

TEST_F(SceneElements, ACrowdOfManyLooksTakesFewDrawCalls) {
    LayerManager::uiLayer().setVisible(false);
    std::string crowd;
    const auto somewhere = [] { return toCell(Random::between(73, 93), Random::between(53, 73)); };
    for (int i = 0; i < 100; ++i) {
        const Cell cell = somewhere();
        // The number from 1 to 3 in {1} picks title, category, weapon and clothes together, and
        // {2} gives two sexes, so the hundred players share six combinations. The monsters reuse
        // the players' ids, which is allowed because the two kinds are kept apart.
        crowd += fmt::format(
            "roles {{ role_id: {0} role_name: '路人{0}' title_id: 107{1} category: {1} sex: {2} hp: 5 max_hp: 9 pos {{ "
            "tx: {3} ty: {4} "
            "}} "
            "skin {{ weapon: 101{1}001 clothes: 102{1}001 }} }}",
            9000 + i, i % 3 + 1, i % 2 + 1, cell.x, cell.y);
        crowd += monster(9000 + i, somewhere(), "", MEADOW_BEAST + i % 3);
    }
    appear(crowd);
    advance(1);
    const auto drawn = Stage::getInstance().collect();
    // Proves that the crowd is really drawn, since an empty screen would pass the next check too.
    // Fewer than 60 calls for 200 elements is less than one for every three.
    EXPECT_GT(drawn.quads, 1500);
    EXPECT_LT(drawn.drawCalls, 60);
}

}  // namespace elementsTest
