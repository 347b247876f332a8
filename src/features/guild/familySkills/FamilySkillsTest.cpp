#include "devserver/domains/Peers.h"
#include "devserver/domains/Roles.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/family/FamilyModel.h"
#include "features/guild/family/server/Guilds.h"
#include "features/guild/familySkills/FamilySkillView.h"
#include "game/role/RoleModel.h"
#include "proto/family.send.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "support/GuildMember.h"
#include "support/WorldTest.h"
#include "ui/controls/UIButton.h"

namespace familySkillsTest {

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
        gameGlobal().serverTime = 1'000'000;
        joinTestGuild(1, [](auto& role) {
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

/// The older skill page of a guild with 200 million in funds, for a member of post `title`; the guild has activated
/// skill 2 (raised to level 2) and skill 3 (at its top, 20), not skill 1, and the model knows nothing of the others.
class OlderFamilySkills : public FamilySkills {
protected:
    void openAs(int title) {
        deliver<m_family_self_toc>(fmt::format(
            "succ: true family_info {{ family_id: 900 level: 2 money: 200000000 members {{ role_id: 1 title: {} }} }}",
            title));
        moxproto::p_family_skill raised, top, idle;
        raised.set_id(2);
        raised.set_level(2);
        raised.set_active(true);
        top.set_id(3);
        top.set_level(20);
        top.set_active(true);
        idle.set_id(1);
        FamilyModel::getInstance().setFamilySkillData({raised, top, idle});
        ui::addCentered(LayerManager::topLayer(), Node::make<FamilySkillView>());
        frame();
        EXPECT_THAT(requests(), Contains("m_family_skill_list_tos"));
    }
    static bool actGreyed() { return find("act")->isGrey(); }
};

TEST_F(OlderFamilySkills, AnActiveSkillRisesForIngotsUntilItsTop) {
    openAs(5);
    EXPECT_EQ(textOf("funds"), "200000000");
    EXPECT_TRUE(shows("等级0/20")) << "a type without an entry";
    tap("神力附体");
    EXPECT_EQ(textOf("current"), "2级");
    EXPECT_EQ(textOf("attr").substr(0, 13), "攻击力+235");
    EXPECT_EQ(textOf("cost"), "4600000元宝");
    EXPECT_FALSE(find("activate")) << "no activation row for an active skill";
    tap("升级");
    EXPECT_THAT(requests(), ElementsAre("m_family_skill_upgrade_tos id: 2"));

    tap("石化皮肤");
    tap("升级");
    EXPECT_THAT(toasts(), Contains("技能已满级"));
    EXPECT_THAT(requests(), IsEmpty());

    deliver<m_family_money_toc>("new_money: 5");
    EXPECT_EQ(textOf("funds"), "5");
}

TEST_F(OlderFamilySkills, OnlyTheLeaderOrTheDeputyActivatesForTheGuildsFunds) {
    const struct {
        int title;
        bool activates;
    } cases[] = {{1, true}, {2, true}, {3, false}, {5, false}};
    for (const auto& c : cases) {
        openAs(c.title);
        tap("生命之火");
        EXPECT_EQ(textOf("cost"), "0元宝");
        EXPECT_EQ(textOf("activate"), "150000000帮派资金");
        EXPECT_TRUE(shows("注意：需要帮主或者副帮主进行激活"));
        EXPECT_EQ(actGreyed(), !c.activates) << c.title;
        tap("激活");
        if (c.activates) {
            EXPECT_THAT(requests(), ElementsAre("m_family_skill_active_tos id: 1")) << c.title;
        } else {
            EXPECT_THAT(toasts(), Contains("需要帮主或者副帮主激活")) << c.title;
            EXPECT_THAT(requests(), IsEmpty()) << c.title;
        }
        tap("魔法护盾");
        tap("激活");
        EXPECT_THAT(requests(), IsEmpty()) << "a type without an entry does nothing";
        LayerManager::topLayer().removeAllChildren();
        frame();
    }
}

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

TEST_F(FamilySkillsInWorld, TheLeaderActivatesAnOlderSkillOnceWithTheGuildsFunds) {
    auto* guild = domain<devserver::Guilds>().guildOf(player());
    guild->set_money(200'000'000);
    settle();
    moxproto::p_family_skill idle;
    idle.set_id(2);
    FamilyModel::getInstance().setFamilySkillData({idle});
    openPanel(EventType::OPEN_CLOSE_FAMILY_VIEW);
    ASSERT_TRUE(advanceUntil([] { return FamilyModel::getInstance().hasFamily(); }, 5));
    ui::addCentered(LayerManager::topLayer(), Node::make<FamilySkillView>());
    tap("神力附体");
    tap("激活");
    ASSERT_TRUE(advanceUntil([] { return textOf("funds") == "50000000"; }, 5));
    tap("激活");
    ASSERT_TRUE(advanceUntil([] { return !toasts().empty() && toasts().back() == "技能已激活"; }, 5));
    EXPECT_EQ(guild->money(), 50'000'000);
}

}  // namespace

}  // namespace familySkillsTest
