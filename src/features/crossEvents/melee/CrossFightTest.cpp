#include "config/InstanceMaps.h"
#include "config/codes/RoleConstants.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "features/crossEvents/melee/CrossFightModel.h"
#include "features/crossServer/kuafu/KuafuController.h"
#include "features/mail/server/Letters.h"
#include "game/battle/Targeting.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/cross_fighting.pb.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/state/GameGlobal.h"
#include "support/CrossServerFixture.h"
#include "support/FullBag.h"
#include "support/RoleKills.h"
#include "support/WorldTest.h"
#include "ui/basics/Colors.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/windows/PanelOpener.h"

namespace crossFightTest {

using namespace moxproto;
using namespace testing;

namespace {

constexpr int MELEE_TAB = 3;

class CrossFight : public CrossServerTest {
protected:
    static int regroupings() {
        int shown = 0;
        for (Node* child : LayerManager::uiLayer().getChildren())
            if (child->getName() == "CrossFightCoutTimeView" && !child->isRemoved()) ++shown;
        return shown;
    }
};

TEST_F(CrossFight, ThePageTellsTheWeeklyTimesAndEntersTheMelee) {
    openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = MELEE_TAB});
    EXPECT_TRUE(shows("活动时间：每周 二、四，19:30:00-20:00:00"));
    tap("进入战场");
    EXPECT_EQ(requests(), Texts{"m_cross_server_enter_tos map_id: 300006"});
    tap("rewards");
    EXPECT_TRUE(isOpen("CrossFightRewardView"));
}

TEST_F(CrossFight, TheSidePanelComesWithTheFirstReportAndCountsOnce) {
    standOn(CROSS_MELEE_MAP_ID);
    EXPECT_FALSE(isOpen("CrossFightInforView"));
    deliver<m_cross_fighting_info_toc>("score: 40 rank: 7");
    ASSERT_TRUE(isOpen("CrossFightInforView"));
    EXPECT_EQ(textOf("time"), "00:00");
    advance(2);
    EXPECT_EQ(textOf("time"), "00:00");

    deliver<m_cross_fighting_info_toc>("score: 55 rank: 3 remain_time: 90");
    EXPECT_EQ(textOf("time"), "01:30");
    advance(1.1);
    EXPECT_EQ(textOf("time"), "01:29");
    deliver<m_cross_fighting_info_toc>("score: 60 rank: 2 remain_time: 10");
    EXPECT_THAT(texts(), IsSupersetOf({"60", "2", "00:10"}));
    advance(12);
    EXPECT_EQ(textOf("time"), "00:00");

    tap("查看排名");
    EXPECT_EQ(requests(), Texts{"m_cross_fighting_rank_tos kind: 1"});
    standOn(100002);
    EXPECT_FALSE(isOpen("CrossFightInforView"));
}

TEST_F(CrossFight, TheSidePanelStandsAtTheLeftEdgeWithItsFoot125BelowTheMiddle) {
    // It stood 156 from the top, as the hub does, and so over the map's top icons on a short screen.
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{960, 540}}) {
        Stage::getInstance().setPixelSize(width, height);
        frame();
        standOn(CROSS_MELEE_MAP_ID);
        deliver<m_cross_fighting_info_toc>("score: 40 rank: 7 remain_time: 60");
        const Node* panel = PanelRegistry::find("CrossFightInforView")->getNode();
        ASSERT_TRUE(panel) << width;
        EXPECT_EQ(panel->getParent(), &LayerManager::windowLayer()) << width;
        const Rect box = panel->getWorldBox();
        const Rect screen = VisibleRect::getVisibleRect();
        EXPECT_NEAR(box.x, screen.x, 0.5) << width;
        EXPECT_NEAR(box.y, screen.y + screen.height / 2 - 125, 0.5) << width;
        EXPECT_NEAR(box.height, 180, 0.5) << width;
        standOn(100002);
    }
}

