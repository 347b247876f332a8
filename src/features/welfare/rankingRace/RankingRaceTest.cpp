/*
 * Tests the race page and its ranking popup in a client world, with one direct test of how entries
 * are assigned to rows. Several cases open the level race's tab, deliver a race reply written for
 * the case and compare the texts on screen, while the ranking comes from the local server. Times
 * are set relative to the current server time, so a case chooses the phase by its offsets.
 */
#include <fmt/format.h>

#include <algorithm>

#include "devserver/domains/Accounts.h"
#include "devserver/domains/Roles.h"
#include "features/welfare/WelfareEvents.h"
#include "features/welfare/rankingRace/ChongJiDaRenView.h"
#include "features/welfare/rankingRace/CurRankView.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "proto/open_server_act.pb.h"
#include "proto/open_server_rank.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClearWorldTest.h"
#include "ui/lists/TableView.h"
#include "ui/text/HtmlLabel.h"
#include "ui/windows/PanelOpener.h"

namespace rankingRaceTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class RankingRace : public ClearWorldTest {
protected:
    /// The level race's state, running from an hour ago for `left` seconds more.
    void deliverLevelRace(int64_t left, const std::string& list = "") {
        // A negative `left` puts the end in the past: -10 gives a race that ended ten seconds ago.
        const int64_t now = gameGlobal().serverTime;
        deliver<m_open_server_act_info_toc>(
            fmt::format("type: 1 start_time: {} end_time: {} {}", now - 3600, now + left, list));
    }

    // Tab 5 is the level race, whose messages carry type 1.
    static void openRace() {
        openPanel(EventType::OPEN_CLOSE_7_DAY_LOGIN_VIEW, {.index = 5});
        settle();
    }
};

TEST_F(RankingRace, TheTitleRacesLongerQualificationIsDrawnSmallerOnOneLineOfTheSameWidth) {
    openPanel(EventType::OPEN_CLOSE_7_DAY_LOGIN_VIEW, {.index = 13});
    settle();
    // One line at scale 1 within its box shows that the smaller font alone makes the long text
    // fit.
    const auto& limit = dynamic_cast<const HtmlLabel&>(*find("limit"));
    EXPECT_THAT(limit.getText(), testing::HasSubstr("不含活动称号"));
    EXPECT_EQ(limit.getLineCount(), 1) << "a scaled label wrapped at the unscaled width, and 23:00。 stood alone";
    EXPECT_FLOAT_EQ(limit.getScale(), 1);
    EXPECT_LE(limit.getTextWidth(), limit.getContentSize().width);
}

TEST_F(RankingRace, PlaceEntriesGoByIdAndTargetsFromTheLastRow) {
    using RaceEntry = ChongJiDaRenView::RaceEntry;
    // Targets and places are mixed and out of order. 7 and 8 fill rows 5 and 4 as they come,
    // places 1 and 3 go to rows 1 and 2 by id, and row 3 gets nothing, written as 0 below.
    const std::vector<RaceEntry> list{
        {.id = 7, .name = " "}, {.id = 3, .name = "b"}, {.id = 8, .name = ""}, {.id = 1, .name = "a"}};
    std::vector<int64_t> ids;
    for (const auto& entry : ChongJiDaRenView::entriesOfRows(list, 5)) ids.push_back(entry ? entry->id : 0);
    EXPECT_THAT(ids, ElementsAre(1, 3, 0, 8, 7));
}

TEST_F(RankingRace, ARunningRaceShowsEachTargetRowTheServersEntryOfItsOwnIdAndCountsDown) {
    requests();
    openRace();
    EXPECT_THAT(requests(), testing::IsSupersetOf(
                                {"m_open_server_act_info_tos type: 1", "m_open_server_act_rank_info_tos type: 1"}));
    const auto rows = OpenServerGiftModel::getPassionServiceConfig(1);
    ASSERT_EQ(rows.size(), 8u) << "three places, then the targets of levels 80, 100, 150, 200 and 300";
    // The reply lists its entries by id, in the table's order, with the places left; the row of level 150 has none.
    deliverLevelRace(3,
                     "list { id: 1 status: 1 remain_num: 150 } list { id: 2 status: 0 remain_num: 90 } "
                     "list { id: 4 status: 2 remain_num: 3 } list { id: 5 status: 3 remain_num: 0 }");
    EXPECT_TRUE(shows("0分3秒"));
    struct Row {
        int row;
        const char* title;
        std::vector<std::string> shown;
    };
    // Ids 1 to 5 belong to rows 4 to 8. Id 3 is missing from the reply, so row 6 is drawn as not
    // reached with its whole remaining quota of 50; row 4 shows the link in place of its quota.
    const Row expected[] = {
        {4, "等级达到80级", {"可领取"}},
        {5, "等级达到100级", {"剩余名额:90", "条件未满足"}},
        {6, "等级达到150级", {"剩余名额:50", "条件未满足"}},
        {7, "等级达到200级", {"剩余名额:3", "已领取"}},
        {8, "等级达到300级", {"剩余名额:0", "无剩余名额"}},
    };
    auto& table = dynamic_cast<TableView&>(*find("list"));
    for (const Row& each : expected) {
        table.scrollToIndex(each.row);
        settle();
        TableCell* cell = table.getCellByIndex(each.row);
        ASSERT_TRUE(cell) << each.title;
        const Texts shown = texts(*cell);
        EXPECT_THAT(shown, Contains(each.title));
        for (const auto& text : each.shown) EXPECT_THAT(shown, Contains(text)) << each.title;
    }

    requests();
    table.scrollToIndex(4);
    settle();
    tap("可领取");
    // The page passes type 1 and entry id 1, which the request carries as the single id 10001.
    EXPECT_THAT(requests(), Contains("m_open_server_act_reward_tos id: 10001"));
    deliver<moxproto::m_open_server_act_reward_toc>("id: 10001 status: 2");
    EXPECT_EQ(toasts().back(), "成功领取奖励");
    // The claim made the page build a new table, so `table` no longer stands for the one on screen
    // and the list is looked up again.
    auto& rebuilt = dynamic_cast<TableView&>(*find("list"));
    rebuilt.scrollToIndex(4);
    settle();
    EXPECT_THAT(texts(*rebuilt.getCellByIndex(4)), Contains("已领取"));
    EXPECT_THAT(texts(), Not(Contains("可领取")));

    // Five seconds cover the three left of the race and the one after zero, when the page removes
    // itself.
    advance(5);
    EXPECT_FALSE(shows("等级排名第1")) << "the race has left its tab";
}

