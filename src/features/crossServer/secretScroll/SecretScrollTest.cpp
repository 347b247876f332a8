/*
 * Exercises the scroll, the dig, the boxes and the side panel from the player's side, by tapping
 * labels and reading texts, toasts and requests. The two world fixtures run against the local
 * server, so a tap there travels through request, server state and answer. The tests on the plain
 * cross-server fixture deliver the answers by hand and compare the exact requests instead. Amounts
 * and distances sit at the edges of the rules: 3 or 4 cells, 2399 or 2400 diamonds, 9 or 10
 * ingots.
 */
#include "config/InstanceMaps.h"
#include "config/MapGrid.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "features/crossServer/CrossServerModel.h"
#include "game/battle/BattleModule.h"
#include "game/items/BagModel.h"
#include "game/items/GoodsModel.h"
#include "game/items/GoodsRecord.h"
#include "game/items/ItemEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MyPlayer.h"
#include "game/widgets/money/MoneyLabel.h"
#include "proto/copy.send.h"
#include "proto/cross_scrolls.pb.h"
#include "proto/cross_scrolls.send.h"
#include "proto/item.send.h"
#include "support/CrossServerFixture.h"
#include "support/WorldTest.h"

namespace secretScrollTest {

using namespace moxproto;
using namespace testing;

namespace {

// The id of one scroll made up by the tests, which the dig and the item use carry; the constant
// below is an item type to search the bag for.
constexpr int64_t SCROLL_GOODS = 77;
constexpr int64_t FOUND_SCROLL = 9510001;

/// The scroll's panel needs the role on a real map.
class SecretScrollInWorld : public WorldTest {
protected:
    /// A scroll whose treasure lies `cells` east of where the role stands.
    void openScroll(int64_t spotMap, int cells) {
        // The spot differs from the role's cell in x alone, so `cells` is the whole distance
        // between them.
        const Cell here = ElementsManager::justGetMyPlayer()->gridPosition();
        auto record = std::make_shared<GoodsRecord>();
        record->id = SCROLL_GOODS;
        record->typeid_ = 22700101;
        record->trearure_pos = GoodsRecord::TreasurePos{spotMap, here.x + cells, here.y};
        openPanel<EventType::OPEN_CLOSE_SECRET_SCROLL_VIEW>(GoodsModel::createWithPGoods(record));
    }

    void SetUp() override {
        WorldTest::SetUp();
        // Records each request to open the dig, so that tests can check its id and duration and
        // count how often it was asked for.
        listen<EventType::OPEN_CLOSE_TREASUREPROGRESS_VIEW>(
            this, [this](const OpenCloseRequest& request) { digs_.push_back(request); });
    }

    std::vector<OpenCloseRequest> digs_;
};

/// On the island's field, where the local server hands a role without a scroll the one it finds there.
class SecretScrollOnTheField : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        world().goTo(DEVIL_ISLAND_FIELD_MAP_ID);
        ASSERT_TRUE(advanceUntilOn(DEVIL_ISLAND_FIELD_MAP_ID));
        // The scroll arrives from the server after the map does. spot() and distanceToSpot()
        // dereference scroll() without a check, so no test may start before it is in the bag.
        ASSERT_TRUE(advanceUntil([] { return scroll() != nullptr; }));
        settle();
    }

    static GoodsPtr scroll() { return BagModel::getInstance().findFirst(FOUND_SCROLL); }
    // Valid while the scroll is still held: a successful dig spends it, so tests that go on past
    // the dig copy the spot or the id beforehand.
    static GoodsRecord::TreasurePos spot() {
        return scroll()->record()->trearure_pos.value_or(GoodsRecord::TreasurePos{});
    }
    static int distanceToSpot() {
        return getGridDistance(ElementsManager::justGetMyPlayer()->gridPosition(), {spot().tx, spot().ty});
    }
    // Sets both purses on the server's role; the wait that follows lets the client's copy catch up
    // before a test reads it.
    void setIngots(int64_t silver, int64_t bound) {
        domain<devserver::Roles>().change(player(), [&](auto& role) {
            role.mutable_attr()->set_silver(silver);
            role.mutable_attr()->set_silver_bind(bound);
        });
        settle();
    }
};

