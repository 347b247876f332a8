/*
 * Checks the red dot, the delayed request, the cards and the purchases of the black market. The
 * Blackmarket tests play the server themselves: info() delivers a made-up reply and requests()
 * shows what the client sent. BlackmarketOnServer buys from the devserver instead and compares the
 * player's gold and bag.
 */
#include <fmt/format.h>

#include "config/ActIconConstant.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "features/events/blackMarket/BlackmarketModel.h"
#include "features/mainScreen/MainUIModel.h"
#include "proto/black_market.pb.h"
#include "proto/main_ui.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "support/WorldTest.h"
#include "ui/controls/UIButton.h"

namespace blackmarketTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// One offer is sold out, 2 of 2 bought, and two are still to be had, 0 of 1 each.
constexpr const char* OFFERS =
    "list { type_id: 22700101 unit: 5 price: 500 original_price: 1000 discount_str: 'zhe5' buy_num: 2 total_num: 2 } "
    "list { type_id: 22700102 unit: 2 price: 800 original_price: 1000 buy_num: 0 total_num: 1 } "
    "list { type_id: 32700001 unit: 1 price: 600 original_price: 1000 buy_num: 0 total_num: 1 }";

class Blackmarket : public ClientTest {
protected:
    static BlackmarketModel& model() { return BlackmarketModel::getInstance(); }
    // The end is counted from the client's server time, so endIn is the number of seconds left
    // when the reply arrives.
    void info(bool canBuy, int64_t endIn = 3600) {
        deliver<m_black_market_info_toc>(
            fmt::format("can_buy: {} start_time: 1715702400 end_time: {} {}", canBuy, now() + endIn, OFFERS));
    }
    static int64_t now() { return gameGlobal().serverTime; }
    void open() {
        openPanel(EventType::OPEN_CLOSE_BLACKMARKET_VIEW);
        frame();
    }
};

TEST_F(Blackmarket, TheDotLightsUntilThePanelIsOpenedWhileItIsLit) {
    // Two offers are unsold here too; the dot stays dark because can_buy is false.
    info(false);
    EXPECT_FALSE(model().isNotice());
    info(true);
    EXPECT_TRUE(model().isNotice());
    info(false);
    EXPECT_TRUE(model().isNotice()) << "kept";
    // Building the panel sets the click status, which counts because the dot is lit; the next
    // reply then puts it out.
    open();
    info(true);
    EXPECT_FALSE(model().isNotice());
    info(true);
    EXPECT_FALSE(model().isNotice()) << "never again in this run";
}

TEST_F(Blackmarket, ABurstOfIconChangesAsksOnceASecondAfterTheLast) {
    // Reading the requests also empties them, so this drops whatever was sent before the test.
    requests();
    for (int i = 0; i < 3; ++i) {
        deliver<m_icon_switch_toc>(fmt::format("icon_id: {} op_type: 1", int64_t{ActIconConstant::BLACKMARKET_ICON}));
        advance(0.3);
    }
    // The last change is 0.3 s old here and 1.4 s old after the next step, past the delay of 1 s.
    // A timer for each change would have sent three requests by then.
    EXPECT_THAT(requests(), IsEmpty());
    advance(1.1);
    EXPECT_THAT(requests(), ElementsAre("m_black_market_info_tos"));
    deliver<m_icon_switch_toc>(fmt::format("icon_id: {} op_type: 2", int64_t{ActIconConstant::BLACKMARKET_ICON}));
    advance(1.5);
    EXPECT_THAT(requests(), IsEmpty()) << "switched off";
}

TEST_F(Blackmarket, OffersShowTwoALineAndSoldOutOnesCannotBeBought) {
    open();
    EXPECT_THAT(requests(), Contains("m_black_market_info_tos"));
    // The panel must be open already, since a reply is drawn only by an existing view. 90061 is
    // 86400 + 3600 + 60 + 1, one of each unit.
    info(true, 90061);
    EXPECT_EQ(textOf("left"), "01天01小时01分钟01秒");
    advance(1);
    EXPECT_EQ(textOf("left"), "01天01小时01分钟00秒");
    EXPECT_TRUE(shows("高级修为丹"));
    EXPECT_FALSE(dynamic_cast<UIButton&>(*find("buy", 1)).isEnabled()) << "sold out";
    tap("购买", 2);  // the first that may be bought after the sold-out one
    EXPECT_TRUE(shows("是否确定花费600钻石购买该道具？"));
    tap("confirm");
    EXPECT_THAT(requests(), ElementsAre("m_black_market_buy_tos type_id: 32700001"));

    // An end equal to the server time leaves 0 seconds, which already counts as ended.
    info(false, 0);
    EXPECT_EQ(textOf("left"), "已结束");
    EXPECT_EQ(find("购买"), nullptr);
    EXPECT_TRUE(shows("获得入场资格后方可购买"));
}

using BlackmarketOnServer = WorldTest;

TEST_F(BlackmarketOnServer, EachPurchaseCostsItsPriceAndAnOfferBoughtUpForTodayShowsSoldOut) {
    constexpr int64_t RED_PACKET = 32700001, PRICE = 600;
    openPanel(EventType::OPEN_CLOSE_BLACKMARKET_VIEW);
    settle();
    // Read once before the loop, so the expected gold is 600 less after the first purchase and
    // 1200 less after the second.
    const int64_t gold = devserver::Roles::of(player()).attr().gold();
    const int64_t packets = devserver::Bag::count(player(), RED_PACKET);
    for (int bought = 1; bought <= 2; ++bought) {
        SCOPED_TRACE(bought);
        tap("购买", 2);
        EXPECT_TRUE(shows("是否确定花费600钻石购买该道具？"));
        tap("confirm");
        settle();
        EXPECT_EQ(devserver::Roles::of(player()).attr().gold(), gold - bought * PRICE);
        EXPECT_EQ(devserver::Bag::count(player(), RED_PACKET), packets + bought);
    }
    EXPECT_FALSE(dynamic_cast<UIButton&>(*find("buy", 3)).isEnabled()) << "two a day: the red packet is sold out now";
}

}  // namespace

}  // namespace blackmarketTest
