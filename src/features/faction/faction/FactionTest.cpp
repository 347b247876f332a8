/*
 * Tests joining and changing a faction in two ways. The Faction tests play through the panels
 * against the development server, whose role record one of them edits to end a cool-down. The
 * FactionReplies tests deliver replies by hand, which fixes the guild, the cool-down and the
 * number of changes, and then check texts, toasts and outgoing requests.
 */
#include <fmt/format.h>

#include "config/codes/GuildTitles.h"
#include "devserver/domains/Roles.h"
#include "engine/Node.h"
#include "features/faction/faction/FactionModel.h"
#include "game/role/RoleModel.h"
#include "proto/family.pb.h"
#include "proto/role2_faction.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/GuildMember.h"
#include "support/WorldTest.h"
#include "ui/windows/PanelOpener.h"

namespace factionTest {

namespace {

using testing::Contains;
using testing::Not;

using Faction = BeginnerTest;

TEST_F(Faction, ARoleJoinsThroughTheNpcAndChangesOnceTheCoolDownIsOver) {
    openPanel(EventType::OPEN_FACTION_NPC_VIEW);
    settle();
    tap("closeBtn");
    // Closing without a faction asks first, and cancelling must leave the panel open.
    EXPECT_TRUE(shows("未加入阵营将无法参与帮派及阵营活动，是否关闭？"));
    tap("cancel");
    EXPECT_THAT(panels(), Contains("FactionNpcView"));

    tap("选择阵营");
    EXPECT_THAT(panels(), Contains("FactionChooseView"));
    EXPECT_THAT(panels(), Not(Contains("FactionNpcView")));
    EXPECT_TRUE(shows("随机加入可额外获得："));
    tap("加入神族");
    EXPECT_TRUE(shows("是否加入神族"));
    tap("confirm");
    ASSERT_TRUE(advanceUntil([] { return myRole().faction_id() == FACTION_GOD; }));
    EXPECT_THAT(toasts(), Contains("恭喜您加入神族阵营"));
    EXPECT_THAT(panels(), Not(Contains("FactionChooseView")));

    openPanel(EventType::OPEN_FACTION_NPC_VIEW);
    settle();
    tap("转换阵营");
    settle();
    EXPECT_THAT(panels(), Contains("FactionChangeView"));
    // Joining starts a cool-down of a day; a second may have passed before the text is read, so
    // both values are accepted.
    EXPECT_TRUE(shows("23:59:59") || shows("24:00:00"));
    EXPECT_TRUE(shows("首次转换阵营免费"));
    tap("action");
    EXPECT_TRUE(shows("是否转换阵营？"));
    tap("confirm");
    settle();
    // Being free does not lift the cool-down: the confirmed change is refused with a toast and the
    // faction stays.
    EXPECT_THAT(toasts(), Contains("转换阵营冷却中"));
    EXPECT_EQ(myRole().faction_id(), FACTION_GOD);

    // A last change at time 0 puts the cool-down in the past. The panel is then reopened because
    // opening it is what asks for the new value.
    devserver::Roles::of(player()).mutable_base()->set_last_faction_time(0);
    closePanel(EventType::OPEN_FACTION_CHANGE_VIEW);
    openPanel(EventType::OPEN_FACTION_CHANGE_VIEW);
    settle();
    EXPECT_TRUE(shows("无"));
    tap("action");
    tap("confirm");
    ASSERT_TRUE(advanceUntil([] { return myRole().faction_id() == FACTION_DEMON; }));
    EXPECT_THAT(toasts(), Contains("转换阵营成功"));
    EXPECT_THAT(panels(), Not(Contains("FactionChangeView")));

    openPanel(EventType::OPEN_FACTION_CHANGE_VIEW);
    settle();
    // The change just made used up the free one, so the panel now shows a price.
    EXPECT_TRUE(shows("消耗元宝："));
    EXPECT_FALSE(shows("首次转换阵营免费"));
    // Played in a window: the material's icon stood over the count-down's line.
    const Rect costs = find("costs")->getWorldBox();
    for (const char* line : {"cdCaption", "cd", "action"})
        EXPECT_FALSE(costs.intersects(find(line)->getWorldBox())) << line;
}

TEST_F(Faction, TheRandomJoinsBonusIsAnIconAsLargeAsTheButtonBesideIt) {
    // Played at 960 x 540: shrunk below the row's button, the icon's character could not be read.
    openPanel(EventType::OPEN_FACTION_CHOOSE_VIEW);
    settle();
    const Rect bonus = find("bonus")->getWorldBox();
    const Rect random = find("random")->getWorldBox();
    EXPECT_GE(bonus.height, random.height);
    for (const char* neighbour : {"bonusCaption", "random"})
        EXPECT_FALSE(bonus.intersects(find(neighbour)->getWorldBox())) << neighbour;
    // The icon must also lie wholly inside the panel, not merely clear of its neighbours.
    EXPECT_TRUE(PanelRegistry::find("FactionChooseView")->getNode()->getWorldBox().contains(bonus));
}

TEST_F(Faction, TheEquipmentPanelWaitsForAFaction) {
    openPanel(EventType::OPEN_CLOSE_FACTION_EQUIP_VIEW);
    settle();
    EXPECT_THAT(toasts(), Contains("请先加入一个阵营"));
    EXPECT_THAT(panels(), Not(Contains("FactionEquipView")));
    // Without a faction the notice is false before any recipe is looked at, whatever the bag
    // holds.
    EXPECT_FALSE(FactionModel::getInstance().isNotice(FactionTitle::MAKE));
}

using FactionReplies = ClientTest;

TEST_F(FactionReplies, AFirstJoinAndAChangeTellApartAndCloseBothPanels) {
    enterGame();
    deliver<moxproto::m_role2_faction_toc>("old_faction_id: 0 new_faction_id: 2");
    deliver<moxproto::m_role2_faction_toc>("old_faction_id: 2 new_faction_id: 1");
    // The match is exact: one toast for each reply, in the order of delivery, and no other.
    EXPECT_THAT(toasts(), testing::ElementsAre("恭喜您加入神族阵营", "转换阵营成功"));
}

/// A guild of twelve whose leader is the role, of the demons.
std::string guildOfTwelve() {
    std::string members;
    // Member 1 is the role and gets the leader's title, the other eleven title 5, so the list
    // agrees with cur_members.
    for (int id = 1; id <= 12; ++id)
        members += fmt::format("members {{ role_id: {} role_name: \"员{}\" title: {} }} ", id, id,
                               id == 1 ? FAMILY_TITLE_LEADER : 5);
    return "succ: true family_info { family_id: 900 family_name: \"霜原\" cur_members: 12 " + members + "}";
}

TEST_F(FactionReplies, ALeaderChangesForTheWholeGuildAndPaysForEachMember) {
    enterGame();
    joinTestGuild(1, [](auto& role) { role.mutable_base()->set_faction_id(FACTION_DEMON); });
    deliver<moxproto::m_family_self_toc>(guildOfTwelve());
    // Reading the requests also takes them, so this drops those sent while entering and the checks
    // below see only what follows.
    requests();

    openPanel(EventType::OPEN_FACTION_CHANGE_VIEW);
    EXPECT_THAT(requests(), Contains("m_role2_faction_info_tos"));
    // Even the first change costs the leader: 10000 ingots and 5 tokens for each of the twelve.
    deliver<moxproto::m_role2_faction_info_toc>("cd: 3725 change_faction_times: 0");
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds; twelve members cost 12 x 10000 = 120000
    // ingots and 12 x 5 = 60 tokens, of which the role holds none.
    for (const char* shown : {"01:02:05", "120000", "0/60"}) EXPECT_TRUE(shows(shown)) << shown;
    EXPECT_FALSE(shows("首次转换阵营免费"));
    tap("action");
    // The question is read while it is still on screen, before the tap that answers it.
    const bool askedForTheGuild = shows("是否全帮派转换阵营？");
    tap("confirm");
    EXPECT_TRUE(askedForTheGuild);
    EXPECT_EQ(requests(), Texts{"m_role2_faction_tos"}) << "the other faction, 0, a field not shown";
}

TEST_F(FactionReplies, AMemberWhoIsNotTheLeaderMustLeaveTheGuildFirst) {
    enterGame();
    joinTestGuild(1, [](auto& role) { role.mutable_base()->set_faction_id(FACTION_GOD); });
    // Here the role is member 1 with title 5, and member 2 holds the leader's title.
    deliver<moxproto::m_family_self_toc>(R"(succ: true family_info { family_id: 900
        members { role_id: 2 role_name: "主" title: 1 } members { role_id: 1 role_name: "我" title: 5 } })");
    openPanel(EventType::OPEN_FACTION_CHANGE_VIEW);
    deliver<moxproto::m_role2_faction_info_toc>("cd: 0 change_faction_times: 0");
    EXPECT_TRUE(shows("首次转换阵营免费"));
    // With no cool-down left and a free change, only the guild membership can stop the role.
    EXPECT_TRUE(shows("无"));
    requests();
    tap("action");
    EXPECT_THAT(toasts(), Contains("转换阵营，请先退出帮派"));
    // The refusal comes from the client itself: a toast, and nothing sent.
    EXPECT_TRUE(requests().empty());
}

TEST_F(FactionReplies, ACountOfAMaterialNeedsAllOfItsPair) {
    enterGame();
    const auto recipe = gameconfig::compose().find(433);
    ASSERT_TRUE(recipe);
    // The expected 0 differs from an empty count, which would mean a recipe without materials;
    // here there are materials, but not enough for one piece.
    EXPECT_EQ(FactionModel::makeableCount(*recipe), 0);
}

}  // namespace

}  // namespace factionTest