/// The local server told the dearer box untaken at every later opening, so that its link came back to the side panel
/// and its panel offered it for sale again, to refuse the purchase only once paid for.
TEST_F(SecretScrollInWorld, ABoughtBoxStaysTakenWhenItIsOpenedAgain) {
    world().goTo(SECRET_TREASURE_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(SECRET_TREASURE_MAP_ID));
    settle();
    // Entering the map fills a set of two boxes, numbered from 1 for a new role, so box 2 is the
    // one with a price.
    tap("秘宝宝箱2");
    settle();
    tap("购买");
    settle();
    EXPECT_FALSE(shows("秘宝宝箱2"));
    closePanel(EventType::OPEN_CLOSE_SECRET_BOX_PANEL_VIEW);

    // As a client that has forgotten it would: the box is opened again.
    send::m_cross_scrolls_open_box_tos(2);
    settle();
    // The answer to the repeated opening overwrites the client's record of the box, so the link
    // stays away only if the server itself kept the taken status.
    EXPECT_FALSE(shows("秘宝宝箱2"));
    EXPECT_TRUE(CrossServerModel::getInstance().isBoxTaken(2));
}

using SecretScroll = CrossServerTest;

TEST_F(SecretScrollInWorld, BesideTheSpotTheRoleDigsAnywhere) {
    // Three cells is the farthest distance that still counts as beside the spot.
    openScroll(gameGlobal().map.mapId, 3);
    tap("挖 宝");
    ASSERT_EQ(digs_.size(), 1u);
    EXPECT_EQ(digs_[0].id, SCROLL_GOODS);
    // The dig's duration in milliseconds.
    EXPECT_EQ(digs_[0].data, 3000);
    EXPECT_THAT(panels(), Not(Contains("SecretScrollView")));
}

TEST_F(SecretScrollInWorld, FartherAwayItWalksOrTransfersOnlyFromTheIslandsField) {
    // One cell beyond the reach of 3, so the walk and the paid transfer take the place of the dig.
    openScroll(gameGlobal().map.mapId, 4);
    EXPECT_FALSE(shows("挖 宝"));
    EXPECT_TRUE(shows("10元宝"));
    // The ingots' icon beside the word, which had been the diamonds'.
    auto* price = dynamic_cast<MoneyLabel*>(find("price"));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->getMoneySpr().getPicture(), "#common/silver.png");
    tap("传 送");
    // The refusal comes before the panel closes and before anything is sent, so the scroll's panel
    // is still there.
    EXPECT_THAT(toasts(), Contains("本地图无法使用秘宝卷轴"));
    EXPECT_THAT(panels(), Contains("SecretScrollView"));
    closePanel(EventType::OPEN_CLOSE_SECRET_SCROLL_VIEW);

    world().goTo(DEVIL_ISLAND_FIELD_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(DEVIL_ISLAND_FIELD_MAP_ID));
    settle();
    // Reading the requests also empties the record, so what is found later was sent after this
    // point.
    requests();
    // The spot is one cell away by its numbers but on another map, and the map is compared before
    // the distance, so the transfer is still offered.
    openScroll(DEVIL_ISLAND_MAP_ID, 1);
    tap("传 送");
    EXPECT_THAT(requests(), Contains(StartsWith("m_cross_scrolls_map_change_tos mapid: 400020")));
    EXPECT_EQ(CrossServerModel::getInstance().treasureLock, SCROLL_GOODS);
    // The dig is asked for together with the transfer request, without waiting for the answer.
    EXPECT_EQ(digs_.size(), 1u);
}

