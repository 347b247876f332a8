#include "devserver/domains/Peers.h"
#include "devserver/domains/Roles.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/family/server/Guilds.h"
#include "game/role/RoleModel.h"
#include "proto/family.send.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "support/WorldTest.h"
#include "ui/controls/UIButton.h"

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

/// A member of a guild of level 2 at rebirth tier 18 with 42000 contribution, the guild panel open on the skills.
/// In list order the skills are 2, 3, 1, 4, 5, 6, 7, 8; types 1 to 3 open at guild level 1, 4 at 2, 5 at 3.
class FamilySkills : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        dataGlobal().myId = 1;
        gameGlobal().serverTime = 1'000'000;
        RoleModel::getInstance().setModel([](auto& role) {
            role.mutable_base()->set_family_id(900);
            role.mutable_attr()->set_grade(18);
            role.mutable_attr()->set_family_contribute(42000);
        });
    }

    void open(const std::string& skills) {
        deliver<m_family_skill_list_toc>(skills);
        openPanel(EventType::OPEN_CLOSE_FAMILY_VIEW, {.index = 5});
        deliver<m_family_self_toc>(
            "succ: true family_info { family_id: 900 level: 2 members { role_id: 1 title: 5 } }");
        frame();
        EXPECT_THAT(requests(), Contains("m_family_skill_list_tos"));
        deliver<m_family_skill_list_toc>(skills);
        frame();
    }

    static bool upgradeGrey() { return dynamic_cast<UIButton&>(*find("upgrade")).isGrey(); }
};

TEST_F(FamilySkills, TheFirstSkillThatCanRiseIsShownWithItsCostAndRises) {
    open(
        "role_list { id: 2 level: 30 active: true } role_list { id: 3 level: 0 active: false } "
        "role_list { id: 1 level: 0 active: true } role_list { id: 5 level: 0 active: true }");
    // Skill 2 is at its top and 3 is not active, so the third cell, skill 1, is chosen.
    EXPECT_EQ(textOf("skillName"), "神力附体");
    EXPECT_EQ(textOf("current"), "0/30");
    EXPECT_EQ(textOf("nextAttr").substr(0, 14), "攻击力+1555");
    EXPECT_EQ(textOf("cost"), "42000/42000");
    EXPECT_FALSE(shows("级帮派激活"));
    EXPECT_FALSE(upgradeGrey());
    tap("升级技能");
    EXPECT_THAT(requests(), ElementsAre("m_family_skill_upgrade_tos id: 1"));

    // Risen, skill 1 costs more than the member has; no other can rise, so the choice stays.
    deliver<m_family_skill_upgrade_toc>("id: 1 level: 1");
    frame();
    EXPECT_THAT(toasts(), Contains("升级成功"));
    EXPECT_EQ(textOf("skillName"), "神力附体");
    EXPECT_EQ(textOf("current"), "1/30");
    EXPECT_TRUE(upgradeGrey());

    // At its top a skill repeats its text and costs nothing, and stays grey.
    tap("魔法护盾");
    EXPECT_EQ(textOf("current"), "30/30");
    EXPECT_EQ(textOf("attr"), textOf("nextAttr"));
    EXPECT_EQ(textOf("cost"), "42000/0");
    EXPECT_TRUE(upgradeGrey());

    // A skill that the guild's level does not open says so in red, and an inactive one stays grey.
    tap("天使守护");
    EXPECT_TRUE(shows("需要3级帮派激活"));
    EXPECT_TRUE(upgradeGrey());
    tap("石化皮肤");
    EXPECT_TRUE(upgradeGrey());
}

TEST_F(FamilySkills, TheRecoveryCountsToTheNextCycleOnlyWhenLessThanACycleHasPassed) {
    const struct {
        int64_t sinceRefresh;
        const char* shown;
    } cases[] = {{-30, "00:00:30回复为100%"}, {20, "00:00:40回复为100%"}, {70, ""}};
    for (const auto& c : cases) {
        open(fmt::format("role_list {{ id: 7 level: 3 active: true next_reflesh_time: {} }}",
                         gameGlobal().serverTime - c.sinceRefresh));
        tap("神圣庇佑");
        EXPECT_EQ(textOf("recovery"), c.shown) << c.sinceRefresh;
        openPanel(EventType::OPEN_CLOSE_FAMILY_VIEW, {.tag = OpenCloseRequest::Tag::Close});
        closeFamilyView("my");
        frame();
    }
    open(fmt::format("role_list {{ id: 7 level: 3 active: true next_reflesh_time: {} }}", gameGlobal().serverTime + 2));
    tap("神圣庇佑");
    advance(3);
    EXPECT_EQ(textOf("recovery"), "00:00:59回复为100%");
}

}  // namespace

namespace {

/// The player leads a guild of the local server, at rebirth tier 18 with 42000 contribution.
class FamilySkillsInWorld : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        domain<devserver::Peers>().foundGuild(player());
        domain<devserver::Roles>().change(player(), [](auto& role) { role.mutable_attr()->set_grade(18); });
        domain<devserver::Guilds>().addContribution(player(), 42000);
        settle();
    }
};

TEST_F(FamilySkillsInWorld, ASkillRisesForTheContributionItCostsAndKeepsItsLevel) {
    openPanel(EventType::OPEN_CLOSE_FAMILY_VIEW, {.index = 5});
    ASSERT_TRUE(advanceUntil([] { return shows("升级技能"); }, 5));
    const std::string skill = textOf("skillName");
    tap("升级技能");
    ASSERT_TRUE(advanceUntil([] { return myRole().family_contribute() == 0; }, 5));
    EXPECT_THAT(toasts(), Contains("升级成功"));
    EXPECT_EQ(textOf("skillName"), skill);
    EXPECT_EQ(textOf("current"), "1/30");
    EXPECT_TRUE(dynamic_cast<UIButton&>(*find("upgrade")).isGrey());

    // The server refuses what the client would not ask.
    send::m_family_skill_upgrade_tos(1);
    ASSERT_TRUE(advanceUntil([] { return !toasts().empty() && toasts().back() == "帮派贡献不足"; }, 5));
}

}  // namespace
