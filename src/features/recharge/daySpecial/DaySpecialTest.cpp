/*
 * Checks the discount shops on a small substitute table: first the model's prices by themselves,
 * then the panel through taps, delivered answers and the requests that go out. Reading requests()
 * also empties it, so each later check sees what was sent since the last reading.
 */
#include "config/Table.h"
#include "features/recharge/daySpecial/DaySpecialModel.h"
#include "proto/shop.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/ClientTest.h"
#include "support/RoleStates.h"
#include "tables/shop2.h"
#include "ui/lists/TableView.h"

namespace daySpecialTest {

using namespace moxproto;

namespace {

using Model = DaySpecialModel;

/// Shop 6001 sells 1000 at 10 % and 999 at 15 %; shop 6004 seven goods.
constexpr const char* SHOPS =
    "goodsId,typeId,shopId,price,discount\n"
    "1,22700101,6001,1000,10\n"
    "2,22700102,6001,999,15\n"
    "41,22700101,6004,100,100\n42,22700101,6004,100,100\n43,22700101,6004,100,100\n44,22700101,6004,100,100\n"
    "45,22700101,6004,100,100\n46,22700101,6004,100,100\n47,22700101,6004,100,100\n";

class DaySpecial : public ClientTest {
protected:
    static Model& model() { return Model::getInstance(); }
    void SetUp() override {
        ClientTest::SetUp();
        // The table is replaced before the game is entered, so that nothing there starts from the
        // real goods.
        config::substitute(gameconfig::shop2, SHOPS);
        enterGame();
        // Drops what entering the game sent, leaving the tests with their own requests.
        requests();
    }
    void open() {
        openPanel(EventType::OPEN_CLOSE_DAYSPECIAL_VIEW);
        frame();
    }
    void setVip(int level) {
        RoleModel::getInstance().setModel(
            [level](p_role_detail& role) { role.mutable_attr()->set_super_vip_level(level); });
    }
};

TEST_F(DaySpecial, PricesAreRoundedUpAPieceAndDownAGoodsForTheOneKeyPurchase) {
    EXPECT_EQ(Model::discountedPrice(1), 100);
    // 999 at 15 % is 149.85, which becomes 150.
    EXPECT_EQ(Model::discountedPrice(2), 150);
    EXPECT_EQ(Model::discountedPrice(999), 0);
    // Goods 999 has no row and no pieces, so it adds nothing to the price or to the stock of 3 +
    // 1.
    model().updateDaySpecialShopItemList(6001, {{.id = 1, .sale_num = 3}, {.id = 2, .sale_num = 1}, {.id = 999}});
    // floor(100 × 3 × 0.8) + floor(150 × 1 × 0.8)
    EXPECT_EQ(model().oneKeyPrice(6001), 240 + 120);
    EXPECT_EQ(model().getDaySpecialShopItemNum(6001), 4);
    EXPECT_EQ(model().getDaySpecialShopItemNum(6002), std::nullopt);
}

TEST_F(DaySpecial, AListIsAskedForOnceAndItsGoodsBoughtOneAtATimeOrAllAtOnce) {
    open();
    EXPECT_EQ(requests(), Texts{"m_shop_items_tos shop_id: 6001"});
    EXPECT_EQ(find("一键购买") != nullptr, true);
    tap("一键购买");
    EXPECT_FALSE(shows("一键购买所有商品"));  // no price before the list
    // Goods 2 arrives sold out, so the one-key price is that of goods 1 alone: 100 × 3 × 0.8 =
    // 240.
    deliver<m_shop_items_toc>("shop_id: 6001 sale_list: 1 sale_list: 2 amount_list: 3 amount_list: 0");
    EXPECT_TRUE(shows("1000"));
    EXPECT_EQ(textOf("oneKeyPrice"), "240");
    tap("购   买", 2);
    EXPECT_TRUE(requests().empty()) << "a goods sold out is not bought";
    tap("购   买");
    EXPECT_EQ(requests(), Texts{"m_shop_buy_tos shop_id: 6001 buy_itemid: 1 buy_num: 1"});
    tap("一键购买");
    EXPECT_TRUE(shows("确定消耗240钻石一键购买所有商品？"));
    tap("confirm");
    EXPECT_EQ(requests(), Texts{"m_shop_auto_buy_tos shop_id: 6001"});
}

TEST_F(DaySpecial, ATierAboveTheVipLevelRefusesAndAnotherShopsListLeavesTheScreen) {
    // Level 3 is enough for the third tier and too low for the fourth, which needs 5.
    setVip(3);
    open();
    deliver<m_shop_items_toc>("shop_id: 6001 sale_list: 1 amount_list: 3");
    // Clears the request made by opening, so that the check after the tap covers the refused tier
    // alone.
    requests();
    tap("tier4");
    EXPECT_THAT(toasts(), testing::Contains("VIP等级不足，无法查看"));
    EXPECT_TRUE(requests().empty());
    // This list belongs to a tier that is not on screen: it is stored, and the price shown stays
    // 240.
    deliver<m_shop_items_toc>("shop_id: 6003 sale_list: 2 amount_list: 5");
    EXPECT_EQ(textOf("oneKeyPrice"), "240");
    tap("tier3");
    EXPECT_TRUE(requests().empty()) << "the stored list serves";
    // Five pieces at 150 make 750, of which eight tenths are 600.
    EXPECT_EQ(textOf("oneKeyPrice"), "600");
}

TEST_F(DaySpecial, SevenGoodsMakeFourRowsTheLastWithOne) {
    setVip(5);
    open();
    tap("tier4");
    deliver<m_shop_items_toc>(
        "shop_id: 6004 sale_list: [41, 42, 43, 44, 45, 46, 47] amount_list: [1, 1, 1, 1, 1, 1, 1]");
    auto* table = dynamic_cast<TableView*>(find("goods"));
    ASSERT_NE(table, nullptr);
    // The count is of goods and not of rows; with two in a row, seven fill three rows and start a
    // fourth.
    EXPECT_EQ(table->getItemCount(), 7);
    // Scrolled to the end first, so that the last cell is in view when it is looked up. Indexes
    // start at 1, so 7 is the last and 8 has no cell.
    table->scrollToIndex(7);
    frame();
    EXPECT_NE(table->getCellByIndex(7), nullptr);
    EXPECT_EQ(table->getCellByIndex(8), nullptr);
}

}  // namespace

}  // namespace daySpecialTest
