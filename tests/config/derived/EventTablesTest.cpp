/*
 * Checks how the derived event, shop and recharge lists group, order and leave out rows. Most
 * tests replace a source table with comma-separated text through substitute, some name a channel
 * with setAgentName, and then a derived list is read and one of its columns compared as plain
 * numbers. The channel and the tables live outside the tests, so whether the channel is named
 * before or after a table is read can change the result. The open-server lists are instead filled
 * by reloadOpenServerConfig, which takes the server day.
 */
#include <gtest/gtest.h>

#include "config/Agent.h"
#include "config/derived/Activities.h"
#include "config/derived/Festivals.h"
#include "config/derived/OpenServerLists.h"
#include "config/derived/Recharge.h"
#include "config/derived/ServerOpening.h"
#include "config/derived/Shops.h"
#include "support/ColumnOf.h"
#include "tables/jieri_danri.h"
#include "tables/jieri_sell.h"
#include "tables/openServerActivityRank.h"

namespace eventTablesTest {

namespace {

using namespace gameconfig;
using config::substitute;
using Numbers = std::vector<int64_t>;

TEST(ActivityTables, CalendarLeavesOutTheFirstThreeActivities) {
    substitute(activity, "id,actType,sort_id\n3,4,30\n54,1,20\n1,1,40\n4,1,10\n");

    // Row 1 also has actType 1 but is left out here. Row 3 is the sole row of actType 4, so that
    // group reads as empty.
    EXPECT_EQ(columnOf(activitytable2()[1], &activityRow::id), (Numbers{54, 4}));
    EXPECT_TRUE(activitytable2().at(4).empty());
    // This list keeps the rows that the calendar drops and runs by rising sort_id: 10, 20, 30, 40
    // gives 4, 54, 3, 1.
    EXPECT_EQ(columnOf(activitytable3(), &activityRow::id), (Numbers{4, 54, 3, 1}));
}

TEST(ActivityTables, HallEntryGathersTheWindowsOfOneActivity) {
    substitute(activityplay,
               "id,actName,sortIndex\n1,世界BOSS,18\n2,膜拜城主,11\n3,世界BOSS,18\n4,尸王殿,19\n5,世界BOSS,20\n");

    // Rows are gathered by actName. Row 5 has sortIndex 20 but stays with rows 1 and 3 at 18, so
    // its entry still comes before the one at 19.
    std::vector<Numbers> entries;
    for (const auto& rows : activityplay2()) entries.push_back(columnOf(rows, &activityplayRow::id));
    EXPECT_EQ(entries, (std::vector<Numbers>{{2}, {1, 3, 5}, {4}}));
}

TEST(ActivityTables, RowsThatShareTheirFirstCellCanAllBeWalked) {
    EXPECT_EQ(columnOf(openServerActivityRank(), &openServerActivityRankRow::rank).size(), 30u);
    EXPECT_EQ(columnOf(jieri_sell(), &jieri_sellRow::item_id1), (Numbers{2000269, 2000270, 2000324, 2000327}));
    EXPECT_EQ(jieri_danri().atRowNumber(1).gold(), 30000);
}

// Types 2, 3 and 19 end up together in group 2, while type 5 has a group of its own. Row 6 has 0
// for both days, and row 7 is the one row of channel ulvo.
class OpenServerLists : public testing::Test {
protected:
    void SetUp() override {
        substitute(openServerActivity,
                   "serial,agent,type,id,startDay,endDay\n"
                   "1,default,3,7,3,3\n"
                   "2,default,19,9,6,6\n"
                   "3,default,2,8,1,1\n"
                   "4,default,5,41,3,5\n"
                   "5,default,5,40,3,5\n"
                   "6,default,5,39,0,0\n"
                   "7,ulvo,24,60,1,7\n");
    }