TEST_F(SecretScroll, ABoxShowsItsContentAndPriceAndIsTakenOnce) {
    openPanel(EventType::OPEN_CLOSE_SECRET_BOX_PANEL_VIEW, {.id = 4});
    EXPECT_EQ(requests(), Texts{"m_cross_scrolls_open_box_tos box_id: 4"});
    // The placeholder stands until the answer for this box arrives.
    EXPECT_TRUE(shows("发现了价值 000 钻石的"));
    // An answer for box 5 must leave the panel of box 4 as it was.
    deliver<m_cross_scrolls_box_info_toc>("box_info { box_id: 5 price: 9 }");
    EXPECT_TRUE(shows("发现了价值 000 钻石的"));
    deliver<m_cross_scrolls_box_info_toc>("box_info { box_id: 4 item_num: 2 price: 3000 } discount: 8");
    // 3000 at a discount of 8 tenths: 3000 * 8 / 10 = 2400.
    EXPECT_TRUE(shows("需要花费2400钻石"));
    EXPECT_TRUE(shows("购买"));
    tap("购买");
    EXPECT_EQ(requests(), Texts{"m_cross_scrolls_fetch_tos box_id: 4"});
    deliver<m_cross_scrolls_fetch_toc>("box_id: 4");
    // The answer greys the button but leaves its label, so the word can still be found.
    EXPECT_TRUE(shows("购买"));
    closePanel(EventType::OPEN_CLOSE_SECRET_BOX_PANEL_VIEW);

    // The box is now marked as taken in the model, so the opener's gate refuses it before a panel
    // is made.
    openPanel(EventType::OPEN_CLOSE_SECRET_BOX_PANEL_VIEW, {.id = 4});
    EXPECT_EQ(lastToast(), "该宝箱已领取！");
    EXPECT_THAT(panels(), Not(Contains("SecretBoxPanelView")));
}

TEST_F(SecretScroll, AFreeOrTakenBoxSaysSo) {
    openPanel(EventType::OPEN_CLOSE_SECRET_BOX_PANEL_VIEW, {.id = 1});
    // No discount is given, which makes the price 0 and the box free, although it is worth 500.
    deliver<m_cross_scrolls_box_info_toc>("box_info { box_id: 1 price: 500 }");
    EXPECT_TRUE(shows("领取"));
    EXPECT_FALSE(shows("需要花费"));
    // With a discount of 5 the price would be 250, but status 2 marks the box as taken, which
    // hides the price line and changes the label.
    deliver<m_cross_scrolls_box_info_toc>("box_info { box_id: 1 price: 500 status: 2 } discount: 5");
    EXPECT_TRUE(shows("已领取"));
    EXPECT_FALSE(shows("需要花费"));
}

TEST_F(SecretScroll, TheTreasureMapCountsDownItsStayAndListsItsBoxes) {
    standOn(SECRET_TREASURE_MAP_ID);
    EXPECT_TRUE(shows("已结束"));
    // The event carries the moment of the end, not a duration: 65 seconds from now shows as one
    // minute and five seconds.
    dispatchEvent<EventType::UPDATE_SPARE_TIME>({now() + 65});
    EXPECT_TRUE(shows("00:01:05"));
    // Box 2 has the taken status and gets no link.
    deliver<m_cross_scrolls_map_info_toc>("box_list { box_id: 1 } box_list { box_id: 2 status: 2 }");
    EXPECT_TRUE(shows("秘宝宝箱1"));
    EXPECT_FALSE(shows("秘宝宝箱2"));
    tap("秘宝宝箱1");
    EXPECT_THAT(panels(), Contains("SecretBoxPanelView"));
    // One second past the 65, so the countdown has run out by itself.
    advance(66);
    EXPECT_TRUE(shows("已结束"));
}

