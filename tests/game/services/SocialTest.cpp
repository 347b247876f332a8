/*
 * Checks friends, the blacklist, looking up other roles, and teams, from the request to what the
 * panels show. Most tests raise a request event or tap a button, let the local server answer with
 * settle(), then read SocialModel or the texts on screen. Where a second player is needed, a
 * LocalPeer logs in and sends that player's messages, and its take() shows what the server told
 * them. Replies with special content are delivered by hand.
 */
#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "game/items/SuitModel.h"
#include "game/role/RoleModel.h"
#include "game/social/SocialController.h"
#include "game/social/SocialEvents.h"
#include "game/social/SocialModel.h"
#include "game/social/TeamView.h"
#include "proto/friend.pb.h"
#include "proto/role_lookup.pb.h"
#include "proto/team.pb.h"
#include "support/WorldTest.h"

namespace {

using testing::Contains;
using testing::Not;

using Social = WorldTest;

Texts namesOf(const std::vector<SocialModel::FriendRecord>& roles) {
    Texts names;
    for (const auto& role : roles) names.push_back(role.rolename());
    return names;
}

TEST_F(Social, TheListsComeOnEnteringAndAgainWithTheirEvent) {
    const SocialModel& model = SocialModel::getInstance();
    // These lists came with the entry into the game; nothing has been requested yet.
    EXPECT_EQ(namesOf(model.getFriendListByType(SocialModel::FRIEND)), (Texts{"云中客", "北风", "月下独行"}));
    EXPECT_EQ(namesOf(model.getFriendListByType(SocialModel::BLACKLIST)), Texts{"无名氏"});
    EXPECT_TRUE(model.isOnBlacklist(900004));
    EXPECT_FALSE(model.isOnBlacklist(900001));

    // Starts at -1 so that a reply which never came is not mistaken for one with nobody online.
    int online = -1;
    listen<EventType::M_FRIEND_LIST_TOC>(this, [&](const moxproto::m_friend_list_toc& reply) {
        online =
            static_cast<int>(std::ranges::count_if(reply.friend_list(), [](auto& role) { return role.is_online(); }));
    });
    SocialController::m_friend_list_tos();
    settle();
    EXPECT_EQ(online, 2);
}

TEST_F(Social, MakingATeamGivesTheRoleItsTeamAndMemberList) {
    int teamChanges = 0, listChanges = 0;
    listen<EventType::ROLE_TEAM_ID_CHANGED>(this, [&] { ++teamChanges; });
    SocialModel::getInstance().team_member_list.connect(*this, [&] { ++listChanges; });
    EXPECT_TRUE(SocialModel::getInstance().getTeamMemberList().empty());

    dispatchEvent<EventType::REQUEST_TEAM_CREATE>({.role_id = myRole().role_id()});
    settle();
    // A team bears the id of the role that leads it, so the founder's team id equals its role id.
    // Later tests compare against the leader's id for the same reason.
    EXPECT_EQ(myRole().team_id(), myRole().role_id());
    EXPECT_EQ(teamChanges, 1);
    // One creation gives one announcement of each kind; a second would make listeners rebuild
    // their lists for nothing.
    EXPECT_EQ(listChanges, 1);
    const auto& members = SocialModel::getInstance().getTeamMemberList();
    ASSERT_EQ(members.size(), 1);
    EXPECT_TRUE(members[0].is_leader);
    EXPECT_EQ(members[0].role_name, myRole().role_name());
    EXPECT_EQ(members[0].level, myRole().level());

    // A role that is in a team cannot found another: the server refuses and the tip says so.
    dispatchEvent<EventType::REQUEST_TEAM_CREATE>({.role_id = myRole().role_id()});
    settle();
    EXPECT_TRUE(shows("你已经在队伍中了"));
}

TEST_F(Social, AFriendIsAskedForByName) {
    dispatchEvent<EventType::REQUEST_ADD_FRIEND>({.role_name = "<b>云中客"});
    // The name goes out exactly as typed, markup signs included, since the server finds the role
    // by it.
    EXPECT_EQ(sent<moxproto::m_friend_add_tos>().at(0).rolename(), "<b>云中客");
    settle();
    EXPECT_TRUE(shows("好友申请已发送"));
}

TEST_F(Social, ALookUpShowsTheRoleAndItsWaysToBeReached) {
    dispatchEvent<EventType::REQUEST_LOOKUP_PLAYER>({.role_id = 900001});
    EXPECT_EQ(requests(), Texts{"m_role_lookup_tos role_id: 900001"});
    settle();
    ASSERT_THAT(panels(), Contains("OtherRoleView"));
    for (const char* shown :
         {"云中客", "等级：2转 180级", "职业：", "帮派：霜原听雪", "VIP：6", "战力：58000", "86000"})
        EXPECT_TRUE(shows(shown)) << shown;
    // This line stands for a role without equipment, so it must be missing here.
    EXPECT_FALSE(shows("未穿戴装备"));
    tap("加为好友");
    EXPECT_EQ(sent<moxproto::m_friend_add_tos>().at(0).rolename(), "云中客");
}

TEST_F(Social, ALookUpForTheDetailsOnlyOpensNothingAndARefusalIsTold) {
    // With isNotOpenRolePanel the reply is stored in the model for whoever asked, and no panel
    // opens.
    dispatchEvent<EventType::REQUEST_LOOKUP_PLAYER>({.role_id = 900002, .isNotOpenRolePanel = true});
    settle();
    EXPECT_THAT(panels(), Not(Contains("OtherRoleView")));
    ASSERT_TRUE(SocialModel::getInstance().lookedUp());
    EXPECT_EQ(SocialModel::getInstance().lookedUp()->role_name(), "北风");

    dispatchEvent<EventType::REQUEST_LOOKUP_PLAYER>({.role_id = 123456789});
    // An id that belongs to nobody. The refusal must show as a tip and must not open a panel
    // without a role in it.
    settle();
    EXPECT_TRUE(shows("该玩家不存在"));
    EXPECT_THAT(panels(), Not(Contains("OtherRoleView")));
}

TEST_F(Social, ARoleOfTheServerIsDescribedAsItStandsAndItsNameShowsAsTyped) {
    dispatchEvent<EventType::REQUEST_LOOKUP_PLAYER>({.role_id = myRole().role_id()});
    settle();
    ASSERT_THAT(panels(), Contains("OtherRoleView"));
    EXPECT_TRUE(shows(myRole().role_name()));
    EXPECT_TRUE(shows(fmt::format("战力：{}", myRole().combat_power())));
    EXPECT_FALSE(shows("未穿戴装备")) << "the veteran wears a full set";

    // A name that looks like markup. It has to appear letter by letter, not as a red x.
    const std::string name = "<font color='red'>x</font>";
    deliver<moxproto::m_role_lookup_toc>(fmt::format("role_id: 7 role_name: \"{}\"", name));
    EXPECT_TRUE(shows(name));
    // The reply lists no equipment, and the panel still open from the first look-up has to change
    // from the veteran's full set to the empty state.
    EXPECT_TRUE(shows("未穿戴装备"));
}

TEST_F(Social, ALookedUpRolesClassAndPiecesServeTheTipsOfItsPieces) {
    // So a piece of another role shown in the chat reads that role's class and slots, not the player's.
    deliver<moxproto::m_role_lookup_toc>("role_id: 7 category: 3 equips { id: 1 typeid: 710000 tipin_level: 5 }");
    const SuitModel& suits = SuitModel::getInstance();
    EXPECT_EQ(suits.getRoleInfoSex(), 3);
    // The one piece of the reply belongs to slot 101 and has level 5; slot 102 has no piece and
    // gives 0.
    EXPECT_EQ(suits.getEquipsParsTaoZuangLvlByKind(SuitModel::TYPE_TI_PIN, 101, true), 5);
    EXPECT_EQ(suits.getEquipsParsTaoZuangLvlByKind(SuitModel::TYPE_TI_PIN, 102, true), 0);

    // Another look-up replaces the first completely. Were the old pieces kept, slot 101 would
    // still give level 5 under the new role's class.
    deliver<moxproto::m_role_lookup_toc>("role_id: 8 category: 2");
    EXPECT_EQ(suits.getRoleInfoSex(), 2);
    EXPECT_EQ(suits.getEquipsParsTaoZuangLvlByKind(SuitModel::TYPE_TI_PIN, 101, true), 0);
}

TEST_F(Social, APieceOfTheLookedUpRoleTellsTheGemsOfThatRolesSlot) {
    dispatchEvent<EventType::REQUEST_LOOKUP_PLAYER>({.role_id = 7});
    // The reply is written out here so that the piece, its slot and its gem are known.
    deliver<moxproto::m_role_lookup_toc>(
        "role_id: 7 role_name: \"北风\" category: 1 "
        "equips { id: 1 typeid: 710000 loadposition: 1 baoshi_list { typeid: 28610103 pos: 2 } }");
    ASSERT_THAT(panels(), Contains("OtherRoleView"));
    // The gem is not named before the tap, so its later appearance comes from the tip of the
    // piece.
    EXPECT_FALSE(shows("3级攻击宝石"));
    ASSERT_FALSE(find("equips")->getChildren().empty());
    tap(*find("equips")->getChildren().front());
    EXPECT_TRUE(shows("3级攻击宝石"));
}

TEST_F(Social, TheTeamPanelJoinsAnotherRolesTeamAndLeavesIt) {
    // The leader has to be logged in and in the game before the team is founded, so that the panel
    // finds a team to list.
    devserver::Player& leader = domain<devserver::Accounts>().create("teamleader", {"同行者"});
    devserver::LocalPeer peer(server());
    peer.send(domain<devserver::Accounts>().loginRequest("teamleader"));
    server().enterGame(leader);
    peer.send(moxproto::m_team_create_tos());
    settle();

    openPanel(EventType::OPEN_CLOSE_TEAM_VIEW);
    settle();
    EXPECT_TRUE(shows("你当前没有队伍"));
    tap("加入队伍");
    settle();
    EXPECT_TRUE(shows("同行者"));
    EXPECT_TRUE(shows("人数：1"));
    tap("申请");
    settle();
    // The role is in the leader's team as soon as the application is answered. The tip for an
    // application still waiting must therefore stay out.
    EXPECT_EQ(myRole().team_id(), leader.id);
    EXPECT_THAT(toasts(), Contains("已加入队伍")) << "the local leader takes the role in at once";
    EXPECT_THAT(toasts(), Not(Contains("入队申请已发送")));
    EXPECT_TRUE(shows("人数：2")) << "the joined team's row counts the members that the news of the team names";
    EXPECT_FALSE(shows("人数：1"));
    EXPECT_FALSE(find("apply")) << "nobody applies to his own team";
    tap("我的队伍");
    settle();
    ASSERT_TRUE(find("members"));
    // Just the texts inside the member list are read, since the names could also stand elsewhere
    // on the screen.
    const Texts members = texts(*find("members"));
    for (const std::string& shown :
         {std::string("队长"), std::string("同行者"), std::string("队员"), myRole().role_name()})
        EXPECT_THAT(members, Contains(shown));
    // Several messages about the team may have arrived; the last one holds the present state.
    EXPECT_EQ(peer.take<moxproto::m_team_info_toc>().back().members_size(), 2) << "the leader hears of it";

    tap("退出队伍");
    settle();
    EXPECT_EQ(myRole().team_id(), 0);
    EXPECT_TRUE(shows("你当前没有队伍"));
    tap("加入队伍");
    settle();
    // The team lives on with its leader after the role has left, so it is offered again and its
    // button is back.
    EXPECT_TRUE(find("apply")) << "the team left is one to join again";
    tap("我的队伍");
    settle();
    tap("创建队伍");
    settle();
    // Founding a team by the panel's button makes the role its own leader.
    EXPECT_EQ(myRole().team_id(), myRole().role_id());
}

TEST_F(Social, AnInvitationIsAskedOfTheRoleInvitedWhoJoinsByAgreeing) {
    devserver::Player& inviter = domain<devserver::Accounts>().create("inviter", {"<b>邀请者</b>"});
    devserver::LocalPeer peer(server());
    // The inviter founds no team beforehand. The team comes into being when the invitation is
    // accepted, under the inviter's id.
    peer.send(domain<devserver::Accounts>().loginRequest("inviter"));
    server().enterGame(inviter);
    moxproto::m_team_invite_tos invite;
    invite.set_role_id(myRole().role_id());
    peer.send(invite);
    settle();
    // An error code of 0 tells the inviter that the invitation went out, before the invited role
    // has answered.
    EXPECT_EQ(peer.take<moxproto::m_team_invite_toc>().back().err_code(), 0);
    EXPECT_TRUE(shows("<b>邀请者</b>邀请你加入队伍，是否同意？")) << "another player's name shows as typed";
    EXPECT_EQ(myRole().team_id(), 0) << "nobody joins before agreeing";
    tap("confirm");
    settle();
    EXPECT_EQ(myRole().team_id(), inviter.id) << "the inviter, who had no team, leads the one joined";
    EXPECT_THAT(toasts(), Contains("已加入队伍")) << "agreeing joins, and says so";
    EXPECT_THAT(toasts(), Not(Contains("入队申请已发送")));
    EXPECT_EQ(peer.take<moxproto::m_team_info_toc>().back().members_size(), 2);

    // The same message again, but the role is in a team by now. The inviter gets the reason and
    // the role is not asked a second time.
    peer.send(invite);
    settle();
    EXPECT_EQ(peer.take<moxproto::m_team_invite_toc>().back().reason(), "对方已在队伍中");
    EXPECT_FALSE(shows("<b>邀请者</b>邀请你加入队伍，是否同意？"));

    // One id belongs to nobody and the other is the player's own. Both get the answer for someone
    // who is not online, and no success tip may show beside it.
    for (const int64_t nobody : {inviter.id + 1000, myRole().role_id()}) {
        dispatchEvent<EventType::REQUEST_TEAM_INVITE>(TeamInvitation{nobody, myRole().team_id()});
        settle();
        EXPECT_THAT(toasts(), Contains("对方不在线")) << nobody;
        EXPECT_THAT(toasts(), Not(Contains("组队邀请已发送")));
    }
}

TEST_F(Social, AskingToJoinOpensTheTeamsToJoin) {
    // Opening the panel on this tab must ask for the teams by itself, without a tap. With no other
    // team about, the tab says so instead of staying blank.
    openPanel(EventType::OPEN_CLOSE_TEAM_VIEW, {.index = TeamView::JOIN_INDEX});
    settle();
    EXPECT_TRUE(shows("附近没有可加入的队伍"));
    EXPECT_THAT(requests(), Contains("m_team_list_tos"));
}

}  // namespace
