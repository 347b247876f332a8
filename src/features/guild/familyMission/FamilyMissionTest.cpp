#include "devserver/domains/MapCopy.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Payments.h"
#include "devserver/domains/Peers.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/family/FamilyModel.h"
#include "game/jump/ConfigEvents.h"
#include "game/role/RoleModel.h"
#include "support/ClientTest.h"
#include "support/GuildMember.h"
#include "support/WorldTest.h"
#include "ui/controls/UIButton.h"

namespace familyMissionTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

/// A member of guild 900 with the guild panel open on its missions: 1 "今天登陆" claimed, 2 ready, 3 under way.
class FamilyMission : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        joinTestGuild();
        deliver<m_family_mission_info_toc>(
            "list { id: 1 status: 2 progress { curr_num: 1 target_num: 1 } } "
            "list { id: 3 status: 0 progress { curr_num: 4 target_num: 10 } } "
            "list { id: 2 status: 1 progress { curr_num: 5 target_num: 5 } } "
            "list { id: 5 status: 0 progress { curr_num: 0 target_num: 1 } }");
        openPanel(EventType::OPEN_CLOSE_FAMILY_VIEW, {.index = 3});
        deliver<m_family_self_toc>(
            "succ: true family_info { family_id: 900 members { role_id: 1 title: 2 family_contribution: 700 } }");
        frame();
        requests();
    }
};

TEST_F(FamilyMission, CardsComeReadyFirstAndClaimedLastAndEachButtonDoesItsPart) {
    EXPECT_TRUE(shows("贡献度：700"));
    Texts names;
    for (const std::string& text : texts())
        if (text.starts_with("完成") || text.starts_with("强化") || text.starts_with("今天")) names.push_back(text);
    EXPECT_EQ(names, (Texts{"完成5次帮派献祭", "强化10次", "完成1次充值", "今天登陆"}));
    EXPECT_TRUE(shows("奖励: 1000贡献度"));
    EXPECT_TRUE(shows("进度: 4/10"));
    EXPECT_TRUE(dynamic_cast<UIButton&>(*find("go", 4)).isGrey());

    tap("领 奖");
    EXPECT_THAT(requests(), ElementsAre("m_family_mission_fetch_tos id: 2"));
    // "完成1次充值" leads nowhere, and the panel stays.
    tap("前 往", 2);
    EXPECT_THAT(panels(), Contains("FamilyView"));
    // "强化10次" closes the panel and follows its jump.
    std::optional<ConfigEventArgs> jumped;
    Owner owner;
    listen<EventType::DO_CONFIG_EVENT>(&owner, [&](const ConfigEventArgs& args) { jumped = args; });
    tap("前 往", 1);
    frame();
    EXPECT_THAT(panels(), testing::Not(Contains("FamilyView")));
    ASSERT_TRUE(jumped);
    EXPECT_EQ(jumped->code, 4);
    EXPECT_EQ(jumped->param1, 0);
}

TEST_F(FamilyMission, ThePostRewardsAreMatchedByIdAndExplainWhyTheyCannotBeTaken) {
    deliver<m_family_job_reward_info_toc>(
        "list { id: 3 status: 0 remain_num: 1 } list { id: 2 status: 1 remain_num: 1 }");
    frame();
    EXPECT_TRUE(find("jobReward"));
    // A reward ready to be taken marks the button with its "N".
    EXPECT_THAT(texts(*find("jobReward")), Contains("N"));
    tap("职位奖励");
    frame();
    EXPECT_THAT(requests(), ElementsAre("m_family_job_reward_info_tos"));
    EXPECT_TRUE(shows("奖励: 20000贡献度"));
    EXPECT_TRUE(shows("剩余: 0/1"));
    tap("领 取", 1);  // no entry for the leader's row
    EXPECT_THAT(toasts(), Contains("职位不符或无奖励可领取"));
    tap("领 取", 2);
    EXPECT_THAT(requests(), ElementsAre("m_family_job_reward_fetch_tos id: 2"));
    deliver<m_family_job_reward_info_toc>("list { id: 2 status: 2 remain_num: 0 }");
    frame();
    tap("领 取", 2);
    EXPECT_THAT(toasts(), Contains("当前已经领取过职位奖励了，请明天再来"));
    EXPECT_THAT(requests(), IsEmpty());
}

