/*
 * Plays the jade stone and the soul bead through their panels against the local server, and checks
 * the level, price and stock rules directly on the models. A panel test opens its view, settles so
 * that replies are drawn, taps, and then compares what is shown with the requests sent and the
 * server's role. The WorldTest figures are those of the server's veteran: jade 3 with 5000
 * essence, bead 2 with 1500 soul value. Later steps in a test build on what earlier ones spent, so
 * their order matters.
 */
#include "features/forge/godStone/GodStoneModel.h"
#include "features/growth/shenqi/ShenQiModel.h"
#include "features/inventory/itemUse/ItemUseController.h"
#include "game/items/BagModel.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "proto/shop.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/RoleFigures.h"
#include "support/WorldTest.h"

namespace godStoneTest {

namespace {

using testing::Contains;

constexpr int64_t NEXT_JADE = 1330004;

using GodStone = WorldTest;

TEST_F(GodStone, TheJadeRisesALevelForItsEssenceAndIngots) {
    openPanel(EventType::OPEN_CLOSE_GOD_STONE_VIEW);
    settle();
    EXPECT_TRUE(shows("3级"));
    EXPECT_TRUE(shows("4级"));
    EXPECT_TRUE(shows("5000/4000"));
    EXPECT_TRUE(GodStoneModel::getInstance().isNotice());
    tap("升级");
    EXPECT_THAT(requests(), Contains("m_equip_upgrade_request_tos item_type: 133 op_type: 1"));
    ASSERT_TRUE(advanceUntil([] {
        const GoodsPtr worn = WornModel::getInstance().getEquipsByLoadPosition(EQUIP_POS_JADE_STONE);
        return worn && worn->typeId() == NEXT_JADE;
    }));
    // The server sends the new piece ahead of the essence record, so the wait above can end while
    // the old essence is still drawn.
    settle();
    EXPECT_FALSE(GodStoneModel::getInstance().pending);
    // 5000 gathered less the 4000 spent leaves 1000, set against the 6000 that level 4 asks for,
    // so the notice goes out too.
    EXPECT_TRUE(shows("1000/6000"));
    EXPECT_FALSE(GodStoneModel::getInstance().isNotice());

    // Short of essence, the server refuses, which is shown, and the button works again.
    tap("升级");
    settle();
    EXPECT_FALSE(GodStoneModel::getInstance().pending);
    EXPECT_FALSE(toasts().empty());
}

using GodStoneBeginner = BeginnerTest;

TEST_F(GodStoneBeginner, TheJadePanelOpensFromLevelTwenty) {
    openPanel(EventType::OPEN_CLOSE_GOD_STONE_VIEW);
    settle();
    EXPECT_THAT(toasts(), Contains("玉石系统20级开启！"));
    EXPECT_THAT(panels(), testing::Not(Contains("GodStonePanel")));
}

using GodStoneRules = ClientTest;

// With nothing worn the present piece borrows the first piece's type, so curId and nextId are
// equal while the levels differ; code that looks for the top has to compare levels, not types.
TEST_F(GodStoneRules, NothingWornIsLevelZeroShowingTheFirstPiece) {
    enterGame();
    const UpgradeLevels levels = GodStoneModel::getInstance().getCurLevelAndNextConfig(EQUIP_POS_JADE_STONE);
    EXPECT_EQ(levels.curLevel, 0);
    EXPECT_EQ(levels.curId, 1330001);
    EXPECT_EQ(levels.nextLevel, 1);
    EXPECT_EQ(levels.nextId, 1330001);
    EXPECT_EQ(GodStoneModel::getInstance().getMaxLevelByType(EQUIP_POS_JADE_STONE), 20);
    EXPECT_FALSE(GodStoneModel::getInstance().isNotice());
}

TEST_F(GodStoneRules, TheDiscountPaysForTheMissingEssenceRoundedUpAndNeverBelowNothing) {
    enterGame();
    const auto& rows = GodStoneModel::getInstance().getMountLevelConfigByKind(EQUIP_POS_JADE_STONE);
    const auto& row = rows.at(1);  // 1200 essence, 2400 diamonds per 100
    // 50 are missing, which counts as one started hundred: 1 × 2400.
    EXPECT_EQ(GodStoneModel::discountPrice(row, 1150), 2400);
    // 101 are missing, one over a hundred, so two are paid: 2 × 2400.
    EXPECT_EQ(GodStoneModel::discountPrice(row, 1099), 4800);
    // The essence is 3800 above the need; the shortfall stops at 0 instead of making the price
    // negative.
    EXPECT_EQ(GodStoneModel::discountPrice(row, 5000), 0);
}

}  // namespace

namespace {

using SoulBead = WorldTest;

TEST_F(SoulBead, TheForgeTabShowsTheBeadsAndOffersSoulValueWhenItFallsShort) {
    openPanel(EventType::OPEN_CLOSE_FORGE_VIEW, {.index = 4});
    settle();
    EXPECT_TRUE(shows("2级魂珠"));
    EXPECT_TRUE(shows("3级魂珠"));
    EXPECT_TRUE(shows("通过每日累充获得"));
    EXPECT_TRUE(shows("1500/2400"));
    tap("升 级");
    settle();
    EXPECT_THAT(panels(), Contains("GoodsBuyView"));
    EXPECT_TRUE(shows("魂值不足，是否购买"));
    // The view compares the soul value itself and turns to the purchase, so the server hears
    // nothing of the press.
    EXPECT_THAT(requests(), testing::Not(Contains(testing::StartsWith("m_equip_upgrade_request_tos"))));
}

// The soul value that the purchase offers comes in pills, which the bag uses; with enough of it the bead rises a
// level for its ingots, and the role has the new bead's attributes.
TEST_F(SoulBead, BoughtSoulValueRaisesTheBeadForItsIngotsAndTheRoleWearsTheNextBeadsFigures) {
    constexpr int64_t PILL = 20000511, PILL_PRICE = 3000, BEAD2 = 2830002, BEAD3 = 2830003;
    // Refers to the server's own record, so each later read sees the purse after the latest step.
    const auto& role = devserver::Roles::of(player());
    openPanel(EventType::OPEN_CLOSE_FORGE_VIEW, {.index = 4});
    settle();
    tap("升 级");
    settle();
    // 900 soul value are missing, 100 a pill: the first count is 9, and so is the price.
    EXPECT_EQ(textOf("number"), "9");
    EXPECT_THAT(texts(*find("total")), Contains("2.7万"));  // 9 × 3000 diamonds
    const int64_t diamonds = role.attr().gold() + role.attr().gold_bind();
    tap("购 买");
    settle();
    EXPECT_EQ(role.attr().gold() + role.attr().gold_bind(), diamonds - 9 * PILL_PRICE);
    ASSERT_EQ(BagModel::getInstance().getAllGoodsBy410(PILL), 9);

    ItemUseController::getInstance().useGoods(BagModel::getInstance().findFirst(PILL), {.wholeStack = true});
    settle();
    EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(PILL), 0);
    // 1500 + 9 × 100 meets the need exactly, which is enough: the view asks for the upgrade as
    // soon as the soul value is not below the need.
    EXPECT_TRUE(shows("2400/2400"));

