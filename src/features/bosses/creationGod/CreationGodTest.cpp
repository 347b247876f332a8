/*
 * Tests the creation gods from the messages up to the panels. The CreationGod tests feed the model
 * hand-written records through list() and update(), while the CreationGodInWorld tests bring in
 * the dev server with its own monsters, deaths and clock. One template gives both fixtures the
 * same helpers. Hand-written birth times are offsets from the server's time, so advancing the
 * clock is enough to take a boss from waiting to up.
 */
#include <fmt/format.h>

#include "config/MapGrid.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "features/bosses/BossHooks.h"
#include "features/bosses/creationGod/ChuangshiBossModel.h"
#include "features/quests/map/MapSheet.h"
#include "game/battle/BattleModule.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MonsterElement.h"
#include "game/scene/elements/MyPlayer.h"
#include "game/util/Names.h"
#include "proto/chuangshiboss.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "support/WorldTest.h"

namespace creationGodTest {

using namespace moxproto;
using testing::Contains;
using testing::Not;

namespace {

constexpr int64_t FIRST_GOD_HERE = 1, FIRST_GOD_THERE = 3, RARE = 25;
// GOD_RETURNS is in seconds: 14400 is 240 minutes, or four hours, which the panels show as "240分钟"
// and, just after a death, as "03:59:".
constexpr int64_t FIRST_GOD_TYPE = 80000801, GOD_RETURNS = 14400, SURE_DROP = 22010001;
// In cells: how far from the spawn point the god, or the role sent to it, may be and still count
// as there.
constexpr int GOD_WANDERS = 3;

template <class Base>
class CreationGodOf : public Base {
protected:
    using Record = ChuangshiBossModel::Record;
    ChuangshiBossModel& model = ChuangshiBossModel::getInstance();

    // Searches the monsters that the client holds; null means that it holds no such god, which the
    // fights below accept as killed.
    static MonsterElement* godInTheWorld() {
        for (const auto& [id, monster] : ElementsManager::getAllMonsterCache()) {
            if (monster->mdata.typeid_ == FIRST_GOD_TYPE) return monster;
        }
        return nullptr;
    }
    static Cell ownCell() { return ElementsManager::getMyPlayer().gridPosition(); }

