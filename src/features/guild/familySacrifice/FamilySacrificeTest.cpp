#include "config/codes/RoleConstants.h"
#include "devserver/domains/Peers.h"
#include "devserver/domains/Roles.h"
#include "engine/Label.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/family/FamilyModel.h"
#include "features/guild/familySacrifice/FamilySacrificeView.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "support/ClientTest.h"
#include "support/GuildMember.h"
#include "support/WorldTest.h"
#include "tables/family_point.h"
#include "ui/controls/UIButton.h"

namespace familySacrificeTest {

using namespace moxproto;

namespace {

using testing::ElementsAre;

/// A member of guild 900 at the statue, with a total of 100000: the second threshold exactly.
class FamilySacrifice : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        joinTestGuild(1, [](auto& role) { role.mutable_base()->set_role_name("我"); });
        // The state came on entering the world, and comes again as the panel asks.
        const std::string state =
            "total: 100000 logs { id: 2 role_name: '<i>甲</i>' } logs { id: 9 role_name: '乙' } "
            "rewards { id: 1 fetch_num: 3 is_fetched: true } rewards { id: 2 fetch_num: 99 } "
            "rewards { id: 3 fetch_num: 100 } pay_list { key: 1 val: 5 } pay_list { key: 2 val: 1 }";
        deliver<m_family_consume_info_toc>(state);
        openPanel(EventType::OPEN_CLOSE_FAMILY_SACRIFICE_VIEW);
        frame();
        EXPECT_THAT(requests(), ElementsAre("m_family_consume_info_tos"));
        deliver<m_family_consume_info_toc>(state);
        frame();
    }

    static Node& button(int kind) { return *dynamic_cast<BaseLayer&>(*find("card" + std::to_string(kind))).find("go"); }
};

TEST_F(FamilySacrifice, NumbersAndBarsFollowTheThresholds) {
    const struct {
        int64_t number;
        const char* shown;
    } numbers[] = {{38000, "3.8万"}, {228000, "22.8万"}, {570000, "57万"}, {2000, "2千"}, {999, "999"}};
    for (const auto& n : numbers) EXPECT_EQ(FamilySacrificeView::shortNumber(n.number), n.shown);
    EXPECT_EQ(FamilySacrificeView::barPercentage(2, 100000), 100);
    EXPECT_EQ(FamilySacrificeView::barPercentage(3, 300000), 50);
    EXPECT_EQ(FamilySacrificeView::barPercentage(4, 300000), 0);
    EXPECT_EQ(FamilySacrificeView::barPercentage(5, 9'000'000), 100);

    // Two thresholds alike leave the bar between them empty, or full once reached, without a division by 0.
    config::substitute(gameconfig::family_point, "id,needPoint,sum,reward\n1,100,1,\n2,100,1,\n3,300,1,\n");
    EXPECT_EQ(FamilySacrificeView::barPercentage(2, 99), 0);
    EXPECT_EQ(FamilySacrificeView::barPercentage(2, 100), 100);
    EXPECT_EQ(FamilySacrificeView::barPercentage(3, 200), 50);
}

TEST_F(FamilySacrifice, CardsRewardsAndTheLogShowTheState) {
    EXPECT_TRUE(shows("+3.8万帮派贡献"));
    EXPECT_TRUE(shows("+30000神魂"));
    EXPECT_TRUE(button(1).isGrey());  // none of kind 1 left
    EXPECT_FALSE(button(2).isGrey());
    EXPECT_TRUE(shows("<i>甲</i>使用了皇级献祭，神像增加12000神魂"));
    // Claimed by the member: stamped and grey; the guild's stock gone, or not listed: grey.
    EXPECT_TRUE(find("taken1"));
    // The total stands at the second threshold exactly, whose reward the finger points at.
    EXPECT_TRUE(find("reward2")->getChildByName("guide"));
    for (const char* closed : {"reward3", "reward4"}) {
        tap(closed);
        EXPECT_FALSE(shows("奖励：")) << closed;
    }

    tap("reward2");

    frame();
    EXPECT_TRUE(shows("奖励："));
    tap("领 取");
    frame();
    EXPECT_THAT(requests(), ElementsAre("m_family_consume_reward_tos id: 2"));
    EXPECT_FALSE(shows("奖励："));
}

