/*
 * Opens the login welfare panel for the item with id 7 and checks the day, the reward and the
 * claim button. The first test lets the local server answer; the others deliver states and
 * refusals by hand to reach cases such as an unknown item or a state without a reward.
 */
#include "proto/login_welfare.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/WorldTest.h"
#include "tables/itemVO.h"
#include "ui/controls/UIButton.h"

namespace loginWelfareTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class LoginWelfare : public WorldTest {
protected:
    void SetUp() override {
        enterWorld();
        // Drops the requests of entering the world, so that the tests see those of the panel and
        // later.
        requests();
        openPanel(EventType::OPEN_CLOSE_LOGINWELFARE_VIEW, {.id = 7});
        settle();
    }

    static UIButton& fetchButton() { return *dynamic_cast<UIButton*>(find("fetch")); }
    std::vector<int64_t> goodsIdsAsked() {
        std::vector<int64_t> ids;
        for (const auto& request : sent<m_login_welfare_info_tos>()) ids.push_back(request.goods_id());
        return ids;
    }
};

TEST_F(LoginWelfare, TheDayIsClaimedOnceAndThenWaitsForTomorrow) {
    EXPECT_TRUE(shows("登录福利"));
    EXPECT_EQ(textOf("day"), "1");
    const std::string name = gameconfig::itemVO().find(21000101)->name();
    EXPECT_EQ(textOf("name"), name + "×10");
    EXPECT_TRUE(shows("连续七天"));
    EXPECT_EQ(fetchButton().getString(), "领取奖励");
    EXPECT_TRUE(fetchButton().isEnabled());

    tap("fetch");
    settle();
    EXPECT_THAT(toasts(), Contains("领取成功！"));
    // The claim leaves the day as it is; only the button changes, through can_fetch in the state
    // that follows.
    EXPECT_EQ(textOf("day"), "1");
    EXPECT_EQ(fetchButton().getString(), "次日可领");
    EXPECT_FALSE(fetchButton().isEnabled());
}

TEST_F(LoginWelfare, ARefusalShowsItsReasonAndLeavesThePanelAsItWas) {
    // No state follows this refusal, so the button keeps what the last state gave it.
    deliver<m_login_welfare_fetch_toc>("succ: false reason: '今日已领取'");
    EXPECT_THAT(toasts(), Contains("今日已领取"));
    EXPECT_TRUE(fetchButton().isEnabled());

    deliver<m_login_welfare_info_toc>("day: 3 type_id: 21000101 num: 10 can_fetch: false");
    EXPECT_EQ(textOf("day"), "3");
    EXPECT_FALSE(fetchButton().isEnabled());
    deliver<m_login_welfare_info_toc>("day: 4 type_id: 999999999 num: 1 can_fetch: true");
    EXPECT_EQ(textOf("name"), "") << "an item that the table does not know has no name";
}

TEST_F(LoginWelfare, ASecondItemKeepsTheFirstPanelAndAStateWithoutARewardClosesIt) {
    // Id 8 asks for nothing: the open panel keeps the goods id it was built with, and the claim
    // below sends 7.
    openPanel(EventType::OPEN_CLOSE_LOGINWELFARE_VIEW, {.id = 8});
    settle();
    EXPECT_THAT(panels(), Contains("LoginWelfareView").Times(1));
    EXPECT_THAT(goodsIdsAsked(), ElementsAre(7));
    requests();
    tap("fetch");
    EXPECT_EQ(sent<m_login_welfare_fetch_tos>().at(0).goods_id(), 7);

    // Closing also sets the model's state back to null, and the next state stops at the
    // controller's check for an open panel.
    deliver<m_login_welfare_info_toc>("type_id: 0");
    EXPECT_THAT(panels(), Not(Contains("LoginWelfareView")));
    deliver<m_login_welfare_info_toc>("day: 2 type_id: 21000101 num: 1");
    EXPECT_THAT(panels(), Not(Contains("LoginWelfareView"))) << "a state for a closed panel is dropped";
}

}  // namespace

}  // namespace loginWelfareTest
