#include "devserver/domains/Roles.h"
#include "features/inventory/exchange/ExchangeShopController.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "proto/exchange_npc.send.h"
#include "runtime/events/Dispatcher.h"
#include "support/WorldTest.h"

namespace exchangeInWorldTest {

namespace {

constexpr int64_t KEY = 20000401;

using ExchangeInWorld = WorldTest;

TEST_F(ExchangeInWorld, TheExchangeSpendsAndCountsItsLimits) {
    const int64_t keys = BagModel::getInstance().getAllGoodsBy410(KEY), silver = myRole().silver();
    constexpr int64_t KEY_EXCHANGE = 300104;
    ASSERT_TRUE(advanceUntil([] { return ExchangeShopModel::getInstance().getLimitData(KEY_EXCHANGE); }, 5));
    openPanel(EventType::OPEN_CLOSE_EXCHANGE_VIEW);
    settle();
    EXPECT_TRUE(shows("今日还可兑换5次"));
    tap("兑 换", 4);
    tap("兑 换");
    ASSERT_TRUE(advanceUntil([] { return shows("今日还可兑换4次"); }, 5)) << testing::PrintToString(toasts());
    EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(KEY), keys + 1);
    EXPECT_EQ(myRole().silver(), silver - 8000);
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
    EXPECT_EQ(ExchangeShopModel::getInstance().getScoreByType(ScoreType::ZHANGONG), merit);
}

}  // namespace

}  // namespace exchangeInWorldTest