/// No scroll had named a spot: the local server gave none, so no scroll could be used anywhere.
TEST_F(SecretScrollOnTheField, AScrollFoundThereNamesASpotOfTheFieldSomeWayOff) {
    ASSERT_TRUE(scroll()->record()->trearure_pos.has_value());
    EXPECT_EQ(spot().map_id, DEVIL_ISLAND_FIELD_MAP_ID);
    // The server picks a spot at least 8 cells from the arrival cell, where the role still stands,
    // so the panel offers the walk and not the dig.
    EXPECT_GT(distanceToSpot(), 3);
    openPanel<EventType::OPEN_CLOSE_SECRET_SCROLL_VIEW>(scroll());
    EXPECT_TRUE(shows(fmt::format("（{},{}）", spot().tx, spot().ty)));
    EXPECT_TRUE(shows("寻 路"));
}

/// The transfer had been answered without moving the role or taking its price, and nothing dug at its end: the dig's
/// panel had no view.
TEST_F(SecretScrollOnTheField, ATransferTakesItsPriceAndTheDigThereOpensTheBoxesOfTheTreasureMap) {
    // The price of 10 comes from the bound ingots first: 20 becomes 10, and the 3 others stay
    // untouched.
    setIngots(3, 20);
    const int64_t scrollId = scroll()->id();
    openPanel<EventType::OPEN_CLOSE_SECRET_SCROLL_VIEW>(scroll());
    tap("传 送");
    EXPECT_THAT(panels(), Contains("TreasureProgressView"));
    EXPECT_TRUE(shows("挖宝中……"));
    // This must be seen before the three-second dig ends, because the dig spends the scroll whose
    // spot is being measured.
    ASSERT_TRUE(advanceUntil([] { return distanceToSpot() <= 3; }, 2));
    EXPECT_EQ(myRole().silver_bind(), 10);
    EXPECT_EQ(myRole().silver(), 3);

    ASSERT_TRUE(advanceUntilOn(SECRET_TREASURE_MAP_ID, 6));
    settle();
    // The dig's end used the scroll up and released the lock that the transfer had set.
    EXPECT_EQ(BagModel::getInstance().getBagGoodsById(scrollId), nullptr);
    EXPECT_EQ(CrossServerModel::getInstance().treasureLock, 0);
    EXPECT_TRUE(shows("秘宝宝箱1"));
    EXPECT_FALSE(shows("已结束"));

    // Counted before the box is taken, since the role may hold some already; the free box adds two
    // of this item.
    const int64_t held = BagModel::getInstance().getAllGoodsBy410(22700101);
    tap("秘宝宝箱1");
    settle();
    EXPECT_TRUE(shows("发现了价值 500 钻石的"));
    tap("领取");
    settle();
    EXPECT_FALSE(shows("秘宝宝箱1"));
    EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(22700101), held + 2);
}

TEST_F(SecretScrollOnTheField, WithoutTheIngotsTheTransferIsRefusedAndTheRoleStays) {
    // 4 + 5 = 9 ingots, one short of the price.
    setIngots(4, 5);
    const Cell here = ElementsManager::justGetMyPlayer()->gridPosition();
    openPanel<EventType::OPEN_CLOSE_SECRET_SCROLL_VIEW>(scroll());
    requests();
    tap("传 送");
    EXPECT_THAT(toasts(), Contains("元宝不足"));
    EXPECT_THAT(requests(), Not(Contains(StartsWith("m_cross_scrolls_map_change_tos"))));
    EXPECT_THAT(panels(), Contains("SecretScrollView"));

    // The local server refuses so too, if asked all the same.
    send::m_cross_scrolls_map_change_tos(spot().map_id, spot().tx, spot().ty);
    // The request above went out without the panel's own check, so this second refusal is the
    // server's.
    settle();
    EXPECT_THAT(toasts(), Contains("元宝不足"));
    EXPECT_EQ(ElementsManager::justGetMyPlayer()->gridPosition(), here);
    EXPECT_EQ(myRole().allSilver(), 9);
}

