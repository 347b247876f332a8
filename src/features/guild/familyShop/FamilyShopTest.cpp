/*
 * Runs the guild shop panel through one purchase, with server replies fed in as text. The fixture
 * opens the panel and delivers the member's record and the goods, and the test then tries both
 * refusals before the sale that goes through.
 */
#include "features/guild/FamilyEvents.h"
#include "proto/fmlshop.pb.h"
#include "support/ClientTest.h"
#include "support/GuildMember.h"
#include "tables/itemVO.h"

namespace familyShopTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

/// The guild shop of a member with 300 contribution, which sells three goods.
class FamilyShop : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        joinTestGuild();
        config::substitute(gameconfig::itemVO, "typeid,name\n41,回春丹\n42,铁甲\n43,灵玉\n");
        openPanel(EventType::OPEN_CLOSE_FAMILY_SHOP_VIEW);
        EXPECT_THAT(requests(), ElementsAre("m_family_self_tos", "m_fmlshop_list_tos"));
        deliver<m_family_self_toc>(
            "succ: true family_info { family_id: 900 members { role_id: 1 title: 5 family_contribution: 300 } }");
        // One good costs exactly the contribution, one costs a single point more, and one is cheap
        // but sold out, so each refusal has one cause.
        deliver<m_fmlshop_list_toc>(
            "items { id: 41 price: 300 num: 1 } items { id: 42 price: 301 num: 2 } "
            "items { id: 43 price: 10 num: 0 }");
        frame();
        requests();
    }
};

TEST_F(FamilyShop, AGoodIsBoughtWithEnoughContributionWhileItLasts) {
    EXPECT_TRUE(shows("贡献度：300"));
    EXPECT_TRUE(shows("剩余：2个"));
    tap("购 买", 2);
    EXPECT_THAT(toasts(), Contains("贡献度不足！"));
    tap("购 买", 3);
    EXPECT_THAT(toasts(), Contains("物品已经没有库存了！"));
    EXPECT_THAT(requests(), IsEmpty());
    tap("购 买", 1);
    EXPECT_TRUE(shows("确定使用300贡献度购买回春丹吗？"));
    tap("confirm");
    EXPECT_THAT(requests(), ElementsAre("m_fmlshop_buy_tos item_id: 41"));
    // A reply with nothing left takes the good off the list, whereas good 43 was listed although
    // it came with num 0.
    deliver<m_fmlshop_buy_toc>("succ: true item_id: 41 item_num: 0");
    frame();
    EXPECT_FALSE(shows("回春丹"));
    EXPECT_TRUE(shows("铁甲"));
}

}  // namespace

}  // namespace familyShopTest
