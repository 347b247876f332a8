/*
 * Drives the opening-offer tabs and the suit panel through the client, with the development server
 * behind it. The tests arrange a moment or a role state, open a tab by its number, then look at
 * shown texts, toasts and recorded requests, while the last one reads the table lookups directly.
 * Expected times are computed from the same server clock that the views read, so they do not
 * depend on the second at which a view is built.
 */
#include <fmt/format.h>

#include "devserver/core/Server.h"
#include "devserver/domains/GameMaster.h"
#include "features/welfare/openServerGift/OpenServerGiftModel.h"
#include "features/welfare/openingOffers/OpeningWindow.h"
#include "features/welfare/openingOffers/ShengQiJiangLingView.h"
#include "features/welfare/openingOffers/WangChengView.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MyPlayer.h"
#include "proto/welfare.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "support/ClearWorldTest.h"
#include "support/DeviceZone.h"
#include "support/Sandbox.h"
#include "tables/itemVO.h"
#include "ui/controls/UIButton.h"

namespace openingOffersTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::Not;
using testing::StartsWith;

class OpeningOffers : public ClearWorldTest {
protected:
    static void openTab(int tab) {
        openPanel(EventType::OPEN_CLOSE_7_DAY_LOGIN_VIEW, {.index = tab});
        settle();
    }

    // The flag is written straight into the client's own player, where the first check of a claim
    // reads it.
    static void makeKing(bool king) { ElementsManager::getMyPlayer().mdata.is_king = king; }

    /// Opened at ten in the morning of the server's clock, `daysAgo` server days before today.
    static void openedDaysAgo(int64_t daysAgo) {
        const int64_t now = gameGlobal().serverTime;
        // Adding the offset before taking the remainder gives the seconds since the server's
        // midnight. At the server's noon the remainder is 43200, so `today` lies twelve hours
        // before `now`.
        const int64_t today = now - (now + SERVER_UTC_OFFSET) % SECONDS_PER_DAY;
        // A negative `daysAgo` puts the opening ahead of now: -1 is tomorrow at ten.
        gameGlobal().openedTime = today - daysAgo * SECONDS_PER_DAY + 10 * 3600;
    }
};

TEST_F(OpeningOffers, TheWindowRunsToTheEndOfTheThirdDayAndThePackIsBoughtByClass) {
    openedDaysAgo(2);
    const auto period = OpeningWindow::firstThreeDays();
    // The opening day counts as a whole day although it began at ten: 259200 - 36000 = 223200
    // seconds.
    EXPECT_EQ(period.end - period.start, 3 * SECONDS_PER_DAY - 10 * 3600);
    openTab(2);
    EXPECT_TRUE(shows(OpenServerGiftModel::secondFormatTime(period.end - gameGlobal().serverTime)));
    // Reading the record also empties it, so the check below sees what the tap sent and nothing
    // earlier.
    requests();
    tap("购买");
    EXPECT_THAT(requests(), Contains(fmt::format("m_shop_hook_shop_tos op_type: 1 shop_id: 4001 id: {} num: 1 level: 5",
                                                 ShengQiJiangLingView::packGoods())));

    tap("showcase");
    settle();
    EXPECT_THAT(panels(), Contains("ShengQiTipsView"));
    EXPECT_TRUE(shows("武器攻击加成:5%"));
}

TEST_F(OpeningOffers, TheWindowAndItsDatesAreTheServersDaysWhateverTheDevicesZone) {
    // Opened at the server's 10:00 of 13 May: the window ends at its midnight after the 15th, today at 24:00.
    for (const char* device : {"UTC0", "<-10>10", "<+14>-14"}) {
        // The zones are in POSIX form, whose number counts hours west of UTC: `<-10>10` is ten
        // hours behind and `<+14>-14` fourteen ahead. Dates formatted by the device's clock could
        // fall on another day there.
        SCOPED_TRACE(device);
        const DeviceZone zone(device);
        openedDaysAgo(2);
        openTab(2);
        EXPECT_EQ(textOf("dates"), "2024年05月13日-2024年05月15日");
        EXPECT_TRUE(
            shows(OpenServerGiftModel::secondFormatTime(TEST_START_TIME + 12 * 3600 - gameGlobal().serverTime)));
        closePanel(EventType::OPEN_CLOSE_7_DAY_LOGIN_VIEW);
    }
}

TEST_F(OpeningOffers, AfterTheWindowThePackIsGreyAndTheRankingsStillOpen) {
    // With the opening three days back, the window closed at today's midnight, so now is past its
    // end.
    openedDaysAgo(3);
    openTab(2);
    EXPECT_TRUE(shows("已结束"));
    EXPECT_TRUE(dynamic_cast<UIButton&>(*find("buy")).isGrey());
    closePanel(EventType::OPEN_CLOSE_7_DAY_LOGIN_VIEW);
    openedDaysAgo(-1);
    openTab(4);
    EXPECT_TRUE(shows("未开启"));
    // The rankings are a panel of their own, which nothing here has built.
    tap("前往查看", 3);
    EXPECT_THAT(toasts(), Contains("该功能暂未开放"));
}

