/*
 * Checks the opening week's model, the offline depot and the diamond boss's hours against small
 * substituted tables and a server clock that the tests set themselves. The main fixture starts on
 * day 3 of a server known not to be merged, and tests move the day or the merge flag from there.
 * Server messages are written as protobuf text, and results are read back through getters or
 * through the events and signals that the model sends.
 */
#include <google/protobuf/text_format.h>

#include "config/derived/OpenServerLists.h"
#include "features/serverEvents/openServerAct/DiamondBoss.h"
#include "features/serverEvents/openServerAct/OpenServerActEvents.h"
#include "features/serverEvents/openServerAct/OpenServerActModel.h"
#include "proto/system.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "support/ClientTest.h"
#include "support/DeviceZone.h"
#include "tables/activity.h"

namespace openServerActModelTest {

namespace {

using Numbers = std::vector<int64_t>;

/// A small week: a level rush, two advancement races of which one starts on day 3, a rebirth contest whose serial
/// order differs from its ids, a login kind that runs on days 5 to 7 only, and recharge steps.
class OpenServerActModelTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // The type column holds the row type, which is not always the group: types 2 and 3 are
        // both races and are found under group 2. Rewards are written as goods id, amount and a
        // flag, and a plain 0 stands for an empty one.
        config::substitute(gameconfig::openServerActivity,
                           "serial,agent,type,id,startDay,endDay,condition,categoryReward1,reward1,reward2,libao\n"
                           "1,default,1,1,1,7,level|80,0,310010|5|1,0,\n"
                           "2,default,1,2,1,7,level|100,\"20000401|1|1,20000402|2|0\",0,310011|1|0,\n"
                           "3,default,2,1,1,1,3,0,0,0,\n"
                           "4,default,3,9,3,3,3,0,0,0,\n"
                           "5,default,3,10,3,3,5,0,0,0,\n"
                           "6,default,5,2,1,7,grade|3,0,0,0,\n"
                           "7,default,5,1,1,7,grade|1,0,0,0,\n"
                           "8,default,29,1,5,7,1,0,0,0,\n"
                           "9,default,24,70,1,3,150000,0,0,0,小礼包\n"
                           "10,default,24,71,1,3,490000,0,0,0,大礼包\n"
                           "11,default,26,1,1,7,\"2,60,5\",0,0,0,\n");
        // The day is set after the table is replaced, because `setDay` also reloads the lists
        // derived from it.
        setDay(3);
        // Without this message the merge state stays unknown and `isInState` is false on every
        // day.
        deliver<moxproto::m_system_heartbeat_toc>("is_merge: false");
    }

    static void setDay(int64_t day) {
        // Moves the opening and leaves the server's clock alone: for day 3 the server opened two
        // days before now.
        gameGlobal().openedTime = gameGlobal().serverTime - (day - 1) * SECONDS_PER_DAY;
        gameconfig::reloadOpenServerConfig(day);
    }

    static OpenServerActModel& model() { return OpenServerActModel::getInstance(); }

    static Numbers idsOf(const std::vector<OpenServerActRow>& rows) {
        Numbers ids;
        for (const auto& row : rows) ids.push_back(row.id());
        return ids;
    }

    template <class Message = OpenServerActInfo>
    static Message infoOf(const std::string& fields) {
        Message message;
        // Text that does not parse fails the test and shows the text itself.
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(fields, &message)) << fields;
        return message;
    }
};

using OpenServerActBeforeTheHeartbeat = ClientTest;

TEST_F(OpenServerActBeforeTheHeartbeat, TheWeekIsOutUntilTheServerHasSaidWhetherItIsMerged) {
    // The server opened just now, which makes this day 1. The unknown merge state is then the one
    // reason left for the week to be out.
    gameGlobal().openedTime = gameGlobal().serverTime;
    const Texts& log = logLines();
    EXPECT_FALSE(OpenServerActModel::isInState());
    EXPECT_THAT(log, testing::Contains(testing::HasSubstr("当前前端判断的开服状态 不准确")));
    deliver<moxproto::m_system_heartbeat_toc>("is_merge: false");
    EXPECT_TRUE(OpenServerActModel::isInState());
}

