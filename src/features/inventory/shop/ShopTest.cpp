#include <set>

#include "config/Table.h"
#include "engine/Node.h"
#include "game/items/BagModel.h"
#include "game/items/ShopEvents.h"
#include "game/role/RoleModel.h"
#include "proto/shop.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/ClientTest.h"
#include "support/WorldTest.h"
#include "tables/shop2.h"

namespace shopTest {

using namespace moxproto;
using namespace testing;

namespace {

using QuickBuy = ClientTest;

/// A discounted price that is not a whole number of coins: 10 at 15 per cent is 1.5.
constexpr const char* DISCOUNTED_GOODS =
    "goodsId,typeId,shopId,currency,price,discount,goodName\n2001099,20000401,2001,2,10,15,小礼包\n";

void openQuickBuy() {
    config::substitute(gameconfig::shop2, DISCOUNTED_GOODS);
    openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(GoodsBuyOptions::of(gameconfig::shop2().at(2001099)));
}

TEST_F(QuickBuy, APartOfACoinIsChargedWholeOnceForTheLot) {
    openQuickBuy();
    EXPECT_THAT(texts(*find("price")), Contains("2"));
    EXPECT_THAT(texts(*find("total")), Contains("2"));

    tap("plus");
    EXPECT_THAT(texts(*find("total")), Contains("3"));  // 2 × 1.5, not 2 × 2
    tap("plus");
    EXPECT_THAT(texts(*find("total")), Contains("5"));  // 4.5

    tap("购 买");
    EXPECT_EQ(requests(), Texts{"m_shop_buy_tos shop_id: 2001 buy_itemid: 2001099 buy_num: 3"});
    EXPECT_THAT(panels(), IsEmpty());
}

/// The reason above the item, a long name and the dearest lot that the dialog takes: each line stands whole within the
/// dialog's inner frame, clear of its edge and apart from the others.
TEST_F(QuickBuy, EveryLineOfALongOfferStandsApartWithinTheFrame) {
    config::substitute(gameconfig::shop2,
                       "goodsId,typeId,shopId,currency,price,discount,goodName\n"
                       "2001099,20000401,2001,2,88888888,100,上古神兽的精魄结晶（绑定）\n");
    for (const bool withReason : {false, true}) {
        SCOPED_TRACE(withReason ? "with a reason" : "without");
        auto options = GoodsBuyOptions::of(gameconfig::shop2().at(2001099));
        options.num = 999;
        if (withReason) options.tips = "魂值不足，是否购买999个上古神兽的精魄结晶";
        openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(options);
        frame();
        ASSERT_THAT(texts(*find("total")), Contains("8879999.9112万"));
        // The frame's gold edge is drawn a few pixels inside its box.
        constexpr float EDGE = 4;
        const Rect inset = find("inset")->getWorldBox();
        const Rect clear{inset.x + EDGE, inset.y + EDGE, inset.width - 2 * EDGE, inset.height - 2 * EDGE};
        std::vector<std::pair<const char*, Rect>> lines;
        for (const char* name : {"tips", "name", "price", "count", "total"}) {
            const Node* line = find(name);
            if (!line || !line->isShown()) continue;
            const Rect box = line->getWorldBox();
            EXPECT_TRUE(clear.contains(box)) << name << " reaches onto the inner frame's edge";
            for (const auto& [other, otherBox] : lines)
                EXPECT_FALSE(box.intersects(otherBox)) << name << " on " << other;
            lines.emplace_back(name, box);
        }
        EXPECT_EQ(lines.size(), withReason ? 5u : 4u);
        tap("取 消");
    }
}

/// "最大" picks the most that the money pays for, within the caps; with nothing to pay, the count stays at 1 and
/// the total shows red.
TEST_F(QuickBuy, MostPicksWhatTheMoneyBuys) {
    struct Case {
        const char* goods;
        int64_t gold, limitNum;
        const char* count;
    } cases[] = {
        {"2001099,20000401,2001,2,100,100,小礼包", 700, 0, "7"},
        {"2001099,20000401,2001,2,100,100,小礼包", 799, 0, "7"},
        {"2001099,20000401,2001,2,100,100,小礼包", 700, 3, "3"},
        {"2001099,20000401,2001,2,100,100,小礼包", 0, 0, "1"},
        {"2001099,20000401,2001,2,10,15,小礼包", 10, 0, "6"},  // 6 × 1.5 is 9, 7 × 1.5 rounds up to 11
        {"2001099,20000401,2001,2,1,100,小礼包", 1'000'000, 0, "999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.goods) + " with " + std::to_string(c.gold));
        config::substitute(gameconfig::shop2,
                           std::string("goodsId,typeId,shopId,currency,price,discount,goodName\n") + c.goods + "\n");
        RoleModel::getInstance().setModel([&](p_role_detail& role) {
            role.mutable_attr()->set_gold(c.gold);
            role.mutable_attr()->set_gold_bind(0);
        });
        auto options = GoodsBuyOptions::of(gameconfig::shop2().at(2001099));
        options.limitNum = c.limitNum;
        openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(options);
        tap("最大");
        EXPECT_EQ(textOf("number"), c.count);
        tap("购 买");
        EXPECT_EQ(requests(),
                  Texts{std::string("m_shop_buy_tos shop_id: 2001 buy_itemid: 2001099 buy_num: ") + c.count});
    }
}

/// The quick-buy dialog against the local server, for a role that may pay and for one that may not.
class QuickBuyInWorld : public WorldTest, public WithParamInterface<bool> {
    void SetUp() override {}
};

/// A mount's advancement pill for 2,400 diamonds.
constexpr int64_t PILL_GOODS = 1003001, PILL = 23500111, PILL_PRICE = 2400;

TEST_P(QuickBuyInWorld, APurchaseCostsThePriceShownAndARoleWithoutTheMeansReadsWhy) {
    const bool mayPay = GetParam();
    enterWorld({.veteran = mayPay, .level = 100});
    const int64_t gold = myRole().gold();
    const int64_t pills = BagModel::getInstance().getAllGoodsBy410(PILL);
    openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(GoodsBuyOptions::of(gameconfig::shop2().at(PILL_GOODS)));
    frame();
    EXPECT_THAT(texts(*find("price")), Contains(std::to_string(PILL_PRICE)));

    tap("购 买");
    settle();
    if (mayPay) {
        EXPECT_EQ(myRole().gold(), gold - PILL_PRICE);
        EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(PILL), pills + 1);
    } else {
        EXPECT_THAT(toasts(), Contains(HasSubstr("钻石不足")));
        EXPECT_EQ(myRole().gold(), gold);
        EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(PILL), pills);
    }
}

INSTANTIATE_TEST_SUITE_P(QuickBuyInWorld, QuickBuyInWorld, Values(true, false),
                         [](const auto& param) { return param.param ? "Veteran" : "Penniless"; });

// A purchase names its goods by id alone, so the server and the client must find the same row.
TEST(ShopGoods, EachIdNamesOneRow) {
    std::set<int64_t> seen;
    for (const auto row : gameconfig::shop2()) EXPECT_TRUE(seen.insert(row.goodsId()).second) << row.goodsId();
}

}  // namespace

}  // namespace shopTest
