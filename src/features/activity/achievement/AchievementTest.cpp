/*
 * Drives the achievement model and its panel through a test client: server replies are delivered
 * as protobuf text, buttons are tapped by their captions, and the checks read the model, the
 * requests sent and the words on screen. The fixture sets up the role's level, ingots and points,
 * the inputs that decide which tab opens and whether a medal can be bought. The first two tests
 * stay with the model; the others open the panel, and state delivered before the opening decides
 * what it shows first.
 */
#include "base/Text.h"
#include "features/activity/achievement/AchievementModel.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "game/role/RoleModel.h"
#include "proto/achievement.pb.h"
#include "support/ClientTest.h"
#include "ui/tabs/TabBar.h"
#include "ui/windows/PanelOpener.h"

namespace achievementTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class Achievement : public ClientTest {
protected:
    static AchievementModel& model() { return AchievementModel::getInstance(); }

    // Bound ingots are zeroed because the panel adds both kinds together, so `silver` is exactly
    // what the role holds.
    static void setRole(int level, int64_t silver) {
        RoleModel::getInstance().setModel([=](moxproto::p_role_detail& role) {
            role.mutable_attr()->set_level(level);
            role.mutable_attr()->set_silver(silver);
            role.mutable_attr()->set_silver_bind(0);
        });
    }
    static void setPoints(int64_t points) { ExchangeShopModel::getInstance().setScore({ScoreType::CHENGJIU, points}); }

    // Level 120 keeps the panel on the hero tab. The rewards arrive before the opening, so the
    // search that starts at category 1 stops at 2, the first with something to claim.
    void openWithRewardsInCategories2And4() {
        setRole(120, 0);
        deliver<m_achievement_info_toc>(
            "achievements { classify_id: 2 achieve_id: 1 reward_status: 1 } achievements { classify_id: 4 achieve_id: "
            "1 reward_status: 1 }");
        openPanel(EventType::OPEN_CLOSE_ACHIEVEMENT_VIEW);
        frame();
    }

    static std::vector<int64_t> order(int64_t category) {
        std::vector<int64_t> ids;
        for (const auto& entry : model().getAchievementClassifyID(category)) ids.push_back(entry.row.eventID());
        return ids;
    }
};

// Expects claimable entries first, then unmet, then claimed. With 1 claimed and 2 and 4 claimable,
// the order starts 2, 4, 3 and ends with 1.
TEST_F(Achievement, StatesAreAskedASecondAfterEntryAndSortedByState) {
    enterGame();
    requests();
    // Just over the second that the model waits after entry.
    advance(1.1);
    Texts asked = requests();
    std::erase_if(asked, [](const std::string& request) { return !request.starts_with("m_achievement"); });
    EXPECT_THAT(asked, ElementsAre("m_achievement_info_tos", "m_achievement_medal_tos"));

    EXPECT_EQ(model().getHeroTipNum(), 0) << "nothing applied yet";
    int notices = 0;
    model().rewardNotice.connect(*this, [&notices] { ++notices; });
    deliver<m_achievement_update_toc>("classify_id: 9 achieve_id: 1 reward_status: 1");
    EXPECT_EQ(notices, 1) << "an unknown category still tells";
    deliver<m_achievement_info_toc>(
        "achievements { classify_id: 1 achieve_id: 1 reward_status: 2 } achievements { classify_id: 1 achieve_id: 2 "
        "reward_status: 1 } achievements { classify_id: 1 achieve_id: 4 reward_status: 1 } rank: 3");
    const auto sorted = order(1);
    ASSERT_GE(sorted.size(), 4u);
    EXPECT_THAT(std::vector(sorted.begin(), sorted.begin() + 3), ElementsAre(2, 4, 3));
    EXPECT_EQ(sorted.back(), 1);
    EXPECT_EQ(model().getHeroTipNum(), 2);
    EXPECT_EQ(model().getRank(), 3);
}