TEST_F(OpenServerActModelTest, TheWeekRunsOnDaysOneToSevenOfAServerThatHasNotMerged) {
    // Days 1 and 7 are the two edges and day 8 is just past them. Day 3 would be inside, so its
    // case tests the merge flag alone.
    for (const auto& [day, merged, inState] :
         {std::tuple{1, false, true}, {7, false, true}, {8, false, false}, {3, true, false}}) {
        setDay(day);
        gameGlobal().isMerge = merged;
        EXPECT_EQ(OpenServerActModel::isInState(), inState) << "day " << day << (merged ? " merged" : "");
    }
}

TEST_F(OpenServerActModelTest, TodaysRowsFollowTheDayTheGroupAndTheRowType) {
    EXPECT_EQ(idsOf(model().getConfigByType(1)), (Numbers{1, 2}));
    // The advancement group runs downwards; with a day, only the rows that start on it.
    EXPECT_EQ(idsOf(model().getConfigByType(2)), (Numbers{10, 9}));
    // The race of type 2 runs on day 1 only, so it is missing from today's rows but found when its
    // day is asked for.
    EXPECT_EQ(idsOf(model().getConfigByType(2, 1)), (Numbers{1}));
    EXPECT_EQ(idsOf(model().getConfigByType(2, 2)), Numbers{});
    // An empty day means today, and the row type then narrows the group to race 3.
    EXPECT_EQ(idsOf(model().getConfigByType(2, {}, 3)), (Numbers{10, 9}));
    // The rebirth contest is in serial order.
    EXPECT_EQ(idsOf(model().getConfigByType(5)), (Numbers{2, 1}));
    EXPECT_EQ(idsOf(model().getConfigByType(77)), Numbers{});

    const auto advance = model().getAdvanceDataByDayIdx(3);
    ASSERT_TRUE(advance);
    EXPECT_EQ(advance->type, 3);
    // No race starts on day 4, so there is no first row to take a type from.
    EXPECT_FALSE(model().getAdvanceDataByDayIdx(4));
}

TEST_F(OpenServerActModelTest, RewardsAreTheClassCellThenEveryPlainRewardThatIsNotEmpty) {
    const auto lists = model().getRewardList(1);
    ASSERT_EQ(lists.size(), 2u);
    // The first row has an empty class reward, which is left out, so its list begins with the
    // plain reward.
    EXPECT_EQ(lists[0], (ItemList{{310010, 5, true}}));
    // The two class rewards come from one cell and keep their order ahead of the plain one.
    EXPECT_EQ(lists[1], (ItemList{{20000401, 1, true}, {20000402, 2, false}, {310011, 1, false}}));
}

TEST_F(OpenServerActModelTest, TabsFollowTheKindsSpanOfDays) {
    // The login kind starts on day 5; the advance tab spans the days of all its races.
    EXPECT_EQ(model().getIndexToType(), (Numbers{1, 24, 2, 26, 5}));
    // 27 and 18 have no rows in this table. Being races, they still lead to the tab of kind 2, the
    // third one.
    EXPECT_EQ(model().getIndexByType(27), std::optional(3));
    EXPECT_EQ(model().getIndexByType(18), std::optional(3));
    EXPECT_EQ(model().getIndexByType(29), std::nullopt);
    // The recharge steps end today.
    EXPECT_EQ(model().getActivityOfMinDay(), 1);
    setDay(5);
    EXPECT_EQ(model().getIndexToType(), (Numbers{1, 26, 29, 5}));
    // On day 5 the kinds still running all end on day 7, and 7 - 5 + 1 is 3.
    EXPECT_EQ(model().getActivityOfMinDay(), 3);
    setDay(9);
    // Nothing runs on day 9, which gives 0 and not a negative count.
    EXPECT_EQ(model().getActivityOfMinDay(), 0);
}

TEST_F(OpenServerActModelTest, BossConditionAndRechargeStepAreReadFromTodaysRows) {
    const auto boss = model().getBossLevelAndCount(26, 1);
    EXPECT_EQ(boss.kind, 2);
    EXPECT_EQ(boss.level, "60");
    EXPECT_EQ(boss.count, "5");

    // Entry 70 is claimed and 71 is unmet, so the second row is the next step.
    const auto entries = infoOf("type: 24 list { id: 70 status: 2 } list { id: 71 status: 0 }").list();
    const auto step = model().getCfgRewName({entries.begin(), entries.end()});
    ASSERT_TRUE(step);
    EXPECT_EQ(step->target, 490000);
    EXPECT_EQ(step->libao, "大礼包");
    // Every step reached: past the last row.
    const auto reached = infoOf("type: 24 list { id: 70 status: 2 } list { id: 71 status: 1 }").list();
    // Claimable counts as reached just as claimed does. With no unmet entry the position is 2,
    // past both rows.
    EXPECT_FALSE(model().getCfgRewName({reached.begin(), reached.end()}));
}