TEST_F(FamilySacrifice, EachRewardAndItsThresholdStandBetweenTheStripAndTheFrame) {
    // The log's box keeps to the panel's inner edge, which the threshold under each reward keeps above.
    const Rect strip = find("strip")->getWorldBox(), inner = find("logBg")->getWorldBox();
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        ASSERT_TRUE(find("reward" + n) && find("need" + n)) << i;
        const Rect reward = find("reward" + n)->getWorldBox(), need = find("need" + n)->getWorldBox();
        EXPECT_GE(need.y, inner.y) << "threshold " << i << " above the frame";
        EXPECT_FALSE(need.intersects(reward)) << "threshold " << i << " under its reward, not on it";
        EXPECT_FALSE(reward.intersects(strip)) << "reward " << i << " under the strip";
    }
}

TEST_F(FamilySacrifice, ASacrificeGreysTheButtonsUntilItsSparkHasLanded) {
    tap(button(2));
    EXPECT_THAT(requests(), ElementsAre("m_family_consume_pay_tos id: 2"));
    deliver<m_family_consume_pay_toc>("id: 2");
    frame();
    EXPECT_TRUE(shows("我使用了皇级献祭"));
    EXPECT_TRUE(button(2).isGrey());
    EXPECT_TRUE(button(3).isGrey());
    deliver<m_family_consume_info_toc>("total: 112000 pay_list { key: 1 val: 5 } pay_list { key: 2 val: 2 }");
    frame();
    EXPECT_TRUE(button(3).isGrey());
    advance(5);
    EXPECT_FALSE(button(2).isGrey());
    EXPECT_TRUE(shows("112000"));
}

TEST_F(FamilySacrifice, TheLogShowsItsNewestLinesTheOwnSacrificeAmongThem) {
    // More lines than the box holds: the newest stands at its foot, in sight, as the player's own does after it.
    openPanel(EventType::OPEN_CLOSE_FAMILY_SACRIFICE_VIEW, {.tag = OpenCloseRequest::Tag::Close});
    std::string state = "total: 100000";
    for (int n = 1; n <= 8; ++n) state += " logs { id: 1 role_name: '成员" + std::to_string(n) + "' }";
    deliver<m_family_consume_info_toc>(state);
    openPanel(EventType::OPEN_CLOSE_FAMILY_SACRIFICE_VIEW);
    frame();
    const auto inSight = [](std::string_view name) -> testing::AssertionResult {
        Node& log = *find("log");
        Node* line = log.findNode([name](Node& node) {
            const auto* label = dynamic_cast<const Label*>(&node);
            return label && label->getString() == name;
        });
        if (!line) return testing::AssertionFailure() << name << " is not in the log";
        if (!log.getWorldBox().contains(line->getWorldBox()))
            return testing::AssertionFailure() << name << " lies outside the log's box";
        return testing::AssertionSuccess();
    };
    EXPECT_TRUE(inSight("成员8"));
    tap(button(2));
    deliver<m_family_consume_pay_toc>("id: 2");
    frame();
    EXPECT_TRUE(inSight("我"));
}

/// The player leads a guild of the local server, with bound diamonds for two sacrifices of the first kind.
class FamilySacrificeInWorld : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        domain<devserver::Peers>().foundGuild(player());
        domain<devserver::Roles>().addMoney(player(), MONEY_TYPE_BGOLD, 38000);
        settle();
    }
};

TEST_F(FamilySacrificeInWorld, SacrificesPayContributionRaiseTheTotalAndCountForTheMission) {
    const int64_t before = myRole().family_contribute();
    openPanel(EventType::OPEN_CLOSE_FAMILY_SACRIFICE_VIEW);
    ASSERT_TRUE(advanceUntil([] { return FamilyModel::getInstance().getSacrificeLeftTime().contains(1); }, 5));
    settle();
    tap(*dynamic_cast<BaseLayer&>(*find("card1")).find("go"));
    ASSERT_TRUE(advanceUntil([&] { return myRole().family_contribute() == before + 38000; }, 5))
        << testing::PrintToString(toasts());
    ASSERT_TRUE(advanceUntil([] { return FamilyModel::getInstance().getSacrificeTotal() == 2000; }, 5));
    EXPECT_EQ(FamilyModel::getInstance().getSacrificeLeftTime().at(1), 4);
    const auto& missions = FamilyModel::getInstance().getFamilyMissionData();
    const auto sacrifice = std::find_if(missions.begin(), missions.end(), [](const auto& m) { return m.id == 2; });
    ASSERT_NE(sacrifice, missions.end());
    EXPECT_EQ(sacrifice->curr_num, 1);
}

}  // namespace

}  // namespace familySacrificeTest