TEST_F(CrossFight, RankingsOpenByTheirKindAndNumberTheirRowsAsTheySay) {
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_base()->set_role_id(42); });
    const std::string ranking = R"(
        rank_list { rank: 1 role_id: 7 server_name: "S1" role_name: "<i>甲" score: 90 }
        rank_list { rank: 1 role_id: 42 server_name: "S2" role_name: "乙" score: 90 }
        rank_list { rank: 3 role_id: 8 server_name: "S3" role_name: "丙" score: 50 })";
    deliver<m_cross_fighting_rank_toc>("kind: 3" + ranking);
    EXPECT_THAT(panels(), Not(Contains(HasSubstr("CrossFight"))));
    EXPECT_EQ(CrossFightModel::getInstance().getScoreRankData().size(), 3u);

    deliver<m_cross_fighting_rank_toc>("kind: 1" + ranking);
    ASSERT_TRUE(isOpen("SeeCrossFightRankView"));
    EXPECT_THAT(texts(), IsSupersetOf({"1", "2", "3", "[S1]<i>甲", "[S2]乙"}));
    const auto* own = dynamic_cast<Label*>(find("[S2]乙"));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->getStyle().color, ui::color::green);
    tap("closeBtn");
    EXPECT_FALSE(isOpen("SeeCrossFightRankView"));

    deliver<m_cross_fighting_rank_toc>("kind: 2" + ranking);
    advance(0.8);
    EXPECT_FALSE(isOpen("CrossFightRankView"));
    advance(0.4);
    ASSERT_TRUE(isOpen("CrossFightRankView"));
    EXPECT_EQ(std::ranges::count(texts(), "1"), 2);
    EXPECT_EQ(std::ranges::count(texts(), "2"), 0);
}

TEST_F(CrossFight, EachRegroupingCountsFiveSecondsOfItsOwn) {
    standOn(CROSS_MELEE_MAP_ID);
    deliver<m_cross_fighting_battle_change_toc>();
    EXPECT_EQ(regroupings(), 1);
    advance(2);
    deliver<m_cross_fighting_battle_change_toc>();
    EXPECT_EQ(regroupings(), 2);
    advance(3.2);
    EXPECT_EQ(regroupings(), 1);
    deliver<m_cross_fighting_battle_change_toc>();
    standOn(100002);
    EXPECT_EQ(regroupings(), 0);
}

TEST_F(CrossFight, TheRewardPreviewPutsThePlacesBeforeTheDeeds) {
    openPanel(EventType::OPEN_CLOSE_CROSSFIGHTREWARD_VIEW);
    ASSERT_TRUE(isOpen("CrossFightRewardView"));
    // The ten places come before the three deeds, whose ids are 1 to 3.
    auto* first = dynamic_cast<Sprite*>(find("title"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getPicture(), "#crossFight/4.png");
    // Its four rewards stand 85 apart, three at a time, and the fourth scrolls into view.
    const auto* rewards = dynamic_cast<const RewardPreview*>(find("rewards"));
    ASSERT_TRUE(rewards);
    const auto& icons = rewards->strip().icons();
    ASSERT_EQ(icons.size(), 4u);
    EXPECT_NEAR(icons[1]->getWorldBox().x - icons[0]->getWorldBox().x, 85, 0.5f);
    EXPECT_NEAR(rewards->getWorldBox().width, 85 * 3 + 40, 0.5f);
    EXPECT_FALSE(rewards->getWorldBox().contains(icons[3]->getWorldBox())) << "the fourth is seen without a scroll";
}

class CrossFightInWorld : public WorldTest {
protected:
    /// Opens the melee's window and enters it from its page.
    void enterMelee() {
        domain<devserver::GameMaster>().run(player(), "contest 57 on");
        openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = MELEE_TAB});
        settle();
        tap("进入战场");
        ASSERT_TRUE(advanceUntilOn(CROSS_MELEE_MAP_ID));
    }
    /// The role's place and score in the ranking last shown, "none" where it has no line.
    static std::string rankingLine(int64_t roleId) {
        const auto& ranking = CrossFightModel::getInstance().getScoreRankData();
        const auto found = std::ranges::find(ranking, roleId, &p_cross_fighting_rank::role_id);
        return found == ranking.end() ? std::string("none") : fmt::format("{} {}", found->rank(), found->score());
    }
};