TEST_F(SecretScrollOnTheField, TheLocalServerDigsOnlyBesideTheSpotAndTheStayOnTheTreasureMapEnds) {
    const int64_t scrollId = scroll()->id();
    // The role still stands where it arrived, at least 8 cells from the spot, and the server
    // measures that distance itself; a refused use must leave the scroll in the bag.
    send::m_item_use_tos(scrollId, 1, {}, {});
    settle();
    EXPECT_THAT(toasts(), Contains("请到宝藏地点挖宝"));
    EXPECT_NE(BagModel::getInstance().getBagGoodsById(scrollId), nullptr);

    // Kept by value, because the dig below removes the scroll that spot() reads.
    const auto target = spot();
    // Two cells off is within the reach of 3, so the same request now succeeds.
    domain<devserver::Maps>().place(player(), {target.tx, target.ty + 2});
    settle();
    send::m_item_use_tos(scrollId, 1, {}, {});
    ASSERT_TRUE(advanceUntilOn(SECRET_TREASURE_MAP_ID, 3));
    settle();
    // The stay is 600 seconds, some of which pass during arrival; the shorter text matches
    // everything from 9:50 to 9:59.
    EXPECT_TRUE(shows("00:10:00") || shows("00:09:5"));
    // Passes the end of the stay, upon which the server's tick moves the role back to the spot.
    skip(10 * 60);
    ASSERT_TRUE(advanceUntilOn(DEVIL_ISLAND_FIELD_MAP_ID, 5));
    settle();
    EXPECT_LE(getGridDistance(ElementsManager::justGetMyPlayer()->gridPosition(), {target.tx, target.ty}), 3);
}

/// The treasure map's rows had been a holiday hunt's: the dig arrived on a map of another name, among two monsters
/// that attacked, with auto-fight on, counted as one of the day's instance entries.
TEST_F(SecretScrollOnTheField, TheDigArrivesOnAQuietTreasureMapOfItsOwn) {
    const auto target = spot();
    domain<devserver::Maps>().place(player(), {target.tx, target.ty});
    settle();
    send::m_item_use_tos(scroll()->id(), 1, {}, {});
    ASSERT_TRUE(advanceUntilOn(SECRET_TREASURE_MAP_ID, 3));
    skip(5);
    settle();
    EXPECT_TRUE(shows("秘宝之地"));
    EXPECT_FALSE(shows("狩猎年兽"));
    int monsters = 0;
    // The cache can hold null entries, so its size would not do as a count of monsters.
    for (const auto& entry : ElementsManager::getAllMonsterCache()) monsters += entry.second != nullptr;
    EXPECT_EQ(monsters, 0);
    EXPECT_FALSE(BattleModule::isAutoFight());
    EXPECT_TRUE(shows("秘宝宝箱1"));
}

/// The treasure map's way out had led to the main city, off the island, where the end of the stay leads to the spot.
TEST_F(SecretScrollOnTheField, LeavingTheTreasureMapByItsWayOutComesBackToTheSpot) {
    // Must be read before the dig, which puts the spot in place of this way out until the role has
    // left the treasure map.
    const int64_t wayOutBefore = devserver::Maps::returnPlace(player()).map_id();
    const auto target = spot();
    domain<devserver::Maps>().place(player(), {target.tx, target.ty});
    settle();
    send::m_item_use_tos(scroll()->id(), 1, {}, {});
    ASSERT_TRUE(advanceUntilOn(SECRET_TREASURE_MAP_ID, 3));
    settle();

    send::m_copy_quit_tos();
    ASSERT_TRUE(advanceUntilOn(DEVIL_ISLAND_FIELD_MAP_ID, 3));
    settle();
    EXPECT_LE(getGridDistance(ElementsManager::justGetMyPlayer()->gridPosition(), {target.tx, target.ty}), 3);
    // The arrival back on the field restored the way out that had been kept.
    EXPECT_EQ(devserver::Maps::returnPlace(player()).map_id(), wayOutBefore);
}