TEST_F(RankingRace, ARaceNotStartedShowsNoHoldersAndNoRanking) {
    openRace();
    const int64_t now = gameGlobal().serverTime;
    // The start lies 60 seconds ahead, so the rows blank the holders that the ranking has already
    // given.
    deliver<m_open_server_act_info_toc>(fmt::format("type: 1 start_time: {} end_time: {}", now + 60, now + 600));
    EXPECT_TRUE(shows("未开始"));
    EXPECT_TRUE(shows("活动未开启"));
    EXPECT_FALSE(shows("北风烈"));
    tap("查看排行");
    EXPECT_THAT(toasts(), Contains("活动未开启!"));
    EXPECT_THAT(panels(), Not(Contains("CurRankView")));
}

TEST_F(RankingRace, AfterTheRaceThePlayersUnclaimedPlaceAndTheLowerOnesShowTheEnd) {
    openRace();
    deliverLevelRace(100);
    EXPECT_TRUE(shows("北风烈")) << "the second place";
    // This second reply ends the race on the open page. The player holds the first place without a
    // claim, so that row and the two below it show the end, which makes the three texts expected
    // here.
    deliverLevelRace(-10);
    EXPECT_TRUE(shows("已结束"));
    EXPECT_THAT(texts(), Contains("活动已结束").Times(testing::Ge(3)));
    EXPECT_FALSE(shows("北风烈"));
    tap("查看排行");
    settle();
    EXPECT_THAT(panels(), Contains("CurRankView"));
}

class RankingRaceOfANewRole : public RankingRace {
protected:
    void SetUp() override {
        enterWorld({.veteran = false, .level = 119});
        advance(0.5);
        closePanel(EventType::OPEN_CLOSE_OFFLINE_REWARD_VIEW);
    }

    /// The texts of the level ranking's popup that are among `shown`, in its order.
    Texts rankingRows(const Texts& shown) {
        openRace();
        deliverLevelRace(100);
        tap("查看排行");
        settle();
        EXPECT_THAT(panels(), Contains("CurRankView"));
        Texts rows;
        // Reads the popup's node alone, because the race page can show the same names. Keeping the
        // order on screen lets the caller compare places as well as texts.
        for (const auto& text : texts(*PanelRegistry::find("CurRankView")->getNode()))
            if (std::ranges::find(shown, text) != shown.end()) rows.push_back(text);
        return rows;
    }
};

TEST_F(RankingRaceOfANewRole, TheLevelRankingPlacesTheRoleByItsOwnLevel) {
    const Texts places{"北风烈", "121", myRole().role_name(), "119", "踏雪寻梅", "118"};
    EXPECT_EQ(rankingRows(places), places);
}

/// The race ranked the asking role alone among the rivals: another role of the server never showed in it.
TEST_F(RankingRaceOfANewRole, TheLevelRankingHoldsEveryRoleOfTheServer) {
    // A role that exists on the server without being played by this client; level 120 puts it
    // between the rival at 121 and the player's role at 119.
    devserver::Player& other = domain<devserver::Accounts>().create("other", {"后来者"});
    domain<devserver::Roles>().setLevel(other, 120);
    const Texts places{"北风烈", "121", "后来者", "120", myRole().role_name(), "119", "踏雪寻梅", "118"};
    EXPECT_EQ(rankingRows(places), places);
}

TEST_F(RankingRace, TheRankingPopupNamesRebirthLevelsOnTheRebirthRace) {
    m_open_server_act_rank_info_toc ranking;
    // The message's type 5 has no effect on the popup; tab 7 alone makes the value 2 appear as a
    // rebirth name.
    ranking.set_type(5);
    auto& entry = *ranking.add_list();
    entry.set_name("北风烈");
    entry.add_value(2);
    openPanel<EventType::OPEN_CLOSE_CUR_RANK_VIEW>({.tab = 7, .data = ranking});
    settle();
    EXPECT_TRUE(shows("境界"));
    EXPECT_TRUE(shows(GameUtil::getFlyRaiseName(2)));
    tap("北风烈");
    EXPECT_TRUE(shows("写信"));
    EXPECT_TRUE(shows("加为好友"));
}

}  // namespace

}  // namespace rankingRaceTest