/// The player leads a guild of the local server.
class FamilyMissionInWorld : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        domain<devserver::Peers>().foundGuild(player());
        settle();
    }
};

TEST_F(FamilyMissionInWorld, TheLoginMissionAndTheLeadersRewardPayContributionOnceADay) {
    ASSERT_TRUE(advanceUntil([] { return !FamilyModel::getInstance().getFamilyMissionData().empty(); }, 5));
    const int64_t before = myRole().family_contribute();
    openPanel(EventType::OPEN_CLOSE_FAMILY_VIEW, {.index = 3});
    ASSERT_TRUE(advanceUntil([] { return shows("今天登陆"); }, 5));
    tap("领 奖");
    ASSERT_TRUE(advanceUntil([&] { return myRole().family_contribute() == before + 500; }, 5));
    // Claimed, the mission goes to the end of the list.
    ASSERT_TRUE(advanceUntil([] { return FamilyModel::getInstance().getFamilyMissionData().back().id == 1; }, 5));
    EXPECT_EQ(FamilyModel::getInstance().getFamilyMissionData().back().status, -1);

    tap("职位奖励");
    ASSERT_TRUE(advanceUntil([] { return shows("剩余: 1/1"); }, 5));
    tap("领 取", 1);
    ASSERT_TRUE(advanceUntil([&] { return myRole().family_contribute() == before + 20500; }, 5));
    ASSERT_TRUE(advanceUntil([] { return shows("剩余: 0/1"); }, 5));
    tap("领 取", 1);
    EXPECT_TRUE(
        advanceUntil([] { return !toasts().empty() && toasts().back() == "当前已经领取过职位奖励了，请明天再来"; }, 5));
}

TEST_F(FamilyMissionInWorld, ARechargeAndAKillOfTheBossesThatAMissionNamesCountAsTheyHappen) {
    const auto missionOf = [](int64_t id) -> const ::FamilyMission* {
        for (const auto& mission : FamilyModel::getInstance().getFamilyMissionData())
            if (mission.id == id) return &mission;
        return nullptr;
    };
    constexpr int64_t RECHARGE_MISSION = 5, GUILD_BOSS_MISSION = 7, WORLD_BOSS_MISSION = 8;
    constexpr int64_t GUILD_BOSS = 82100101, UNNAMED_MONSTER = 11010001;
    ASSERT_TRUE(advanceUntil([&] { return missionOf(RECHARGE_MISSION); }, 5));
    domain<devserver::Payments>().recharge(player(), 1);
    ASSERT_TRUE(advanceUntil([&] { return missionOf(RECHARGE_MISSION)->status == 1; }, 5));
    EXPECT_EQ(missionOf(RECHARGE_MISSION)->curr_num, 1);
    // The day's recharge offer that the recharge brings up goes first.
    ASSERT_TRUE(advanceUntil([] { return shows("每日累充"); }, 5));
    tap("closeBtn");
    openPanel(EventType::OPEN_CLOSE_FAMILY_VIEW, {.index = 3});
    ASSERT_TRUE(advanceUntil([] { return shows("完成1次充值"); }, 5));

    // A kill counts for the mission whose targets name the monster, and for no other.
    auto& copy = *domain<devserver::Maps>().copyOf(player());
    for (const int64_t type : {UNNAMED_MONSTER, GUILD_BOSS}) {
        moxproto::p_map_monster dead;
        dead.set_typeid_(type);
        domain<devserver::Monsters>().killed.emit(player(), copy, dead);
    }
    ASSERT_TRUE(advanceUntil([&] { return missionOf(GUILD_BOSS_MISSION)->status == 1; }, 5));
    EXPECT_EQ(missionOf(WORLD_BOSS_MISSION)->curr_num, 0);
    // The ready missions come first (the login's too), and each claim pays its contribution.
    const int64_t before = myRole().family_contribute();
    for (int64_t paid : {500, 500 + 1500, 500 + 1500 + 1000}) {
        tap("领 奖");
        ASSERT_TRUE(advanceUntil([&] { return myRole().family_contribute() == before + paid; }, 5));
        settle();
    }
    EXPECT_FALSE(shows("领 奖"));
}

}  // namespace

}  // namespace familyMissionTest