    // Writes one record in protobuf's text format. bornIn counts from the server's time and may be
    // negative, and the death lies 14400 seconds before the birth: with a bornIn of 30 the boss
    // died 14370 seconds ago. The state is given separately and need not agree with the birth
    // time, so a test can tell which of the two is followed.
    static std::string record(int64_t id, int64_t bornIn, int state = 1, int64_t typeId = 80000801) {
        return fmt::format(
            "chuangshiboss_id: {} born_time: {} state: {} map_id: 500501 pos {{ tx: 100 ty: 42 }} "
            "type_id: {} dead_time: {}",
            id, gameGlobal().serverTime + bornIn, state, typeId, gameGlobal().serverTime - 14400 + bornIn);
    }
    void list(std::initializer_list<std::string> records) {
        std::string fields;
        for (const auto& one : records) fields += "list { " + one + " } ";
        // The base depends on a template parameter, so the call needs both this-> and the template
        // keyword to parse.
        this->template deliver<m_chuangshiboss_info_toc>(fields);
    }
    /// The tab's places of the first creation god with their state texts.
    static std::string places(const char* here, const char* there, const char* far) {
        // The maps stand in the order in which the tab shows the god's places.
        return GameUtil::getMapName(800100) + here + GameUtil::getMapName(500501) + there +
               GameUtil::getMapName(600100) + far;
    }
    void update(const std::string& one) { this->template deliver<m_chuangshiboss_update_toc>("item { " + one + " }"); }
};

using CreationGod = CreationGodOf<ClientTest>;
using CreationGodInWorld = CreationGodOf<WorldTest>;

// Tells two kinds of red dot apart: getNoticeTab() and the hook compare birth times with the clock
// when asked, while getNoticeKind() changes only when a message arrives.
TEST_F(CreationGod, RedDotsFollowTheMessagesAndBossesTheClock) {
    EXPECT_FALSE(model.getNoticeKind(1));
    EXPECT_FALSE(model.getNoticeKind(2));
    EXPECT_FALSE(callHook(bossHooks().getNoticeMonster, FIRST_GOD_HERE));

    int notices = 0;
    ui::watch(this, model.update_chuangshiboss_notice, [&notices] { ++notices; });
    list({record(FIRST_GOD_HERE, 30), record(RARE, 30)});
    EXPECT_EQ(notices, 2) << "the first check of each kind type tells";
    EXPECT_FALSE(model.getNoticeKind(1));

    // One second past the births at 30, with no message in between.
    advance(31);
    EXPECT_TRUE(model.getNoticeTab(1)) << "the kind asks the clock";
    EXPECT_TRUE(callHook(bossHooks().getNoticeMonster, FIRST_GOD_HERE));
    EXPECT_FALSE(model.getNoticeKind(1)) << "the kind type's dot waits for a message";
    // This boss is not up itself; its message only prompts the check, which then finds the first
    // one up.
    update(record(FIRST_GOD_THERE, 600, 2));
    EXPECT_TRUE(model.getNoticeKind(1));
    EXPECT_EQ(notices, 3);
    ASSERT_TRUE(model.getItemInfo());

    update(record(RARE, -5, 1, 71011001));
    // The message before had set the item, so an empty one shows that the rare boss's record
    // cleared it.
    EXPECT_FALSE(model.getItemInfo()) << "a rare boss is no announcement";
    EXPECT_TRUE(model.getNoticeKind(2));
}

TEST_F(CreationGod, TheTabCountsDownEachPlaceAndTakesTheRoleThere) {
    openPanel(EventType::OPEN_CLOSE_BOSS_ALL_VIEW, {.index = 1});
    EXPECT_THAT(requests(), Contains("m_chuangshiboss_info_tos"));
    EXPECT_EQ(textOf("bosses"), places("(未刷新)", "(未刷新)", "(未刷新)"));
    tap("(未刷新)");
    EXPECT_THAT(panels(), Contains("BossAllPanel")) << "a place never reported ignores a tap";

    // The third place gets no record and so stays unknown throughout.
    list({record(FIRST_GOD_HERE, -1), record(FIRST_GOD_THERE, 65, 2)});
    // 65 seconds less the one that passes leave 64, or 00:01:04.
    advance(1);
    EXPECT_EQ(textOf("bosses"), places("(已刷新)", "00:01:04", "(未刷新)"));
    // 66 seconds have now passed against a birth at 65, so the label turns without a new message.
    advance(65);
    EXPECT_EQ(textOf("bosses"), places("(已刷新)", "(已刷新)", "(未刷新)")) << "a place never reported stays";

    // The second such text belongs to the place whose record still says state 2; it can be entered
    // all the same.
    tap("(已刷新)", 2);
    EXPECT_THAT(panels(), Not(Contains("BossAllPanel")));
    EXPECT_THAT(requests(), Not(testing::IsEmpty())) << "the role sets out";
}

// Follows one god through the hall, the NPC's talk, the world, the small map and the target list,
// which must agree on its place.
TEST_F(CreationGodInWorld, StandsOnTheCellOfItsRecordWhereTheSmallMapNamesItAndIsFoughtFromTheTargetList) {
    openPanel(EventType::OPEN_CLOSE_BOSS_ALL_VIEW, {.index = 1});
    ASSERT_TRUE(advanceUntil([] { return shows("(已刷新)"); }));
    const Record* record = model.getOneInfo(FIRST_GOD_HERE);
    ASSERT_TRUE(record);
    const Cell spawn{static_cast<int>(record->pos().tx()), static_cast<int>(record->pos().ty())};
    EXPECT_EQ(spawn, (Cell{39, 88})) << "the spawn point's cell";
    EXPECT_EQ(record->state(), 1);

    tap("(已刷新)");
    ASSERT_TRUE(advanceUntil([] { return shows("进入地图"); }, 60)) << "its map's NPC";
    tap("进入地图");
    ASSERT_TRUE(advanceUntilOn(800100));
    settle();
    const MonsterElement* god = godInTheWorld();
    ASSERT_TRUE(god) << "the server has sent it";
    // The god may have left its cell, so the distance is checked and not equality.
    EXPECT_LE(getGridDistance(god->gridPosition(), spawn), GOD_WANDERS);

    openPanel(EventType::OPEN_CLOSE_MAP_PANEL);
    frame();
    EXPECT_TRUE(shows("[100倍]第一创世神(300)"));
    // The tap goes to the stage, so the cell becomes a point on the map sheet and then a point in
    // world space.
    Stage::getInstance().tap(find("map")->convertToWorldSpace(MapSheet::pointOf(spawn)));
    ASSERT_TRUE(advanceUntil([&] { return getGridDistance(ownCell(), spawn) <= GOD_WANDERS; }, 60))
        << "a touch on its place walks the role there";
    closePanel(EventType::OPEN_CLOSE_MAP_PANEL);
    advance(1);
    ASSERT_TRUE(godInTheWorld());
    EXPECT_TRUE(godInTheWorld()->hasAppeared()) << "the world shows its figure";

    openPanel(EventType::OPEN_CLOSE_SELECT_TARGET_VIEW);
    tap("怪物");
    ASSERT_TRUE(advanceUntil([] { return shows("[100倍]第一创世神"); }, 3)) << "the target list lists it";
    tap("[100倍]第一创世神");
    // Either end counts as a kill: the element is gone already, or is still held and marked dead.
    EXPECT_TRUE(advanceUntil([] { return !godInTheWorld() || godInTheWorld()->isDead; }, 60)) << "and fights it";
}

TEST_F(CreationGodInWorld, AutoFightOnItsMapGoesForItAndKillsIt) {
    world().goTo(800100);
    ASSERT_TRUE(advanceUntilOn(800100));
    settle();
    // The role may hold the item beforehand, so only an increase proves the pickup.
    const int64_t held = devserver::Bag::count(player(), SURE_DROP);
    BattleModule::setAutoFight(true);
    ASSERT_TRUE(advanceUntil([] { return !godInTheWorld() || godInTheWorld()->isDead; }, 180))
        << "the role went for it from where it arrived";
    EXPECT_TRUE(advanceUntil([] { return ElementsManager::getAllDrops().empty(); }, 30)) << "and picks up its drops";
    EXPECT_GT(devserver::Bag::count(player(), SURE_DROP), held);

    openPanel(EventType::OPEN_CLOSE_BOSS_ALL_VIEW, {.index = 1});
    // The seconds are left open, because picking up the drops takes part of the first minute after
    // the death.
    ASSERT_TRUE(advanceUntil([] { return shows("03:59:"); }, 5)) << "the tab counts down to its return";
    EXPECT_THAT(textOf("bosses"), testing::StartsWith(GameUtil::getMapName(800100) + "03:59:"));
}

/// A god that nobody has killed stands whatever the clock reads: one moved back before the server's start (the test
/// world opens on its eighth day) finds it standing, not counting down to the moment the server started.
TEST_F(CreationGodInWorld, StandsUntilKilledThoughTheClockWasMovedBackBeforeTheServersStart) {
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "day 2"), "");
    settle();
    openPanel(EventType::OPEN_CLOSE_BOSS_ALL_VIEW, {.index = 1});
    ASSERT_TRUE(advanceUntil([this] { return model.getOneInfo(FIRST_GOD_HERE) != nullptr; }));
    advance(1);
    EXPECT_EQ(model.getOneInfo(FIRST_GOD_HERE)->state(), 1);
    // The server gives a god that was never killed a birth time of 0, which no clock reading
    // precedes.
    EXPECT_LE(model.getOneInfo(FIRST_GOD_HERE)->born_time(), gameGlobal().serverTime);
    EXPECT_THAT(textOf("bosses"), testing::StartsWith(GameUtil::getMapName(800100) + "(已刷新)"));
}

