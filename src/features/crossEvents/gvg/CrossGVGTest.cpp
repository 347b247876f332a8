/*
 * Drives the flag battle's client with hand-written server messages, then plays one whole battle
 * against the local server. The first tests deliver replies, tap buttons by their captions and
 * check which panels stand, what they show and what was requested. Panels and the map hook read
 * the shared model, so data is delivered before the thing that shows it is looked at. The last
 * test goes through the hub page, the map, the ranking and the mail in that order, since each step
 * needs the state left by the one before.
 */
#include <fmt/format.h>

#include "config/InstanceMaps.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "engine/Label.h"
#include "features/crossEvents/gvg/CrossGVGModel.h"
#include "features/mail/server/Letters.h"
#include "features/quests/map/MapHooks.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/cross_gvg.pb.h"
#include "runtime/screen/VisibleRect.h"
#include "support/CrossServerFixture.h"
#include "support/FullBag.h"
#include "support/RoleKills.h"
#include "support/WorldTest.h"
#include "ui/basics/Colors.h"
#include "ui/windows/PanelOpener.h"

namespace crossGVGTest {

using namespace moxproto;
using namespace testing;

namespace {

constexpr int FLAG_BATTLE_TAB = 4;

// Place, guild id and the number in the name are all the same, so guild id 2 is the row "[S]帮2".
// Each entry starts with a space so that the text can follow "kind: 1" directly, and the doubled
// braces come out of fmt as single ones.
std::string guilds(int count) {
    std::string ranking;
    for (int place = 1; place <= count; ++place)
        ranking +=
            fmt::format(R"( rank_list {{ rank: {0} family_id: {0} server_name: "S" family_name: "帮{0}" }})", place);
    return ranking;
}

using CrossGVG = CrossServerTest;

TEST_F(CrossGVG, ARankingAskedForOpensOnlyWhileTheSidePanelStands) {
    // Kind 1 is the ranking asked for during the battle. The side panel is what listens for it,
    // and it has not been built yet, so nothing opens.
    deliver<m_cross_gvg_rank_toc>("kind: 1" + guilds(3));
    EXPECT_FALSE(isOpen("CheckOutCrossGVGRankView"));

    standOn(CROSS_GVG_MAP_ID);
    // The message leaves out remain_time, which then reads as 0 and shows as "00:00".
    deliver<m_cross_gvg_info_toc>("score: 30 rank: 2");
    ASSERT_TRUE(isOpen("CrossGVGInforView"));
    EXPECT_EQ(textOf("time"), "00:00");
    // Where the melee's panel stands: at the left edge, its foot 125 below the screen's middle.
    const Rect box = PanelRegistry::find("CrossGVGInforView")->getNode()->getWorldBox();
    const Rect screen = VisibleRect::getVisibleRect();
    EXPECT_NEAR(box.x, screen.x, 0.5);
    EXPECT_NEAR(box.y, screen.y + screen.height / 2 - 125, 0.5);
    tap("排行");
    EXPECT_EQ(requests(), Texts{"m_cross_gvg_rank_tos kind: 1"});
    deliver<m_cross_gvg_rank_toc>("kind: 1" + guilds(15));
    ASSERT_TRUE(isOpen("CheckOutCrossGVGRankView"));
    EXPECT_TRUE(shows("[S]帮10"));
    // The model keeps all 15 entries; the cut to ten is made later, by the rows of the final
    // ranking's view.
    EXPECT_EQ(CrossGVGModel::getInstance().getCrossGVGRankData().size(), 15u);
    tap("closeBtn");

    // Kind 2 is the final ranking, which opens its own panel without a tap on the side panel.
    deliver<m_cross_gvg_rank_toc>("kind: 2" + guilds(15));
    advance(1.2);
    ASSERT_TRUE(isOpen("CrossGVGRankView"));
    EXPECT_TRUE(shows("[S]帮10"));
    EXPECT_FALSE(shows("[S]帮11"));
}

TEST_F(CrossGVG, TheOwnGuildIsGreenAndNoGuildFindsNone) {
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_base()->set_family_id(2); });
    // Kind 3 is kept by the model without opening a panel, so the test can open the ranking
    // itself.
    deliver<m_cross_gvg_rank_toc>("kind: 3" + guilds(3));
    openPanel(EventType::OPEN_CLOSE_CROSS_GVG_END_RANK_VIEW);
    const auto* own = dynamic_cast<Label*>(find("[S]帮2"));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->getStyle().color, ui::color::green);
    closePanel(EventType::OPEN_CLOSE_CROSS_GVG_END_RANK_VIEW);

    // Row colours are chosen when the view's rows are made, so the panel is closed before the
    // guild id changes and opened again after. Id 0 stands for no guild and equals none of the ids
    // 1 to 3.
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_base()->set_family_id(0); });
    openPanel(EventType::OPEN_CLOSE_CROSS_GVG_END_RANK_VIEW);
    for (const char* guild : {"[S]帮1", "[S]帮2", "[S]帮3"})
        EXPECT_NE(dynamic_cast<Label*>(find(guild))->getStyle().color, ui::color::green) << guild;
}