TEST_F(OpeningOffers, OnlyTheOwnerOfTheSuitsClassClaimsAPieceOnceADay) {
    openTab(3);
    EXPECT_TRUE(shows("战士战神套装"));
    tap("仙族圣魔套装");
    settle();
    tap("领取");
    EXPECT_THAT(toasts(), Contains("非王城城主不能领取!"));
    // The king check comes before the class check, so the same tap now meets the next refusal: the
    // open suit is class 2 and the player class 1.
    makeKing(true);
    tap("领取");
    EXPECT_THAT(toasts(), Contains("只有仙族才可以领取!"));
    closePanel(EventType::OPEN_CLOSE_TAO_ZHUANG_VIEW);

    tap("战士战神套装");
    settle();
    requests();
    // The second claim button belongs to the piece at position 2, hence the gift looked up with 2
    // below. This tap merely asks; the request goes out on "confirm".
    tap("领取", 2);
    EXPECT_TRUE(shows("注:每天只能领取一件。"));
    tap("confirm");
    settle();
    EXPECT_THAT(requests(), Contains(fmt::format("m_merge_shop_buy_tos gift_id: {} num: 1",
                                                 TaoZhuangView::getGiftIdByIndex(2, false))));
    EXPECT_THAT(toasts(), Contains("领取奖励成功！"));
    requests();
    // The day's claim is used up, so the claim stops before its confirmation and no purchase may
    // be recorded.
    tap("领取");
    EXPECT_THAT(toasts(), Contains("你今天已领取!"));
    EXPECT_THAT(requests(), Not(Contains(StartsWith("m_merge_shop_buy_tos"))));
}

TEST_F(OpeningOffers, TheKingCityCountDownFollowsTheLastUpdateAndEndsTheTab) {
    openTab(3);
    const int64_t now = gameGlobal().serverTime;
    deliver<m_welfare_query_toc>(fmt::format("welfare_type: 3 reward_status: [1] reserve_field2: {}", now + 500));
    // Both replies put a count-down under the same name, and the later must replace the earlier: 3
    // seconds are shown, not 500.
    deliver<m_welfare_query_toc>(fmt::format("welfare_type: 3 reward_status: [1] reserve_field2: {}", now + 3));
    EXPECT_TRUE(shows("0分3秒"));
    // Four seconds run past the three-second end, whose handler removes the view from the tab.
    advance(4);
    EXPECT_FALSE(shows("战士战神套装")) << "the event is over, and its tab is empty";
}

TEST_F(OpeningOffers, TheKingCityEventReadsTheFirstTenDaysFromTheOpeningOnEveryDayOfTheCelebration) {
    const devserver::Calendar& calendar = server().calendar();
    // The end is inclusive: 864000 - 1 = 863999 seconds after the calendar's opening, because the
    // dates text prints the day in which the end falls.
    const int64_t lastSecond = calendar.openedTime() + 10 * SECONDS_PER_DAY - 1;
    // The end is counted from the opening, not from today, so it must stay the same on day 7 as on
    // day 1.
    for (const int day : {1, 3, 7}) {
        ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "day " + std::to_string(day)), "");
        settle();
        closePanel(EventType::OPEN_CLOSE_7_DAY_LOGIN_VIEW);
        openTab(3);
        SCOPED_TRACE(fmt::format("server day {}", day));
        EXPECT_TRUE(shows(OpeningWindow::datesText(gameGlobal().openedTime, lastSecond)));
        EXPECT_TRUE(shows(OpenServerGiftModel::secondFormatTime(lastSecond - gameGlobal().serverTime)));
    }
}

TEST_F(OpeningOffers, ASuitsPiecesAreOfThePlayersColumnAndItsGiftsOfItsBlock) {
    // A class-1 player: rows 1 to 8 are the first block.
    EXPECT_EQ(TaoZhuangView::getGiftIdByIndex(2, false), gameconfig::mergeServerGiftVO_type()[13].at(1).giftId());
    // The merged table has ten rows to a class instead of eight, but for class 1 the row is the
    // same: 2 + 0 * 10 = 2, index 1.
    EXPECT_EQ(TaoZhuangView::getGiftIdByIndex(2, true), gameconfig::mergeServerGiftVO_type()[3].at(1).giftId());
    // The pieces follow the suit's class passed in, not the player's: the suit of class 2 holds
    // items of category 2 although the player is class 1.
    for (int64_t item : OpenServerGiftModel::getWangChengZhengBaoConfig(2, false))
        EXPECT_EQ(gameconfig::itemVO().at(item).category_limit(), 2);
}

}  // namespace

}  // namespace openingOffersTest