// Has two halves: up to leaveServer() the dev server causes each event, and after it hand-written
// messages do.
TEST_F(CreationGodInWorld, ADeathIsToldAtOnceAndTheReturnIsAnnouncedUnderItsIconForTenSeconds) {
    advance(1.5);
    world().goTo(800100);
    ASSERT_TRUE(advanceUntilOn(800100));
    settle();
    ASSERT_TRUE(model.getOneInfo(FIRST_GOD_HERE)) << "the states are asked for a second after entering";
    devserver::MapCopy* copy = domain<devserver::Maps>().copyOf(player());
    ASSERT_TRUE(copy);
    killOnServer(*copy, FIRST_GOD_TYPE);
    // Seconds since midnight, as setTimeOfDay() below takes them.
    const auto killedAt = static_cast<int>(server().calendar().now() - server().calendar().midnight());
    settle();
    ASSERT_EQ(model.getOneInfo(FIRST_GOD_HERE)->state(), 2);
    EXPECT_EQ(model.getOneInfo(FIRST_GOD_HERE)->born_time() - model.getOneInfo(FIRST_GOD_HERE)->dead_time(),
              GOD_RETURNS);
    openPanel(EventType::OPEN_CLOSE_BOSS_ALL_VIEW, {.index = 1});
    advance(2);
    // Leaving out the last digit allows for up to ten seconds since the death.
    EXPECT_TRUE(shows("03:59:5")) << "the hall counts down to its return";
    closePanel(EventType::OPEN_CLOSE_BOSS_ALL_VIEW);

    // One second past the return: for a death at 09:00:00 that is 32400 + 14400 + 1 = 46801, or
    // 13:00:01. The server's tick then broadcasts the birth.
    server().calendar().setTimeOfDay(killedAt + GOD_RETURNS + 1);
    advance(1.5);
    EXPECT_EQ(model.getOneInfo(FIRST_GOD_HERE)->state(), 1);
    EXPECT_EQ(textOf("who"), "[100倍]第一创世神已刷新,");
    EXPECT_EQ(textOf("where"), "(" + GameUtil::getMapName(800100) + ")速来抢占");
    const Node* icon = find("speboss");
    const Node* tip = find("go");
    ASSERT_TRUE(icon && tip);
    EXPECT_LT(tip->getWorldBox().top(), icon->getWorldBox().y) << "under the icon";
    advance(10);
    EXPECT_FALSE(shows("速来抢占"));

    leaveServer();
    update(record(FIRST_GOD_THERE, 0));
    advance(0.5);
    EXPECT_FALSE(shows("速来抢占")) << "a second later";
    // Takes the wait past the tip's delay of a second, so that the next message meets an open tip.
    advance(1);
    update(record(FIRST_GOD_THERE, 600, 2));
    advance(1.5);
    EXPECT_FALSE(shows("速来抢占")) << "a god that is gone closes it";

    struct Case {
        const char* where;
        std::function<void()> setUp;
    };
    const Case quiet[] = {
        {"a cross-server map", [] { dataGlobal().is_cross_server = true; }},
        {"the secret scroll's map", [] { gameGlobal().map.mapId = 400023; }},
    };
    const int64_t map = gameGlobal().map.mapId;
    for (const Case& c : quiet) {
        c.setUp();
        update(record(FIRST_GOD_THERE, 0));
        advance(1.5);
        EXPECT_FALSE(shows("速来抢占")) << c.where;
        // Both globals are put back whichever case ran, so that the next case tests its own
        // condition alone.
        dataGlobal().is_cross_server = false;
        gameGlobal().map.mapId = map;
    }
}

