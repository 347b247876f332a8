/*
 * Checks the god-stone exchange from the model's search up to the requests that the panel sends.
 * The fixture sets up a role whose first four series each stand differently, so the three tests
 * can cover a better stone in the bag, an empty series, a finished one and an ordinary step.
 */
#include "features/forge/godStone/GodStoneModel.h"
#include "game/role/RoleModel.h"
#include "proto/equip.pb.h"
#include "proto/role.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/BagFixture.h"
#include "support/ListTaps.h"

namespace godStoneExchangeTest {

using namespace moxproto;

namespace {

/// Red stone 4 worn and 6 in the bag, blue stones none, yellow at the top, with 200 of each elite.
class GodStoneExchange : public WithListTaps<BagFixture> {
protected:
    void SetUp() override {
        WithListTaps::SetUp();
        enterGame();
        RoleModel::getInstance().setModel([](p_role_detail& detail) {
            detail.mutable_attr()->set_red_elite(5000);
            detail.mutable_attr()->set_blue_elite(200);
            detail.mutable_attr()->set_yellow_elite(200);
            detail.mutable_attr()->set_agate_elite(600);
        });
        // Puts the worn stone in the wear position that the red series looks up.
        deliver<m_equip_list_toc>("equips { id: 50 typeid: 810004 num: 1 loadposition: 1801 }");
        hold(1, 810006);
        hold(2, 830009);
        hold(3, 840002);
    }
};

TEST_F(GodStoneExchange, EachSeriesOffersItsNextStone) {
    const auto entries = GodStoneModel::getInstance().getStoneMax();
    ASSERT_EQ(entries.size(), 9u);
    // The 6 in the bag beats the worn 4, so 7 comes next and the entry does not count as worn.
    EXPECT_EQ(entries[0].goodsModel->typeId(), 810007);
    EXPECT_FALSE(entries[0].isEquiped);
    EXPECT_EQ(entries[1].goodsModel->typeId(), 820001);
    // A finished series keeps showing its ninth stone and, as checked below, costs nothing.
    EXPECT_TRUE(entries[2].isMax);
    EXPECT_EQ(entries[2].goodsModel->typeId(), 830009);
    EXPECT_EQ(GodStoneModel::getCost(820001, false).need, 200);
    EXPECT_EQ(GodStoneModel::getCost(820001, false).currency, "碧海精华");
    EXPECT_EQ(GodStoneModel::getCost(830009, true).need, 0);
}

TEST_F(GodStoneExchange, ExchangesOnlyStonesInTheBagAndAsksBeforeReplacingOne) {
    openPanel(EventType::OPEN_CLOSE_GOODS_EXCHANGE_STONE_VIEW);
    EXPECT_TRUE(shows("宝石已达到最高等级"));
    EXPECT_TRUE(shows("+6级赤焰神石"));
    // Reading the requests also empties them, so this drops whatever was sent up to here and the
    // later checks see just their own taps.
    requests();
    // The red row is refused because of the worn 4, although its better stone lies in the bag.
    tap("兑换", 1);
    EXPECT_EQ(lastToast(), "神石只有在背包，才能兑换");
    EXPECT_TRUE(requests().empty());

    tap("兑换", 2);
    EXPECT_EQ(requests(), Texts{"m_exchange_npc_deal_tos deal_id: 820001 deal_amount: 1"});
    // The yellow row is at the top and hides its button, so the third button belongs to the fourth
    // series. Its stone goes from 2 to 3, hence the question, and nothing is sent until it is
    // confirmed.
    tap("兑换", 3);
    EXPECT_TRUE(requests().empty());
    tap("confirm");
    EXPECT_EQ(requests(), Texts{"m_exchange_npc_deal_tos deal_id: 840003 deal_amount: 1"});
}

TEST_F(GodStoneExchange, APieceOfNoStoneWornInTheStonesPlaceOffersTheSeriesFromItsFirst) {
    hold(1, 840002);
    // The id lies far below the series, so the next level is held at 1. With no red stone left in
    // the bag either, the search runs down to level 1, finds nothing and offers 810001.
    deliver<m_equip_list_toc>("equips { id: 50 typeid: -9000000000000000000 num: 1 loadposition: 1801 }");
    openPanel(EventType::OPEN_CLOSE_GOODS_EXCHANGE_STONE_VIEW);
    EXPECT_TRUE(shows("1级赤焰神石"));
    EXPECT_EQ(GodStoneModel::getInstance().getStoneMax().at(0).goodsModel->typeId(), 810001);
}

}  // namespace

}  // namespace godStoneExchangeTest
