/*
 * Tests the cross-server consumption event from the client's side: messages are delivered as text,
 * and the checks read the model's red dot, the texts and nodes on screen and the requests sent.
 * The cases cover the red dot, then the panel's three tabs of rewards, ranking and hall of fame,
 * and the layout of their parts. Times are set relative to the client's server clock, so the
 * countdowns come out the same on each run.
 */
#include <fmt/format.h>

#include "engine/Node.h"
#include "features/crossServer/CrossHubTabs.h"
#include "features/recharge/crossConsume/CrossConsumeModel.h"
#include "game/role/RoleModel.h"
#include "proto/cross_mingrentang.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/EnteredClientTest.h"

namespace crossConsumeTest {

using namespace moxproto;

namespace {

using Model = CrossConsumeModel;

class CrossConsume : public EnteredClientTest {
protected:
    static Model& model() { return Model::getInstance(); }
    // The panel opens on tab 1. For another tab, the requests sent by the opening are taken out
    // first, so that the caller's check sees only what the tab itself asked for.
    void open(int tab = 1) {
        openPanel(EventType::OPEN_CLOSE_CROSSCONSUME_VIEW);
        frame();
        if (tab == 1) return;
        requests();
        tap(fmt::format("tab{}", tab));
        frame();
    }
    // With 59 the countdown has 59 seconds left; with 0 the event has already ended.
    static std::string endingIn(int64_t seconds) {
        return fmt::format("end_time: {}", gameGlobal().serverTime + seconds);
    }
};

TEST_F(CrossConsume, TheRedDotFollowsClaimableRowsAndKeepsFlagsOfRowsThatGo) {
    int fired = 0;
    model().cross_mingrentang.connect(*this, [&fired] { ++fired; });
    // States 0 and 2 are both not claimable, and a first message without a claimable row is no
    // change, so the signal stays silent.
    deliver<m_cross_mingrentang_consume_info_toc>("list { id: 1 state: 0 } list { id: 2 state: 2 }");
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(model().isNotice());
    deliver<m_cross_mingrentang_consume_info_toc>("list { id: 1 state: 1 } list { id: 2 state: 2 }");
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(model().isNotice());
    // Row 1 leaves the list: its flag stays.
    deliver<m_cross_mingrentang_consume_info_toc>("list { id: 2 state: 2 }");
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(model().isNotice());
    // Row 1 returns as claimed. Its kept flag was still true, so this is a change and the signal
    // fires a second time.
    deliver<m_cross_mingrentang_consume_info_toc>("list { id: 1 state: 2 }");
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(model().isNotice());
}

TEST_F(CrossConsume, RewardRowsClaimAndTheCountDownEnds) {
    open();
    EXPECT_EQ(requests(), Texts{"m_cross_mingrentang_consume_info_tos"});
    deliver<m_cross_mingrentang_consume_info_toc>(
        endingIn(59) + " desc: '多消费多得' list { id: 1 state: 2 consume_limit: 300 total_consume: 800 } " +
        "list { id: 2 state: 1 consume_limit: 500 total_consume: 800 items { key: 22700101 val: 1 } }");
    frame();
    EXPECT_TRUE(shows("00天00小时00分钟59秒"));
    // The progress is not capped at the row's limit: 800 spent against 500 shows as 800/500.
    EXPECT_TRUE(shows("活动期间，累计消费500钻石可获得（800/500）"));
    EXPECT_TRUE(shows("多消费多得"));
    tap("领取奖励");
    EXPECT_EQ(requests(), Texts{"m_cross_mingrentang_consume_fetch_tos id: 2"});
    // 60 seconds go past the 59 that were left.
    advance(60);
    EXPECT_TRUE(shows("已结束"));
    // A new message starts the count again.
    deliver<m_cross_mingrentang_consume_info_toc>(endingIn(3600));
    frame();
    EXPECT_TRUE(shows("00天01小时00分钟00秒"));
    EXPECT_TRUE(shows("活动期间，累计消费300钻石"));
}

TEST_F(CrossConsume, TheRankingShowsEmptyPlacesAndThePlayersOwn) {
    // The role's id is set before the panel opens, since the player's own rank is found by
    // comparing ids with it.
    const int64_t me = 42;
    RoleModel::getInstance().setModel([me](auto& role) { role.mutable_base()->set_role_id(me); });
    open(2);
    EXPECT_EQ(requests(), Texts{"m_cross_mingrentang_rank_info_tos"});
    // The rows arrive out of order and rank 2 is absent, yet its place must be shown. Role id 0
    // marks a place nobody holds, which shows the spending needed to enter. The tags in the name
    // must appear as typed and not be taken as markup.
    deliver<m_cross_mingrentang_rank_info_toc>(endingIn(0) + " total_consume: 900 list { rank_index: 3 role_id: 0 " +
                                               "rank_consume_limit: 5000 } list { rank_index: 1 role_id: 7 " +
                                               "server_name: 'S2' role_name: '<b>甲</b>' total_consume: 9000 " +
                                               "items { key: 22700101 val: 3 } }");
    frame();
    EXPECT_TRUE(shows("已结束"));
    EXPECT_TRUE(shows("S2 <b>甲</b>"));
    EXPECT_TRUE(shows("第2名"));
    EXPECT_TRUE(shows("（累计消费5000钻石可上榜）"));
    // Neither row has role id 42, so the player is unranked, while the 900 comes from the
    // message's own total.
    EXPECT_EQ(textOf("mine"), "我的排名：未上榜  当前累计消耗钻石：900");
    deliver<m_cross_mingrentang_rank_info_toc>(
        fmt::format("total_consume: 950 list {{ rank_index: 1 role_id: {} role_name: '我' }}", me));
    frame();
    EXPECT_EQ(textOf("mine"), "我的排名：1  当前累计消耗钻石：950");
}

TEST_F(CrossConsume, TheBandStandsBelowTheTabsAndHoldsTwoLinesOfRulesAboveTheRows) {
    const std::string desc =
        " desc: '活动结束时按累计消费排名发放奖励，上榜需达到该名次的最低消费，排名相同时先达到者在前。'";
    const auto boxOf = [](const char* name) {
        // A missing node is reported by its name and yields an empty box, so the case goes on to
        // its other checks without a null access.
        const Node* node = find(name);
        EXPECT_TRUE(node) << name;
        return node ? node->getWorldBox() : Rect{};
    };
    for (int tab = 1; tab <= 2; ++tab) {
        open(tab);
        if (tab == 1) {
            deliver<m_cross_mingrentang_consume_info_toc>(endingIn(3600) + desc + " list { id: 1 state: 1 }");
        } else {
            deliver<m_cross_mingrentang_rank_info_toc>(endingIn(3600) + desc + " list { rank_index: 1 role_id: 7 }");
        }
        frame();
        const Rect band = boxOf("band");
        for (const char* tabName : {"tab1", "tab2", "tab3"})
            EXPECT_FALSE(band.intersects(boxOf(tabName))) << "tab " << tab << " under " << tabName;
        EXPECT_TRUE(band.contains(boxOf("rules"))) << "tab " << tab;
        EXPECT_FALSE(band.intersects(boxOf("list"))) << "tab " << tab;
        if (tab == 2) {
            // Only the ranking has a line for the player's own place, which must fit between the
            // band and the rows.
            EXPECT_FALSE(band.intersects(boxOf("mine")));
            EXPECT_FALSE(boxOf("mine").intersects(boxOf("list")));
        }
        closePanel(EventType::OPEN_CLOSE_CROSSCONSUME_VIEW);
        frame();
    }
}

TEST_F(CrossConsume, TheHallOfFameListsPeriodsNewestFirstOnAPodium) {
    open(3);
    EXPECT_EQ(requests(), Texts{"m_cross_mingrentang_rank_history_tos"});
    // A start after the end is an empty range, so no list of periods may appear.
    deliver<m_cross_mingrentang_rank_history_toc>("start_cycle: 5 end_cycle: 3");
    frame();
    EXPECT_FALSE(find("periods"));
    // The range 3 to 5 makes three periods, although there are entries for 5 and 4 only; period 3
    // must be listed all the same.
    deliver<m_cross_mingrentang_rank_history_toc>(
        "start_cycle: 3 end_cycle: 5 list { cycle_num: 5 rank_index: 1 category: 1 sex: 1 server_name: 'S3' "
        "role_name: '王' first_num: 2 } list { cycle_num: 4 rank_index: 2 server_name: 'S4' role_name: '李' }");
    frame();
    EXPECT_TRUE(shows("第5期跨服消费-消费排名活动前3名"));
    const Texts shown = texts();
    // Gives a text's position among those shown, so a smaller number means that it comes earlier.
    const auto at = [&shown](const char* text) { return std::ranges::find(shown, text) - shown.begin(); };
    EXPECT_LT(at("第5期"), at("第4期"));
    EXPECT_LT(at("第4期"), at("第3期"));
    EXPECT_TRUE(shows("S3 王"));
    // Period 5 is shown at first and fills one of the podium's three places, which leaves two
    // empty.
    EXPECT_EQ(std::ranges::count(shown, "无人上榜"), 2);
    // The entry's first_num is 2, and the panel shows one more.
    EXPECT_EQ(textOf("wins"), "3");
    // Period 4 has an entry for second place only and no first_num, so "wins" must be gone after
    // the switch.
    tap("第4期");
    frame();
    EXPECT_TRUE(shows("S4 李"));
    EXPECT_FALSE(find("wins"));
}

// The page keeps its size in the cross-server hub too, whose page area is lower than the panel's: the periods stand
// within the inset below the tabs in both.
TEST_F(CrossConsume, TheHallOfFamesPeriodsStandWithinTheInsetInThePanelAndInTheCrossServerHub) {
    for (const bool inTheHub : {false, true}) {
        SCOPED_TRACE(inTheHub ? "in the hub" : "in the panel");
        const EventType event =
            inTheHub ? EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW : EventType::OPEN_CLOSE_CROSSCONSUME_VIEW;
        if (inTheHub) {
            // The hub goes straight to the page by its index, while the panel has to be switched
            // to its third tab.
            openPanel(event, {.index = static_cast<int>(CrossHubTab::CROSS_CONSUME)});
            frame();
        } else {
            open(3);
        }
        deliver<m_cross_mingrentang_rank_history_toc>("start_cycle: 1 end_cycle: 3");
        frame();
        const Node* inset = find("inset");
        Node* periods = find("periods");
        ASSERT_TRUE(inset && periods);
        const Rect within = inset->getWorldBox();
        for (const char* tab : {"tab1", "tab2", "tab3"}) {
            // Searched for under "periods", because the panel's own tabs bear the same names and a
            // search of the whole scene could find those.
            const Node* button = periods->findByName(tab);
            ASSERT_TRUE(button) << tab;
            EXPECT_TRUE(within.contains(button->getWorldBox())) << tab;
        }
        closePanel(event);
        frame();
    }
}

}  // namespace

}  // namespace crossConsumeTest