    // Ingots and figures are both taken before the press, as the upgrade changes them on the
    // server.
    const int64_t ingots = role.attr().silver() + role.attr().silver_bind();
    const RoleFigures before = RoleFigures::ofServer(player());
    tap("升 级");
    settle();
    EXPECT_THAT(requests(), Contains("m_equip_upgrade_request_tos item_type: 283 op_type: 1"));
    EXPECT_TRUE(shows("3级魂珠"));
    EXPECT_TRUE(shows("4级魂珠"));
    const auto& levels = GodStoneModel::getInstance().getMountLevelConfigByKind(EQUIP_POS_SOUL_BEAD);
    EXPECT_TRUE(shows("0/" + std::to_string(levels.at(3).needExp())));
    // The ingots come from the row of the level being left, 2, while the need now shown is that of
    // level 3.
    EXPECT_EQ(role.attr().silver() + role.attr().silver_bind(), ingots - levels.at(2).gold());
    // The new bead takes the old one's place, so the role gains only the difference of the two.
    expectGained(
        player(), before,
        RoleFigures::ofWorn(gameconfig::itemVO().at(BEAD3)) - RoleFigures::ofWorn(gameconfig::itemVO().at(BEAD2)));

    // With no soul value left, the next press offers the pills again and asks nothing of the server.
    tap("升 级");
    settle();
    EXPECT_TRUE(shows("魂值不足，是否购买"));
    // Holds although a request was matched above, so requests() must not return the same request
    // at a second reading.
    EXPECT_THAT(requests(), testing::Not(Contains(testing::StartsWith("m_equip_upgrade_request_tos"))));
}

TEST_F(SoulBead, EachBeadCarriesItsLevel) {
    openPanel(EventType::OPEN_CLOSE_FORGE_VIEW, {.index = 4});
    settle();
    // The present card is placed first and the next one second; -1 stands for an icon that is
    // missing or has no goods.
    const auto levelOf = [](int which) {
        auto* icon = dynamic_cast<GoodsItem*>(find("slot", which));
        return icon && icon->getModel() ? icon->getModel()->p_goods().level : -1;
    };
    EXPECT_EQ(levelOf(1), 2);
    EXPECT_EQ(levelOf(2), 3);
}

TEST_F(SoulBead, TheDiscountGuideFollowsTheListingOfTheDiscountShop) {
    openPanel(EventType::OPEN_CLOSE_FORGE_VIEW, {.index = 4});
    settle();
    EXPECT_THAT(requests(), Contains("m_shop_items_tos shop_id: 8014"));
    // The local server has the packs in stock and the bead falls short of soul value.
    EXPECT_TRUE(shows("购买折扣礼包"));

    // The listing still names both packs, so it is the zero stock alone that takes the guide away.
    deliver<moxproto::m_shop_items_toc>("shop_id: 8014 sale_list: [8014001, 8014002] amount_list: [0, 0]");
    settle();
    EXPECT_FALSE(shows("购买折扣礼包"));
    EXPECT_FALSE(ShenQiModel::getInstance().hasDiscountOnOffer(ShenQiModel::SOUL_BEAD_DISCOUNT_SHOP));

    // Another shop's listing leaves the packs as they were.
    deliver<moxproto::m_shop_items_toc>("shop_id: 8018 sale_list: [8018001] amount_list: [5]");
    settle();
    EXPECT_FALSE(shows("购买折扣礼包"));

    deliver<moxproto::m_shop_items_toc>("shop_id: 8014 sale_list: [8014001, 8014002] amount_list: [0, 1]");
    settle();
    EXPECT_TRUE(shows("购买折扣礼包"));
}

using DiscountShop = ClientTest;

TEST_F(DiscountShop, KeepsTheGoodsPairedWithTheirStock) {
    struct Case {
        std::string listing;
        size_t entries;
        bool onOffer;
    };
    // Entries count the pairs, sold out or not, while onOffer needs one with stock: three goods
    // with one amount give a single pair.
    const Case cases[] = {
        {"shop_id: 8014", 0, false},
        {"shop_id: 8014 sale_list: [1, 2] amount_list: [0, 0]", 2, false},
        {"shop_id: 8014 sale_list: [1, 2] amount_list: [0, 3]", 2, true},
        // Stock without goods, or goods without stock, is no pack.
        {"shop_id: 8014 sale_list: [1, 2, 3] amount_list: [4]", 1, true},
        {"shop_id: 8014 amount_list: [4, 4]", 0, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.listing);
        ShenQiModel model;
        model.setDiscountData(parse<moxproto::m_shop_items_toc>(each.listing));
        EXPECT_EQ(model.getDiscountDataByShopId(8014).size(), each.entries);
        EXPECT_EQ(model.hasDiscountOnOffer(8014), each.onOffer);
        EXPECT_TRUE(model.getDiscountDataByShopId(8018).empty());
    }
}

}  // namespace

}  // namespace godStoneTest
