#include <functional>

#include "proto/open_server_act.pb.h"
#include "proto/shop.pb.h"
#include "proto/system.pb.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "support/ClientTest.h"
#include "tables/hefu_all.h"
#include "ui/windows/PanelOpener.h"

namespace {

using StruckPrices = ClientTest;

/// A shop's price that no longer holds, struck through.
struct StruckPrice {
    const char* shop;
    std::function<void()> open;
    const char* panel;
    const char* price;  ///< the label struck
    const char* shows;  ///< what it reads
};

// A price that no longer holds is crossed by one red line over its own text, from its left end to its right at its
// middle, and nothing else is drawn across its row: not a faint picture at a fixed place, over the caption or short of
// the figures.
TEST_F(StruckPrices, TheFullPriceOfEachShopIsStruckEndToEndAndNothingElse) {
    deliver<moxproto::m_system_heartbeat_toc>("is_merge: false");
    gameGlobal().openedTime = gameGlobal().serverTime - SECONDS_PER_DAY;  // the second day
    enterGame();
    deliver<moxproto::m_open_server_act_version_toc>("version: 1");
    const StruckPrice prices[] = {
        {"the open server's sale",
         [this] {
             deliver<moxproto::m_open_server_act_info_toc>("type: 38 list { id: 7 progress: 0 max_progress: 1 }");
             openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.type = 38});
         },
         "OpenServerActView", "oldPrice", nullptr},
        {"the daily specials",
         [this] {
             openPanel(EventType::OPEN_CLOSE_DAYSPECIAL_VIEW);
             deliver<moxproto::m_shop_items_toc>("shop_id: 6001 sale_list: 1 amount_list: 3");
         },
         "DaySpecialView", "listPrice", nullptr},
        {"the divine equipment", [] { openPanel(EventType::OPEN_CLOSE_GOD_EQUIPS_VIEW); }, "GodEquipsView", "oldPrice",
         "原价：0钻石"},
        {"the merged server's sale",
         [] {
             gameGlobal().isMerge = true;
             config::substitute(gameconfig::hefu_all, "numberid,start_end_date,type,actId,rule\n1,1|4,7,限时抢购,\n");
             openPanel(EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW, {.type = 7});
         },
         "HeFuHuoDongView", "full", "1000钻石"},
    };
    for (const StruckPrice& test : prices) {
        SCOPED_TRACE(test.shop);
        test.open();
        frame();
        ASSERT_TRUE(PanelRegistry::find(test.panel)->isOpen());
        Node* price = find(test.price);
        ASSERT_TRUE(price);
        if (test.shows) EXPECT_EQ(textOf(test.price), test.shows);
        std::vector<Node*> lines;
        for (Node* child : price->getChildren())
            if (child->getName() == "strikeThrough") lines.push_back(child);
        ASSERT_EQ(lines.size(), 1u);
        const Rect text = price->getWorldBox(), line = lines.front()->getWorldBox();
        EXPECT_GT(text.width, 0);
        EXPECT_NEAR(line.x, text.x, 0.5f);
        EXPECT_NEAR(line.right(), text.right(), 0.5f);
        EXPECT_NEAR(line.center().y, text.center().y, 1);
        EXPECT_FALSE(find("strike")) << "no line of the layout's own beside it";
        PanelRegistry::find(test.panel)->close();
        frame();
    }
}

}  // namespace