TEST_F(OpenServerActModelTest, ActInfosAndClaimsAreKeptAndAnnounced) {
    std::vector<int64_t> announced;
    listen<EventType::UPDATE_SERVER_ACT_REWARD>(this,
                                                [&](const OpenServerActNews& news) { announced.push_back(news.type); });
    // A claim of a kind without act info changes nothing and says nothing.
    model().updateRewardData(180001, 2);
    EXPECT_TRUE(announced.empty());

    model().initRewardData(infoOf("type: 18 list { id: 1 status: 1 } list { id: 2 status: 0 }"));
    ASSERT_TRUE(model().getInfoByType(2));
    // The report of race 18 is also found under the shared kind 2 and keeps its own type there.
    EXPECT_EQ(model().getInfoByType(2)->type(), 18);
    model().updateRewardData(180001, 2);
    // One announcement is for the report and one for the claim; the earlier claim without info
    // added none.
    EXPECT_EQ(announced, (Numbers{18, 18}));
    EXPECT_EQ(model().getInfoByType(18)->list(0).status(), 2);
    // The claim has to reach both copies, or the shared tab would still offer the reward.
    EXPECT_EQ(model().getInfoByType(2)->list(0).status(), 2);

    model().initRewardData(
        infoOf("type: 24 list { id: 3 status: 2 } list { id: 2 status: 0 } "
               "list { id: 4 status: 1 } list { id: 1 status: 0 }"));
    Numbers order;
    const auto sorted = model().getRechargeSortData(24);
    for (const auto& entry : sorted.value()) order.push_back(entry.id());
    // Entry 4 is claimable, 1 and 2 are unmet and go by id, and 3 is claimed.
    EXPECT_EQ(order, (Numbers{4, 1, 2, 3}));
    EXPECT_FALSE(model().getRechargeSortData(26));
}

TEST_F(OpenServerActModelTest, TheCountersOfTabVisitsNeverGoBelowZero) {
    int news = 0;
    model().rewardNoticeChanged.connect(*this, [&news] { ++news; });
    EXPECT_TRUE(model().getIconNoticeState1());
    // The counter goes from 2 to 1 to 0 and stays there on the third visit, though each call still
    // sends the signal.
    for (int visit = 0; visit < 3; ++visit) model().setIconState(1, false);
    EXPECT_FALSE(model().getIconNoticeState1());
    // The second tab's counter is untouched and keeps the combined state lit.
    EXPECT_TRUE(model().getIconNoticeState());
    model().setIconState(3, false);
    // Three visits and one call with an unknown tab make four signals; the unknown tab changes no
    // counter.
    EXPECT_EQ(news, 4);
    model().setIconState(2, false);
    model().setIconState(2, false);
    // Both counters are now 0, nothing is on sale and there are no notices, so no source of the
    // dot is left.
    EXPECT_FALSE(model().isNotice());
    model().setSaleCanBuy(true);
    EXPECT_TRUE(model().isNotice());
}

TEST_F(OpenServerActModelTest, ANewAdvanceNoticeOpensTheRewardTipAndNoAdvanceNoticeClosesIt) {
    std::vector<bool> opens;
    listen<EventType::OPEN_CLOSE_OPENSERVER_REWARD_TIPS>(
        this, [&](const OpenCloseRequest& request) { opens.push_back(request.opens()); });
    using Notice = moxproto::m_open_server_act_fetch_toc;
    // 18 is a race and was not in the previous, empty list, so it calls for the tip; 1 is not a
    // race.
    model().setRewardNotice(infoOf<Notice>("list: [1, 18]"));
    // Outside the world the tip waits a second.
    EXPECT_TRUE(opens.empty());
    advance(1);
    model().setRewardNotice(infoOf<Notice>("list: [1, 18]"));  // the same race again opens nothing
    // The last race is gone from the list, so the request to close goes out at once, without the
    // delay.
    model().setRewardNotice(infoOf<Notice>("list: [1]"));
    EXPECT_EQ(opens, (std::vector<bool>{true, false}));
    EXPECT_EQ(model().getRewardNotice(), (Numbers{1}));

    setDay(8);
    model().setRewardNotice(infoOf<Notice>("list: [19]"));
    // On day 8 the week is over: race 19 is new among the notices, but no request follows.
    EXPECT_EQ(opens.size(), 2u);
}

