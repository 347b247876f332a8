#include "devserver/domains/Roles.h"
#include "features/welfare/openServerGift/OpenServerGiftModel.h"
#include "proto/org_activity.pb.h"
#include "proto/org_activity.send.h"
#include "runtime/events/Dispatcher.h"
#include "support/ClearWorldTest.h"
#include "support/RoleStates.h"
#include "tables/quanminfuli.h"

namespace quanMinFuLiTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::Not;

class QuanMinFuLi : public ClearWorldTest {
protected:
    void SetUp() override {
        ClearWorldTest::SetUp();
        openPanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW, {.index = 3});
        settle();
    }

    static int64_t counter() {
        return OpenServerGiftModel::getInstance().getRewardNumByType(OpenServerGiftModel::ALL_PEOPLE_WELFARE);
    }
};

TEST_F(QuanMinFuLi, TheTiersShowInOrderAndAClaimIsToldOnlyBySuccess) {
    EXPECT_TRUE(shows("目前至尊VIP最高等级："));
    EXPECT_EQ(textOf("maxVip"), "9");
    EXPECT_THAT(texts(), testing::IsSupersetOf({"至尊VIP8", "10000钻石", "37/100", "至尊VIP9", "12/50"}));
    EXPECT_EQ(counter(), 2) << "opened and not fetched";

    requests();
    tap("领取福利");
    settle();
    EXPECT_THAT(requests(), Contains("m_org_activity_fetch_tos activity_id: 101"));
    EXPECT_THAT(toasts(), Contains("领取奖励成功！"));
    EXPECT_TRUE(shows("已领取"));
    EXPECT_TRUE(shows("38/100"));
    EXPECT_EQ(counter(), 1);

    // A tier that is not open is still offered: the server decides, and its refusal is not a success.
    tap("领取福利", 2);
    settle();
    EXPECT_THAT(toasts(), Contains("该福利尚未开启"));
    EXPECT_THAT(toasts(), Contains("领取奖励成功！").Times(1));

    // The second tier is open too: it is claimed as the first was, and once.
    const int64_t diamonds = myRole().gold();
    tap("领取福利");
    settle();
    EXPECT_THAT(requests(), Contains("m_org_activity_fetch_tos activity_id: 102"));
    EXPECT_TRUE(shows("13/50"));
    EXPECT_EQ(myRole().gold(), diamonds + 30000);
    EXPECT_EQ(counter(), 0);
    send::m_org_activity_fetch_tos(102);
    settle();
    EXPECT_EQ(myRole().gold(), diamonds + 30000) << "a tier is claimed once";
}

TEST_F(QuanMinFuLi, ALowRoleIsToldTheLevelAndSendsNothing) {
    setRole(100);
    requests();
    tap("领取福利");
    EXPECT_THAT(toasts(), Contains("需要达到300级才能领取！"));
    EXPECT_THAT(requests(), Not(Contains(testing::StartsWith("m_org_activity_fetch_tos"))));
}

// Every tier asks level 300: below it the server opens none to the role, so the hall's dot stays off until it is
// reached, and a claim sent all the same is refused with the level's reason.
TEST_F(QuanMinFuLi, ATierOpensToTheRoleOnlyAtItsLevelAndItsDotFollows) {
    domain<devserver::Roles>().setLevel(player(), 120);
    settle();
    EXPECT_EQ(counter(), 0);
    EXPECT_THAT(texts(), testing::IsSupersetOf({"37/100", "12/50", "0/25"}));
    const int64_t diamonds = myRole().gold();
    send::m_org_activity_fetch_tos(101);
    settle();
    EXPECT_EQ(myRole().gold(), diamonds);
    EXPECT_THAT(toasts(), Not(Contains("领取奖励成功！")));

    domain<devserver::Roles>().setLevel(player(), 300);
    settle();
    EXPECT_EQ(counter(), 2) << "the two tiers that the server has reached";
    tap("领取福利");
    settle();
    EXPECT_EQ(myRole().gold(), diamonds + 10000);
    EXPECT_EQ(counter(), 1);
}

TEST_F(QuanMinFuLi, TheListIsMadeByTheFirstReplyWithRowsAndTheRewardNamesItsFirstAmount) {
    config::substitute(gameconfig::quanminfuli, "activity_id,vipLevel,exp,gold,max,role_lv_required\n7,3,500,20,9,1\n");
    deliver<m_org_activity_info_toc>("max_vip_lv: 2");
    EXPECT_EQ(textOf("maxVip"), "2");
    deliver<m_org_activity_info_toc>("datas { activity_id: 7 fetched_amount: 4 is_fetched: true }");
    EXPECT_TRUE(shows("500经验"));
    EXPECT_FALSE(shows("20钻石"));
    EXPECT_TRUE(shows("4/9"));
    EXPECT_FALSE(shows("领取福利"));
}

}  // namespace

}  // namespace quanMinFuLiTest