TEST_F(SecretScrollInWorld, TheDearerBoxTakesItsPriceInDiamondsBoundOnesFirstOrSaysThatTheyLack) {
    world().goTo(SECRET_TREASURE_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(SECRET_TREASURE_MAP_ID));
    settle();
    const auto setDiamonds = [this](int64_t gold, int64_t bound) {
        domain<devserver::Roles>().change(player(), [&](auto& role) {
            role.mutable_attr()->set_gold(gold);
            role.mutable_attr()->set_gold_bind(bound);
        });
        settle();
    };
    const auto buy = [] {
        tap("购买");
        settle();
    };
    // 1000 + 1399 = 2399 diamonds, one short of the 2400 that the box costs.
    setDiamonds(1000, 1399);
    tap("秘宝宝箱2");
    settle();
    ASSERT_TRUE(shows("需要花费2400钻石"));
    buy();
    EXPECT_THAT(toasts(), Contains("钻石不足"));
    EXPECT_TRUE(shows("秘宝宝箱2"));
    // The refusal took nothing.
    EXPECT_EQ(myRole().allGold(), 2399);

    // Now 2000 bound diamonds go first and 400 of the others follow, which leaves 0 and 600. The
    // box's panel is still open, so the same button is tapped again.
    setDiamonds(1000, 2000);
    buy();
    EXPECT_FALSE(shows("秘宝宝箱2"));
    EXPECT_EQ(myRole().gold_bind(), 0);
    EXPECT_EQ(myRole().gold(), 600);
}

TEST_F(SecretScroll, ADebugBuildNamesThePanelSomewhereAlongItsMiddle) {
    auto record = std::make_shared<GoodsRecord>();
    record->trearure_pos = GoodsRecord::TreasurePos{DEVIL_ISLAND_FIELD_MAP_ID, 60, 40};
    openPanel<EventType::OPEN_CLOSE_SECRET_SCROLL_VIEW>(GoodsModel::createWithPGoods(record));
    EXPECT_FALSE(shows("SecretScrollView"));
    closePanel(EventType::OPEN_CLOSE_SECRET_SCROLL_VIEW);

    // The flag is read while the panel is built, so the panel has to be opened anew.
    gameGlobal().isDebug = true;
    openPanel<EventType::OPEN_CLOSE_SECRET_SCROLL_VIEW>(GoodsModel::createWithPGoods(record));
    Node* name = find("SecretScrollView");
    ASSERT_NE(name, nullptr);
    const float width = name->getParent()->getWidth();
    // The label is put at a random 30 to 70 hundredths of the panel's width, so the test checks
    // the range and not one position.
    EXPECT_GE(name->getPositionX(), width * 0.3f);
    EXPECT_LE(name->getPositionX(), width * 0.7f);
}

TEST_F(SecretScroll, TheDigFillsItsBarAndThenUsesTheScrollTravelledTo) {
    // Stands for a scroll travelled to earlier; the dig of that same scroll has to release it.
    CrossServerModel::getInstance().treasureLock = SCROLL_GOODS;
    openPanel(EventType::OPEN_CLOSE_TREASUREPROGRESS_VIEW, {.id = SCROLL_GOODS, .data = 3000});
    EXPECT_TRUE(shows("挖宝中……"));
    // Two of the three seconds have passed: nothing may be sent yet. Another 1.5 seconds go past
    // the end.
    advance(2);
    EXPECT_TRUE(requests().empty());
    EXPECT_THAT(panels(), Contains("TreasureProgressView"));
    advance(1.5);
    EXPECT_EQ(requests(), Texts{"m_item_use_tos itemid: 77 usenum: 1"});
    EXPECT_THAT(panels(), Not(Contains("TreasureProgressView")));
    EXPECT_EQ(CrossServerModel::getInstance().treasureLock, 0);
}

}  // namespace

}  // namespace secretScrollTest