/// The rewards stood as close as the melee's would, 72 apart.
TEST_F(CrossGVG, TheRewardPreviewShowsEveryRewardOfARow90Apart) {
    openPanel(EventType::OPEN_CLOSE_CROSS_GVG_LOOKREWARD_VIEW);
    const auto* rewards = dynamic_cast<const RewardStrip*>(find("rewards"));
    ASSERT_TRUE(rewards);
    const auto& icons = rewards->icons();
    // With fewer than two icons the loop below would compare nothing and the test would pass
    // without measuring a gap.
    ASSERT_GE(icons.size(), 2u);
    for (size_t at = 1; at < icons.size(); ++at)
        EXPECT_NEAR(icons[at]->getWorldBox().x - icons[at - 1]->getWorldBox().x, 90, 0.5f) << at;
}

TEST_F(CrossGVG, TheFlagsGoToTheMapPanelOnlyOnTheirMap) {
    standOn(CROSS_GVG_MAP_ID);
    deliver<m_cross_gvg_info_toc>("remain_time: 60");
    tap("旗帜信息");
    EXPECT_EQ(requests(), Texts{"m_cross_gvg_flag_list_tos"});
    // The second flag has no owner, which must come through the hook as family_id 0, a flag that
    // nobody holds.
    deliver<m_cross_gvg_flag_list_toc>(
        R"(flag_list { pos { tx: 30 ty: 40 } owner { family_id: 5 server_name: "S2" family_name: "霜原帮" } }
           flag_list { pos { tx: 54 ty: 56 } })");
    EXPECT_TRUE(isOpen("MapPanel"));
    const auto flags = callHook(mapHooks().getCrossGVGFlagsData);
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_EQ(flags[0].owner.family_name, "霜原帮");
    EXPECT_EQ(flags[1].owner.family_id, 0);

    // Leaving the map takes the side panel down and empties what the hook gives, though the model
    // still holds both flags: the hook goes by the map, not by cleared data.
    standOn(100002);
    EXPECT_FALSE(isOpen("CrossGVGInforView"));
    EXPECT_TRUE(callHook(mapHooks().getCrossGVGFlagsData).empty());
    EXPECT_EQ(CrossGVGModel::getInstance().getCrossGVGFlagsData().size(), 2u);
}

using CrossGVGInWorld = WorldTest;