    static Numbers idsOf(int64_t group) { return columnOf(openServerAct()[group], &openServerActivityRow::id); }
};

TEST_F(OpenServerLists, AdvancementTypesShareOneGroupThatRunsDownwards) {
    // Nothing is listed until the first reload, even though the table already has rows.
    EXPECT_TRUE(openServerAct().empty());
    reloadOpenServerConfig(3);

    EXPECT_EQ(openServerAct().size(), 2u);
    EXPECT_EQ(idsOf(2), (Numbers{9, 8, 7}));
    EXPECT_EQ(idsOf(5), (Numbers{39, 40, 41}));
    // The group's window spans its rows: days 3-3, 6-6 and 1-1 together give 1 to 6.
    EXPECT_EQ(openserver_startDay().at(2), 1);
    EXPECT_EQ(openserver_endDay().at(2), 6);
    // On day 3 the group's running row is 7, and the start id is one below it.
    EXPECT_EQ(openServerStartId().at(2), 6);
}

TEST_F(OpenServerLists, StartIdFollowsTheDayOfEachReload) {
    for (const auto& [day, running] : {std::pair{2, false}, {3, true}, {5, true}, {6, false}}) {
        reloadOpenServerConfig(day);
        // A group with nothing running has no start id, which is read here as 0. Both end days
        // count, so rows 40 and 41 run from day 3 to day 5 and give 40 - 1 = 39. The row with id
        // 39 has days 0 to 0 and does not lower the result.
        const int64_t* startId = openServerStartId().find(5);
        EXPECT_EQ(startId ? *startId : 0, running ? 39 : 0) << "day " << day;
    }
}

TEST_F(OpenServerLists, EachReloadTakesTheCurrentChannelForAllGroups) {
    reloadOpenServerConfig(1);
    config::setAgentName("ulvo");
    // The channel's rows take the place of the default ones as a whole: ulvo has just type 24, so
    // groups 2 and 5 disappear instead of falling back to their default rows.
    reloadOpenServerConfig(1);

    EXPECT_EQ(idsOf(24), Numbers{60});
    EXPECT_FALSE(openServerAct().contains(2));
    EXPECT_FALSE(openserver_endDay().contains(5));
}

TEST(ServerOpeningTables, PackagesRunFromTheHighestOrderWithoutTheTimeRow) {
    EXPECT_EQ(columnOf(openServerPackageVO2(), &openServerPackageVORow::packageId), (Numbers{11, 9}));
}

TEST(ShopTables, ForbiddenGoodsLeaveOnlyTheShopLists) {
    config::setAgentName("qq");
    substitute(shop2,
               "goodsId,typeId,shopId,agent_forbidden\n"
               "1,501,3001,debug|qq\n2,502,3002,qq2\n3,503,3002,0\n4,504,2001,qq\n5,501,1002,\n");

    // The forbidden channels are whole names separated by bars: qq matches "debug|qq" but not
    // "qq2", and neither 0 nor an empty cell forbids goods to it.
    EXPECT_TRUE(shopIds().at(3001).empty());
    EXPECT_EQ(columnOf(shopIds()[3002], &shop2Row::goodsId), (Numbers{2, 3}));
    EXPECT_EQ(shop3().size(), 5u);
    // Goods 4, in shop 2001, is found through quickbuyshop2 and not here. Goods 1 is forbidden to
    // qq yet still found, and it holds type 501 although goods 5 has that type too.
    EXPECT_EQ(shop4().size(), 3u);
    EXPECT_EQ(shop4().at(501).goodsId(), 1);
    EXPECT_EQ(quickbuyshop2().size(), 1u);
    EXPECT_EQ(quickbuyshop2().at(504).goodsId(), 4);
}

TEST(ShopTables, NothingIsForbiddenWhenTheTableWasReadBeforeLogin) {
    substitute(shop2, "goodsId,shopId,agent_forbidden\n1,1002,qq\n2,1002,debug||qq\n");
    // Asking for the count makes the table be read before the channel becomes qq. The ban is
    // settled at that reading, so naming the channel later removes nothing.
    ASSERT_EQ(shop2().allcount(), 2);
    config::setAgentName("qq");

    EXPECT_EQ(shopIds()[1002].size(), 2u);
}

TEST(RechargeTables, DailyGiftsKeepTheFirstRowOfAPair) {
    substitute(everyRecharge,
               "serial,agent,openday,week,recharge\n"
               "1,default,1,1,900\n2,default,1,1,300\n3,default,1,2,300\n4,ulvo,1,2,50\n");

    // Rows 2 and 3 share open day 1 and recharge 300, so the first stays. By week they fall under
    // different keys, and both are found.
    EXPECT_EQ(everyRecharge_info()[1].at(300).serial(), 2);
    EXPECT_EQ(everyRecharge_week_info()[2].at(300).serial(), 3);
    // The amounts are distinct and rising; the 50 of the ulvo row is not among them.
    EXPECT_EQ(everyRecharge_title(), (Numbers{300, 900}));
}

TEST(RechargeTables, ContestsChooseTheChannelTypeByType) {
    config::setAgentName("ulvo");
    substitute(competition, "serialno,agent,type\n1,default,1\n2,ulvo,1\n4,default,3\n3,default,3\n5,vemu,3\n");

    // Type 1 has a row for ulvo, which hides the default one. Type 3 has none, so its default rows
    // serve, ordered by serialno and not as written; the vemu row is ignored.
    EXPECT_EQ(columnOf(competitionByType()[1], &competitionRow::serialno), Numbers{2});
    EXPECT_EQ(columnOf(competitionByType()[3], &competitionRow::serialno), (Numbers{3, 4}));
}

TEST(RechargeTables, SuperVipCountsTheChannelsRowsAndKeepsOneALevel) {
    config::setAgentName("ulvo");
    substitute(superVipVO, "indexId,agent,vipLevel\n1,default,0\n2,ulvo,1\n3,ulvo,1\n");
    substitute(free_vip, "id,free_vip_level\n");

    // Both ulvo rows count although they share level 1, where the later row wins. Level 0 exists
    // just in the default row and is therefore absent.
    EXPECT_EQ(superVipCount(), 2);
    EXPECT_EQ(superVipVOByLevel().at(1).indexId(), 3);
    EXPECT_FALSE(superVipVOByLevel().contains(0));
    // A table with a header and no rows gives 0 as the highest level.
    EXPECT_EQ(maxFreeVipLevel(), 0);
}

TEST(FestivalTables, AChannelsOwnRowsReplaceTheDefaultOnes) {
    config::setAgentName("vemu");
    substitute(jieri2_shoulienianshou, "id,agent_name,copy_map_id\n1,default,640018\n2,vemu,640019\n");

    EXPECT_EQ(jieri2_shoulienianshouMaps(), std::set<int64_t>{640019});
    EXPECT_EQ(columnOf(cfg_baifu_accpay2(), &cfg_baifu_accpayRow::sort), (Numbers{17, 18, 19, 20}));
    EXPECT_EQ(cfg_lucky_coronaByDay().size(), 7u);
    EXPECT_TRUE(zhuti_activity2()["vemu"].empty());
}

}  // namespace

}  // namespace eventTablesTest