TEST_F(OpenServerActModelTest, RechargeTargetsAreAllReachedByTheNotifiedTotal) {
    using Notice = moxproto::m_open_server_act_notify_toc;
    model().setNotifyData(infoOf<Notice>("total_gold: 150000"));
    // 150000 meets the first step exactly but not the second, which needs 490000. Both rows run on
    // day 3; on a day without recharge rows the answer would be true for any total.
    EXPECT_FALSE(model().isRechargeTargetAllReach());
    model().setNotifyData(infoOf<Notice>("total_gold: 490000"));
    EXPECT_TRUE(model().isRechargeTargetAllReach());
}

}  // namespace

namespace {

moxproto::p_goods goodsOf(int64_t id, int64_t typeId) {
    moxproto::p_goods goods;
    goods.set_id(id);
    // `typeid` is a C++ keyword, so protobuf adds an underscore to the field's name.
    goods.set_typeid_(typeId);
    goods.set_num(1);
    return goods;
}

TEST_F(OpenServerActModelTest, FetchedGoodsLeaveTheOfflineDepotItsCellsAndTheCountOfWhatIsLeft) {
    auto& depot = OpenServerActModel::getInstance().offLine;
    // Starts at 3 so that the later count of 1 can be seen to come from the update.
    depot.setOffLineInfor({.get_equip_num = 3});
    depot.setOffLineGoods(
        {.depot_num = 4, .goods_lst = {goodsOf(1, 1011014), goodsOf(2, 1021014), goodsOf(3, 1011014)}});
    ASSERT_EQ(depot.getDepotModel().size(), 4u);
    // Four slots and three goods leave the last cell empty, which shows as type id 0.
    EXPECT_EQ(depot.getDepotModel()[3]->typeId(), 0);
    int updates = 0;
    listen<EventType::UP_VIEW_AFTER_GET_EQUIP>(this, [&updates] { ++updates; });

    // Goods are matched by id. Taking out 1 and 3 moves goods 2 from the second cell to the first
    // and leaves the other three empty.
    depot.updateOffLineGoodsList({goodsOf(1, 1011014), goodsOf(3, 1011014)});
    ASSERT_EQ(depot.getDepotModel().size(), 4u);
    EXPECT_EQ(depot.getDepotModel()[0]->id(), 2);
    EXPECT_EQ(depot.getDepotModel()[1]->typeId(), 0);
    EXPECT_EQ(depot.getOffLineInfor().get_equip_num, 1);
    EXPECT_EQ(updates, 1);
}

}  // namespace

namespace {

// Each case replaces the activity table with a single row of id 66 and moves the server's clock.
// Noon plus 7 hours and 1800 seconds is 19:30:00, which is still inside the hours; one second
// later is outside. In the last case the clock shows 23:59:59, and an end of 00:00:00 has to mean
// the end of that day and not its beginning.
TEST_F(OpenServerActModelTest, TheDiamondBossRunsFromItsStartToTheLastSecondOfItsEnd) {
    using DiamondBoss::State;
    const DeviceZone zone("UTC0");  // the times of day are the server's, eight hours ahead of the device
    const int64_t noon = gameGlobal().serverTime;
    const struct {
        const char* times;
        int64_t at;
        State state;
    } cases[] = {
        {"19:00:00,19:30:00", noon, State::NotOpen},
        {"19:00:00,19:30:00", noon + 7 * 3600 + 1800, State::Killed},
        {"19:00:00,19:30:00", noon + 7 * 3600 + 1801, State::NotOpen},
        {"12:00:00,00:00:00", noon + 11 * 3600 + 3599, State::Killed},  // an end at midnight
    };
    for (const auto& each : cases) {
        config::substitute(gameconfig::activity, std::string("id,startTime,endTime\n66,") + each.times + "\n");
        gameGlobal().serverTime = each.at;
        EXPECT_EQ(DiamondBoss::stateOf(DiamondBoss::OPEN_SERVER_ACTIVITY, 880003), each.state)
            << each.times << " at " << each.at - noon;
    }
    // The cases moved the shared server clock, so it is set back before the last check.
    gameGlobal().serverTime = noon;
    // The first row whose days hold the day.
    EXPECT_EQ(DiamondBoss::mapOfDay(3), std::optional<int64_t>(880003));
}

}  // namespace

}  // namespace openServerActModelTest