TEST_F(CrossGVGInWorld, AFlagBattleIsPlayedFromItsStartToItsRankingAndItsRewardsComeByMailOnce) {
    // The battle adds a role's guild only if its family id is not 0, so the role must have a guild
    // before it enters; without one its score would stay "0" and the wait below would fail.
    domain<devserver::GameMaster>().run(player(), "guild");
    // Its window on the world's Wednesday, 21:00 to 21:30.
    setClock("21:05");
    openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = FLAG_BATTLE_TAB});
    settle();
    tap("进入战场");
    ASSERT_TRUE(advanceUntilOn(CROSS_GVG_MAP_ID));
    ASSERT_TRUE(advanceUntil([] { return isOpen("CrossGVGInforView"); }));

    // The own guild takes flags and scores for them.
    ASSERT_TRUE(advanceUntil([] { return textOf("score") != "0"; }, 40));
    tap("旗帜信息");
    ASSERT_TRUE(advanceUntil([] { return isOpen("MapPanel"); }));
    EXPECT_TRUE(shows("所属帮派"));
    tap("closeBtn");
    ASSERT_TRUE(advanceUntil([] { return !isOpen("MapPanel"); }));
    tap("排行");
    ASSERT_TRUE(advanceUntil([] { return isOpen("CheckOutCrossGVGRankView"); }));
    closePanel(EventType::OPEN_CLOSE_CROSS_GVG_CHECKOUT_RANG_VIEW);

    // Another role, of no guild, comes and falls to the veteran five times.
    devserver::Player& other = domain<devserver::Accounts>().create("fighter", {"斗士"});
    // Battle state is kept per copy of the map, so the second role has to stand in the very copy
    // of the first for the kills to count in the same battle.
    domain<devserver::Maps>().moveTo(other, *domain<devserver::Maps>().copyOf(player()));
    for (int kill = 0; kill < 5; ++kill) killRole(server(), other, player());
    EXPECT_THAT(mailed(player()), IsEmpty()) << "nothing before the end";
    // Ends the battle at once: the server pays the roles on the map and then broadcasts the final
    // ranking, which opens the panel awaited next.
    domain<devserver::GameMaster>().run(player(), "gvg");
    ASSERT_TRUE(advanceUntil([] { return isOpen("CrossGVGRankView"); }));
    EXPECT_TRUE(shows(myRole().family_name()));
    EXPECT_TRUE(shows(std::to_string(devserver::Roles::of(player()).attr().combat_power()))) << "the leader's power";

    // The rewards that the role earned come by mail, each in a letter that says for what: its guild's fourth place,
    // the flags it took, the roles it killed and its coming. A second end sends nothing more.
    const std::vector<std::string> paid{
        "跨服帮派战奖励 4200008×5 25100301×100 23500603×140", "跨服帮派战奖励 25100301×30 23500603×90",
        "跨服帮派战奖励 25100301×20 23500603×60", "跨服帮派战奖励 25100301×10 23500603×30"};
    EXPECT_EQ(mailed(player()), paid);
    std::vector<std::string> words;
    for (const auto& letter : devserver::Letters::inbox(player()).letters()) words.push_back(letter.text());
    // A letter names the threshold of its reward row, not the count reached: five kills are told
    // as "at least 3".
    EXPECT_EQ(words,
              (std::vector<std::string>{"感谢你参加跨服帮派战，你的帮派获得了第4名，特地为你准备以下奖励：",
                                        "感谢你参加跨服帮派战，你为帮派夺得了至少1面旗帜，特地为你准备以下奖励：",
                                        "感谢你参加跨服帮派战，你击杀了至少3名敌方玩家，特地为你准备以下奖励：",
                                        "感谢你参加跨服帮派战，你进入战场为帮派而战，特地为你准备以下奖励："}));
    EXPECT_EQ(mailed(other), (std::vector<std::string>{"跨服帮派战奖励 25100301×10 23500603×30",
                                                       "跨服帮派战奖励 25100301×10 23500603×30"}))
        << "for falling five times and for coming; a role of no guild has no place";
    // The battle is already over, so the command is refused with this text before any payment is
    // tried, and the inbox stays as it was.
    EXPECT_EQ(domain<devserver::GameMaster>().run(player(), "gvg"), "跨服帮派战已结束");
    EXPECT_EQ(mailed(player()), paid);
}

}  // namespace

}  // namespace crossGVGTest