// Walks the medal count through none, two and ten held.
TEST_F(Achievement, TheNextMedalAndWhetherItCanBeBought) {
    setRole(120, 1'000'000);
    setPoints(2300);
    EXPECT_EQ(model().getMedalNextID(), AchievementModel::FIRST_MEDAL);
    deliver<m_achievement_medal_toc>("");
    EXPECT_EQ(model().getScoreTipNum(), 1) << "points exactly equal to the need";

    int notices = 0;
    model().rewardNotice.connect(*this, [&notices] { ++notices; });
    setPoints(2400);
    model().updateTipNum();
    EXPECT_EQ(notices, 0) << "the count did not change";

    // The deals come in descending order, yet the next medal must still be the third, 1110003.
    deliver<m_achievement_medal_toc>("deal_list: [1110002, 1110001]");
    EXPECT_EQ(model().getMedalNextID(), 1110003);
    EXPECT_EQ(model().getScoreTipNum(), 0);
    EXPECT_EQ(notices, 1);

    std::string all = "deal_list: [";
    // Builds the ids 1110001 to 1110010, the last one closing the bracket.
    for (int n = 1; n <= 10; ++n) all += text::number(1110000 + n) + (n < 10 ? "," : "]");
    setPoints(1'000'000'000);
    deliver<m_achievement_medal_toc>(all);
    // With nothing left to buy, the next id stays on the last medal instead of running on to
    // 1110011.
    EXPECT_EQ(model().getMedalNextID(), 1110010);
    EXPECT_EQ(model().getScoreTipNum(), 0) << "ten held";
}

TEST_F(Achievement, AClaimMovesTheListToTheNextCategoryWithAReward) {
    openWithRewardsInCategories2And4();
    EXPECT_TRUE(shows("成就积分："));
    tap("领取奖励");
    const auto claims = sent<m_achievement_reward_tos>();
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].classify_id(), 2);

    // The reply names category 2, so the search starts there, finds 2 and 3 empty and stops at 4.
    deliver<m_achievement_reward_toc>("classify_id: 2 achieve_id: 1");
    EXPECT_EQ(model().getAchievementRedNumClassifyID(2), 0);
    tap("领取奖励");
    EXPECT_EQ(sent<m_achievement_reward_tos>().at(0).classify_id(), 4) << "the list moved on to category 4";
}

// The tabs count from 1 in label order: the fourth caption must claim from category 4 and the
// second from category 2.
TEST_F(Achievement, ACategorysTabShowsItsOwnList) {
    openWithRewardsInCategories2And4();
    tap("斩妖除魔");
    tap("领取奖励");
    EXPECT_EQ(sent<m_achievement_reward_tos>().at(0).classify_id(), 4);
    tap("累计登陆");
    tap("领取奖励");
    EXPECT_EQ(sent<m_achievement_reward_tos>().at(0).classify_id(), 2);
}

// Covers three answers to the same tap: silence while the list is unknown, a toast at 100 points,
// and the purchase at 5000.
TEST_F(Achievement, AMedalWantsPointsBeforeItIsAsked) {
    setRole(50, 1'000'000);
    setPoints(100);
    openPanel(EventType::OPEN_CLOSE_ACHIEVEMENT_VIEW, {.index = 2});
    frame();
    EXPECT_THAT(requests(), Contains("m_achievement_medal_tos"));
    tap("升  级");
    EXPECT_THAT(toasts(), Not(Contains("成就积分不足"))) << "nothing before the medal list";

    deliver<m_achievement_medal_toc>("");
    tap("升  级");
    EXPECT_THAT(toasts(), Contains("成就积分不足"));
    setPoints(5000);
    deliver<m_achievement_medal_toc>("");
    // Drops the requests made so far, so that the next check sees what the tap sent.
    requests();
    tap("升  级");
    EXPECT_THAT(requests(), Contains("m_exchange_npc_deal_tos deal_id: 1110001 deal_amount: 1"));
}

// Index 1 asks for the hero tab both times. Level 50 is overruled to the medal tab, while level
// 100 is no longer below the limit and keeps the hero tab.
TEST_F(Achievement, WithOnlyAMedalToBuyALowRoleOpensOnTheMedal) {
    setRole(50, 1'000'000);
    setPoints(5000);
    deliver<m_achievement_info_toc>("");
    deliver<m_achievement_medal_toc>("");
    openPanel(EventType::OPEN_CLOSE_ACHIEVEMENT_VIEW, {.index = 1});
    frame();
    EXPECT_TRUE(shows("升级消耗元宝："));
    closePanel(EventType::OPEN_CLOSE_ACHIEVEMENT_VIEW);
    setRole(100, 1'000'000);
    openPanel(EventType::OPEN_CLOSE_ACHIEVEMENT_VIEW, {.index = 1});
    frame();
    EXPECT_FALSE(shows("升级消耗元宝："));
}

TEST_F(Achievement, TheCategoriesStandLevelWithTheListsTop) {
    openWithRewardsInCategories2And4();
    const auto& column = dynamic_cast<TabBar&>(*find("categories"));
    const Rect first = column.getButtonAtIndex(1).getWorldBox(), list = find("list")->getWorldBox();
    EXPECT_NEAR(first.top(), list.top(), 4) << "the category column is not level with the list";
    // The last category button must not reach below the bottom of the list.
    EXPECT_GE(column.getButtonAtIndex(column.getTabCount()).getWorldBox().y, list.y);
}

}  // namespace

}  // namespace achievementTest
