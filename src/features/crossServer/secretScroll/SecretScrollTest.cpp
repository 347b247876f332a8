#include "config/InstanceMaps.h"
#include "features/crossServer/CrossServerModel.h"
#include "game/items/GoodsModel.h"
#include "game/items/GoodsRecord.h"
#include "game/items/ItemEvents.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MyPlayer.h"
#include "proto/cross_scrolls.pb.h"
#include "proto/cross_scrolls.send.h"
#include "support/CrossServerFixture.h"
#include "support/WorldTest.h"

namespace secretScrollTest {

using namespace moxproto;
using namespace testing;

namespace {

constexpr int64_t SCROLL_GOODS = 77;

/// The scroll's panel needs the role on a real map.
class SecretScrollInWorld : public WorldTest {
protected:
    /// A scroll whose treasure lies `cells` east of where the role stands.
    void openScroll(int64_t spotMap, int cells) {
        const Cell here = ElementsManager::justGetMyPlayer()->gridPosition();
        auto record = std::make_shared<GoodsRecord>();
        record->id = SCROLL_GOODS;
        record->typeid_ = 22700101;
        record->trearure_pos = GoodsRecord::TreasurePos{spotMap, here.x + cells, here.y};
        openPanel<EventType::OPEN_CLOSE_SECRET_SCROLL_VIEW>(GoodsModel::createWithPGoods(record));
    }

    void SetUp() override {
        WorldTest::SetUp();
        listen<EventType::OPEN_CLOSE_TREASUREPROGRESS_VIEW>(
            this, [this](const OpenCloseRequest& request) { digs_.push_back(request); });
    }

    std::vector<OpenCloseRequest> digs_;
};

/// The local server told the dearer box untaken at every later opening, so that its link came back to the side panel
/// and its panel offered it for sale again, to refuse the purchase only once paid for.
TEST_F(SecretScrollInWorld, ABoughtBoxStaysTakenWhenItIsOpenedAgain) {
    world().goTo(SECRET_TREASURE_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(SECRET_TREASURE_MAP_ID));
    settle();
    tap("秘宝宝箱2");
    settle();
    tap("购买");
    settle();
    EXPECT_FALSE(shows("秘宝宝箱2"));
    closePanel(EventType::OPEN_CLOSE_SECRET_BOX_PANEL_VIEW);

    // As a client that has forgotten it would: the box is opened again.
    send::m_cross_scrolls_open_box_tos(2);
    settle();
    EXPECT_FALSE(shows("秘宝宝箱2"));
    EXPECT_TRUE(CrossServerModel::getInstance().isBoxTaken(2));
}

using SecretScroll = CrossServerTest;

TEST_F(SecretScrollInWorld, BesideTheSpotTheRoleDigsAnywhere) {
    openScroll(gameGlobal().map.mapId, 3);
    tap("挖 宝");
    ASSERT_EQ(digs_.size(), 1u);
    EXPECT_EQ(digs_[0].id, SCROLL_GOODS);
    EXPECT_EQ(digs_[0].data, 3000);
    EXPECT_THAT(panels(), Not(Contains("SecretScrollView")));
}

TEST_F(SecretScrollInWorld, FartherAwayItWalksOrTransfersOnlyFromTheIslandsField) {
    openScroll(gameGlobal().map.mapId, 4);
    EXPECT_FALSE(shows("挖 宝"));
    EXPECT_TRUE(shows("10元宝"));
    tap("传 送");
    EXPECT_THAT(toasts(), Contains("本地图无法使用秘宝卷轴"));
    EXPECT_THAT(panels(), Contains("SecretScrollView"));
    closePanel(EventType::OPEN_CLOSE_SECRET_SCROLL_VIEW);

    world().goTo(DEVIL_ISLAND_FIELD_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(DEVIL_ISLAND_FIELD_MAP_ID));
    settle();
    requests();
    openScroll(DEVIL_ISLAND_MAP_ID, 1);
    tap("传 送");
    EXPECT_THAT(requests(), Contains(StartsWith("m_cross_scrolls_map_change_tos mapid: 400020")));
    EXPECT_EQ(CrossServerModel::getInstance().treasureLock, SCROLL_GOODS);
    EXPECT_EQ(digs_.size(), 1u);
}

TEST_F(SecretScroll, ABoxShowsItsContentAndPriceAndIsTakenOnce) {
    openPanel(EventType::OPEN_CLOSE_SECRET_BOX_PANEL_VIEW, {.id = 4});
    EXPECT_EQ(requests(), Texts{"m_cross_scrolls_open_box_tos box_id: 4"});
    EXPECT_TRUE(shows("发现了价值 000 钻石的"));
    deliver<m_cross_scrolls_box_info_toc>("box_info { box_id: 5 price: 9 }");
    EXPECT_TRUE(shows("发现了价值 000 钻石的"));
    deliver<m_cross_scrolls_box_info_toc>("box_info { box_id: 4 item_num: 2 price: 3000 } discount: 8");
    EXPECT_TRUE(shows("需要花费2400钻石"));
    EXPECT_TRUE(shows("购买"));
    tap("购买");
    EXPECT_EQ(requests(), Texts{"m_cross_scrolls_fetch_tos box_id: 4"});
    deliver<m_cross_scrolls_fetch_toc>("box_id: 4");
    EXPECT_TRUE(shows("购买"));
    closePanel(EventType::OPEN_CLOSE_SECRET_BOX_PANEL_VIEW);

    openPanel(EventType::OPEN_CLOSE_SECRET_BOX_PANEL_VIEW, {.id = 4});
    EXPECT_EQ(lastToast(), "该宝箱已领取！");
    EXPECT_THAT(panels(), Not(Contains("SecretBoxPanelView")));
}

TEST_F(SecretScroll, AFreeOrTakenBoxSaysSo) {
    openPanel(EventType::OPEN_CLOSE_SECRET_BOX_PANEL_VIEW, {.id = 1});
    deliver<m_cross_scrolls_box_info_toc>("box_info { box_id: 1 price: 500 }");
    EXPECT_TRUE(shows("领取"));
    EXPECT_FALSE(shows("需要花费"));
    deliver<m_cross_scrolls_box_info_toc>("box_info { box_id: 1 price: 500 status: 2 } discount: 5");
    EXPECT_TRUE(shows("已领取"));
    EXPECT_FALSE(shows("需要花费"));
}

TEST_F(SecretScroll, TheTreasureMapCountsDownItsStayAndListsItsBoxes) {
    standOn(SECRET_TREASURE_MAP_ID);
    EXPECT_TRUE(shows("已结束"));
    dispatchEvent<EventType::UPDATE_SPARE_TIME>({now() + 65});
    EXPECT_TRUE(shows("00:01:05"));
    deliver<m_cross_scrolls_map_info_toc>("box_list { box_id: 1 } box_list { box_id: 2 status: 2 }");
    EXPECT_TRUE(shows("秘宝宝箱1"));
    EXPECT_FALSE(shows("秘宝宝箱2"));
    tap("秘宝宝箱1");
    EXPECT_THAT(panels(), Contains("SecretBoxPanelView"));
    advance(66);
    EXPECT_TRUE(shows("已结束"));
}

}  // namespace

}  // namespace secretScrollTest