/// At 960 x 540 the prompt to open a box that came into the bag stood over the right half of "阵营重组" and its count.
TEST_F(CrossFightInWorld, APromptMakesWayForTheRegroupingsCount) {
    Stage::getInstance().setPixelSize(960, 540);
    enterMelee();
    constexpr int64_t POTION_BOX = 2430040;  // 新手药品箱
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), POTION_BOX));
    settle();
    const Node* use = find("use");
    ASSERT_TRUE(use && use->getParent());
    const Node& prompt = *use->getParent();
    deliver<m_cross_fighting_battle_change_toc>();
    advance(0.3);
    const Node* count = LayerManager::uiLayer().getChildByName("CrossFightCoutTimeView");
    ASSERT_TRUE(count);
    const auto drawn = ScreenRoom::drawnBox(*count);
    ASSERT_TRUE(drawn);
    if (prompt.isShown()) EXPECT_FALSE(drawn->intersects(prompt.getWorldBox()));
    advance(5);
    EXPECT_EQ(LayerManager::uiLayer().getChildByName("CrossFightCoutTimeView"), nullptr);
    EXPECT_TRUE(prompt.isShown()) << "the prompt is back once the count is over";
}

// "战场中人人为敌": the melee's map puts every role in 全体 mode, so that one that came in 和平 can strike the role
// beside it, and the map that it goes back to gives it its own mode again.
TEST_F(CrossFightInWorld, EveryRoleOnTheBattlefieldIsInAllModeAndCanStrikeTheOthers) {
    domain<devserver::Roles>().change(player(), [](auto& role) { role.mutable_base()->set_pk_mode(PK_MODE_PEACE); });
    const int64_t home = gameGlobal().map.mapId;
    enterMelee();
    devserver::Player& other = domain<devserver::Accounts>().create("fighter", {"斗士"});
    domain<devserver::Maps>().moveTo(other, *domain<devserver::Maps>().copyOf(player()));
    settle();
    EXPECT_EQ(myRole().pk_mode(), PK_MODE_ALL);
    const SceneElement* beside = ElementsManager::alreadyHavePlayer(other.id);
    ASSERT_TRUE(beside);
    EXPECT_TRUE(ElementsManager::canAttack(*beside));

    KuafuController::m_cross_server_quit_tos(CROSS_MELEE_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(home));
    EXPECT_EQ(myRole().pk_mode(), PK_MODE_PEACE);
}

TEST_F(CrossFightInWorld, TheFinalRankingGivesTheRoleItsOwnLevelAndPower) {
    // Every role was ranked at level 300 with a power made of its score.
    domain<devserver::GameMaster>().run(player(), "level 420");
    enterMelee();
    // Three of the battle's reports, ten seconds apart and 15 points each, put the role above the last of the others
    // (40 points), among the rows that the final ranking shows without a scroll.
    static_cast<void>(advanceUntil([] { return false; }, 35));
    domain<devserver::GameMaster>().run(player(), "melee");
    ASSERT_TRUE(advanceUntil([] { return isOpen("CrossFightRankView"); }));
    EXPECT_TRUE(shows("[本服]" + myRole().role_name()));
    EXPECT_TRUE(shows("420"));
    EXPECT_TRUE(shows(std::to_string(devserver::Roles::of(player()).attr().combat_power())));
}

