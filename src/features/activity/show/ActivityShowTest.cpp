/*
 * Tests the showcase from the player's side, delivering server messages, tapping buttons and
 * checking the panel, its texts and the requests sent. One test follows the daily pop-up through
 * its forced tabs, the other buys from the shop with small tables of its own.
 */
#include "config/Table.h"
#include "proto/main_ui.pb.h"
#include "proto/shop.pb.h"
#include "support/ClientTest.h"
#include "tables/activityShow.h"
#include "tables/shop2.h"
#include "ui/controls/UIButton.h"
#include "ui/windows/PanelOpener.h"

namespace activityShowTest {

using namespace moxproto;

namespace {

using testing::Contains;

class ActivityShow : public ClientTest {
protected:
    static bool isOpen() { return PanelRegistry::find("ActivityShowView")->isOpen(); }
    void enterWithIcon(bool on) {
        // The showcase's switch is 51.
        deliver<m_icon_list_toc>(on ? "icon_list: 51" : "");
        enterGame();
        // Just past the controller's delay of 3 seconds, so a pop-up that is due has opened.
        advance(3.1);
    }
};

TEST_F(ActivityShow, ItPopsUpOnceADayWhileItsIconIsOnAndLeadsThroughTheForcedTabs) {
    enterWithIcon(false);
    EXPECT_FALSE(isOpen()) << "and the day is not used up";

    enterWithIcon(true);
    ASSERT_TRUE(isOpen());
    // Visiting one forced tab by hand takes it off the list, which leaves three for the close
    // button to lead through.
    tap("tab3");
    for (int press = 1; press <= 3; ++press) {
        tap("closeBtn");
        EXPECT_TRUE(isOpen()) << "press " << press << " moves to a forced tab not yet seen";
    }
    tap("closeBtn");
    EXPECT_FALSE(isOpen()) << "four presses, as one forced tab was visited by hand";

    enterWithIcon(true);
    EXPECT_FALSE(isOpen()) << "once a day";

    openPanel(EventType::OPEN_CLOSE_ACTIVITYSHOW_VIEW);
    tap("closeBtn");
    EXPECT_FALSE(isOpen()) << "opened by hand it closes at once";
}

TEST_F(ActivityShow, TheShopSellsAtItsDiscountUntilSoldOut) {
    // A single tab with force_open 0, so the shop is the page shown and closing is not held up.
    config::substitute(gameconfig::activityShow,
                       "uuid,agent_name,type,tab_name,force_open,bg_name,title\n"
                       "1,default,1,限时商店,0,wanfa,新版本\n");
    config::substitute(gameconfig::shop2,
                       "goodsId,typeId,shopId,isBind,price,discount,tabOrder\n"
                       "501,604004,1011,true,299,80,2\n502,604004,1011,false,100,100,1\n");
    openPanel(EventType::OPEN_CLOSE_ACTIVITYSHOW_VIEW);
    frame();
    EXPECT_THAT(requests(), Contains("m_shop_items_tos shop_id: 1011"));
    deliver<m_shop_items_toc>("shop_id: 1011 sale_list: [501, 502] amount_list: [1, 0]");
    // Good 501 costs 299 at a discount of 80: 299 * 80 / 100 = 239.2. Good 502 has an amount of 0
    // and so shows as sold out.
    EXPECT_TRUE(shows("239.2"));
    EXPECT_TRUE(shows("已购买"));
    tap("购 买");
    tap("确 定");
    EXPECT_THAT(requests(), Contains("m_shop_buy_tos shop_id: 1011 buy_itemid: 501 buy_num: 1"));
}

}  // namespace

}  // namespace activityShowTest