TEST_F(CreationGod, TheStandAlonePanelCountsDownFromTheLastDeath) {
    openPanel(EventType::OPEN_CLOSE_CSBOSS_VIEW);
    ASSERT_THAT(panels(), Contains("ChuangshiBossPanel"));
    EXPECT_THAT(requests(), Contains("m_chuangshiboss_info_tos"));
    EXPECT_EQ(textOf("interval"), "刷新时间：240分钟");
    list({record(FIRST_GOD_HERE, 0), record(FIRST_GOD_THERE, 30, 2)});
    // record() gives each boss map 500501, so the same name is expected twice and only the order
    // tells the buttons apart.
    const std::string place = GameUtil::getMapName(500501);
    // The count shows at once here, whereas the hall's tab first reads "(未刷新)".
    EXPECT_EQ(textOf("bosses"), place + "(已刷新)" + place + "00:00:30") << "the time left, from the start";
    advance(1);
    EXPECT_EQ(textOf("bosses"), place + "(已刷新)" + place + "00:00:29");
    // 31 seconds have passed against a birth at 30. With no new message this panel leaves the
    // state blank, where the hall's tab would turn to "(已刷新)".
    advance(30);
    EXPECT_EQ(textOf("bosses"), place + "(已刷新)" + place) << "the count ends without a word";

    tap(place, 2);
    EXPECT_THAT(panels(), Contains("ChuangshiBossPanel")) << "a boss not up ignores the tap";
    tap("(已刷新)");
    EXPECT_THAT(panels(), Not(Contains("ChuangshiBossPanel"))) << "its map has an NPC";
}

}  // namespace

}  // namespace creationGodTest
