/*
 * Plays exchanges in a test world, through the panel or by sending the request directly, waits for
 * the outcome and compares the client's models and toasts with the values noted before. Each test
 * makes an exchange that succeeds and then one that is refused, and checks that the refused one
 * costs nothing.
 */
#include <fmt/format.h>

#include "config/Table.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "features/inventory/exchange/ExchangeShopController.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "game/items/BagModel.h"
#include "game/items/ItemConstant.h"
#include "game/role/RoleModel.h"
#include "proto/exchange_npc.send.h"
#include "runtime/events/Dispatcher.h"
#include "support/WorldTest.h"
#include "tables/npcExchange.h"

namespace exchangeInWorldTest {

namespace {

constexpr int64_t KEY = 20000401;

using ExchangeInWorld = WorldTest;

TEST_F(ExchangeInWorld, TheExchangeSpendsAndCountsItsLimits) {
    const int64_t keys = BagModel::getInstance().getAllGoodsBy410(KEY), silver = myRole().silver();
    constexpr int64_t KEY_EXCHANGE = 300104;
    // The limits come in reply to a request sent after entering the world; until then getLimitData
    // gives null.
    ASSERT_TRUE(advanceUntil([] { return ExchangeShopModel::getInstance().getLimitData(KEY_EXCHANGE); }, 5));
    openPanel(EventType::OPEN_CLOSE_EXCHANGE_VIEW);
    settle();
    EXPECT_TRUE(shows("今日还可兑换5次"));
    tap("兑 换", 4);
    tap("兑 换");
    ASSERT_TRUE(advanceUntil([] { return shows("今日还可兑换4次"); }, 5)) << testing::PrintToString(toasts());
    EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(KEY), keys + 1);
    EXPECT_EQ(myRole().silver(), silver - 8000);
    // Four exchanges are left, so a request for five is refused as a whole: silver stays at one
    // payment of 8000 instead of four more being bought.
    send::m_exchange_npc_deal_tos(KEY_EXCHANGE, 5);
    ASSERT_TRUE(advanceUntil([] { return !toasts().empty() && toasts().back() == "今日次数已用完"; }, 5));
    EXPECT_EQ(myRole().silver(), silver - 8000);

    domain<devserver::Roles>().addScore(player(), ScoreType::ZHANGONG, 5000);
    closePanel(EventType::OPEN_CLOSE_EXCHANGE_VIEW);
    openPanel(EventType::OPEN_CLOSE_EXCHANGE_VIEW, {.index = 2});
    settle();
    const int64_t merit = ExchangeShopModel::getInstance().getScoreByType(ScoreType::ZHANGONG);
    tap("领 取");
    ASSERT_TRUE(advanceUntil([] { return shows("已领取"); }, 5));
    // Claiming leaves the merit as it was, since the score is a threshold for this reward and not
    // a price.
    EXPECT_EQ(ExchangeShopModel::getInstance().getScoreByType(ScoreType::ZHANGONG), merit);
}

// An exchange whose third cost is strengthening stones spends the role's count of them, which a reward of stones has
// filled; before, it looked for stones among the bag's goods, where none ever lie.
TEST_F(ExchangeInWorld, AnExchangeForStonesSpendsTheRolesCount) {
    constexpr int64_t STONES_EXCHANGE = 900001, PRICE = 5;
    // The third cost reads as code 23, the stones' type and a count of 5; the second, a single 0,
    // is none.
    config::substitute(gameconfig::npcExchange,
                       "exchangeId,name,category,jingjie,level,deduct1,deduct2,deduct3,reward1,bind,moduleId\n" +
                           fmt::format("{},石换钥,0,0,0,3|100,0,23|{}|{},{}|1,false,1_1\n", STONES_EXCHANGE,
                                       ItemId::RECYCLE_STONE, PRICE, KEY));
    domain<devserver::Roles>().change(player(), [](auto& role) { role.mutable_attr()->set_strong(0); });
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), ItemId::RECYCLE_STONE, PRICE + 2, true));
    settle();
    const int64_t keys = BagModel::getInstance().getAllGoodsBy410(KEY);

    // The role starts with 0 + 7 stones. The first request spends 5 and leaves 2; the second needs
    // 5, is refused and leaves the same 2.
    for (const int64_t stonesAfter : {int64_t{2}, int64_t{2}}) {
        send::m_exchange_npc_deal_tos(STONES_EXCHANGE, 1);
        settle();
        EXPECT_EQ(myRole().strong(), stonesAfter);
    }
    EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(KEY), keys + 1);
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), "材料数量不足");
}

}  // namespace

}  // namespace exchangeInWorldTest