TEST_F(CrossFightInWorld, TheRewardsEarnedByTheEndComeByMailOnce) {
    enterMelee();
    // Six reports of 15 points and ten kills of 30 put the role third, above the others' 360 and below their 400,
    // and it has stayed a minute.
    static_cast<void>(advanceUntil([] { return false; }, 35));
    // Another role comes for the last half minute, and the veteran kills it ten times.
    devserver::Player& other = domain<devserver::Accounts>().create("fighter", {"斗士"});
    devserver::MapCopy& melee = *domain<devserver::Maps>().copyOf(player());
    domain<devserver::Maps>().moveTo(other, melee);
    for (int kill = 0; kill < 10; ++kill) killRole(server(), other, player());
    static_cast<void>(advanceUntil([] { return false; }, 30));
    EXPECT_THAT(mailed(player()), IsEmpty()) << "nothing before the end";
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "melee"), "");
    EXPECT_EQ(mailed(player()), (std::vector<std::string>{"跨服大乱斗排名奖 6402001×800 25100301×80 22010004×500",
                                                          "跨服大乱斗高手奖 6402001×200 25100301×30 22010004×200",
                                                          "跨服大乱斗参与奖 6402001×50 25100301×10 22010004×50"}));
    EXPECT_EQ(devserver::Letters::inbox(player()).letters(0).text(),
              "感谢你参加跨服大乱斗活动，在本次活动中你如神人一般，出入如无人之境，杀人无数，获得第3名奖励：");
    EXPECT_EQ(mailed(other), (std::vector<std::string>{"跨服大乱斗奋斗奖 6402001×100 25100301×20 22010004×100"}))
        << "fallen, but neither placed among the ten nor a minute on the map";

    EXPECT_EQ(domain<devserver::GameMaster>().run(player(), "melee"), "跨服大乱斗已结束");
    EXPECT_EQ(mailed(player()).size(), 3u) << "a second end sends nothing more";
}

TEST_F(CrossFightInWorld, AKillScoresForTheKillerAtOnceAndRaisesItsPlace) {
    // The rules on the page: "击杀玩家可获得积分". A kill between two reports shows in the killer's side panel at
    // once; the one killed scores nothing for it.
    enterMelee();
    ASSERT_TRUE(advanceUntil([] { return isOpen("CrossFightInforView"); }));
    devserver::Player& other = domain<devserver::Accounts>().create("fighter", {"斗士"});
    domain<devserver::Maps>().moveTo(other, *domain<devserver::Maps>().copyOf(player()));
    settle();
    ASSERT_EQ(textOf("score"), "0") << "no report yet";
    killRole(server(), other, player());
    killRole(server(), other, player());
    settle();
    EXPECT_EQ(textOf("score"), "60");
    EXPECT_EQ(textOf("rank"), "11") << "above the others' 40";

    domain<devserver::GameMaster>().run(player(), "melee");
    ASSERT_TRUE(advanceUntil([] { return isOpen("CrossFightRankView"); }));
    EXPECT_EQ(rankingLine(player().id), "11 60");
    EXPECT_EQ(rankingLine(other.id), "13 0");
}

// Two roles level on score read the two places that the ranking gives them, and a role that another passes by a
// kill hears its lower place at once: each report tells every role its place out of one count of the scores.
TEST_F(CrossFightInWorld, EveryRoleReadsThePlaceThatTheRankingGivesIt) {
    enterMelee();
    ASSERT_TRUE(advanceUntil([] { return isOpen("CrossFightInforView"); }));
    devserver::Player& other = domain<devserver::Accounts>().create("fighter", {"斗士"});
    domain<devserver::Maps>().moveTo(other, *domain<devserver::Maps>().copyOf(player()));
    ASSERT_TRUE(advanceUntil([] { return textOf("score") == "15"; }, 11)) << "a report of 15 points to each";
    EXPECT_EQ(textOf("rank"), "12") << "level with the other role, and listed before it";

    killRole(server(), player(), other);
    settle();
    EXPECT_EQ(textOf("score"), "15");
    EXPECT_EQ(textOf("rank"), "13") << "the other's kill put it above";

    domain<devserver::GameMaster>().run(player(), "melee");
    ASSERT_TRUE(advanceUntil([] { return isOpen("CrossFightRankView"); }));
    EXPECT_EQ(rankingLine(other.id), "11 45") << "above the others' 40";
    EXPECT_EQ(rankingLine(player().id), "13 15");
    EXPECT_EQ(textOf("rank"), "13");
}

}  // namespace

}  // namespace crossFightTest
