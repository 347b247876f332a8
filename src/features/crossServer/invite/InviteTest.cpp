/*
 * Drives the invite list and the invitation dialog from outside: it taps labels, delivers server
 * messages as text and checks the requests, texts and toasts that follow. The fixture gives the
 * player id 42 and the name "本人", on which the checks for one's own row and one's own invitation
 * depend.
 */
#include "config/InstanceMaps.h"
#include "game/role/RoleModel.h"
#include "proto/cross_4v4.pb.h"
#include "proto/family.pb.h"
#include "proto/friend.pb.h"
#include "support/CrossServerFixture.h"

namespace inviteTest {

using namespace moxproto;
using namespace testing;

namespace {

class Invite : public CrossServerTest {
protected:
    void SetUp() override {
        CrossServerTest::SetUp();
        RoleModel::getInstance().setModel([](auto& role) {
            role.mutable_base()->set_role_id(42);
            role.mutable_base()->set_role_name("本人");
        });
        // Reading the requests also empties the record, so this discards what the set-up sent and
        // the tests start from none.
        requests();
    }
};

TEST_F(Invite, EachTabListsItsOnlinePlayersOfLevel120AndMore) {
    openPanel(EventType::OPEN_CLOSE_INVITE_LIST_VIEW);
    EXPECT_EQ(requests(), Texts{});
    tap("好友");
    EXPECT_EQ(requests(), Texts{"m_friend_list_tos"});
    // The tab is already chosen, so no second request may go out.
    tap("好友");
    EXPECT_EQ(requests(), Texts{});
    // One row passes and two fail for a single reason each: 乙 is one level short, and id 42 is the
    // player himself. The tag in the first name must appear as typed, not as markup.
    deliver<m_friend_list_toc>(R"(friend_list { roleid: 5 rolename: "<b>甲" level: 120 category: 2 is_online: true }
        friend_list { roleid: 6 rolename: "乙" level: 119 is_online: true }
        friend_list { roleid: 42 rolename: "本人" level: 300 is_online: true })");
    EXPECT_THAT(texts(), IsSupersetOf({"<b>甲", "120", "仙族"}));
    EXPECT_FALSE(shows("乙"));
    EXPECT_FALSE(shows("本人"));
    // Two taps give two requests: the button does not lock after the first.
    tap("邀请");
    tap("邀请");
    EXPECT_EQ(requests(),
              (Texts{"m_cross_4v4_team_invite_tos invit_roleid: 5", "m_cross_4v4_team_invite_tos invit_roleid: 5"}));

    tap("帮派成员");
    // The friends must be gone before the guild's reply arrives.
    EXPECT_FALSE(shows("<b>甲"));
    EXPECT_EQ(requests(), Texts{"m_family_self_tos"});
    // The second member leaves out online, which reads as false. Neither has a category, hence
    // "战士" below.
    deliver<m_family_self_toc>(R"(succ: true family_info {
        members { role_id: 7 role_name: "帮众" online: true role_level: 150 }
        members { role_id: 8 role_name: "离线" role_level: 150 } })");
    EXPECT_TRUE(shows("帮众"));
    EXPECT_TRUE(shows("战士"));
    EXPECT_FALSE(shows("离线"));
    // Asking for the guild's members must not bring up the guild's own panel.
    EXPECT_THAT(panels(), Not(Contains("FamilyView")));

    // Back on the friends: a guild refresh that comes meanwhile does not take their place; nobody left says so.
    tap("好友");
    deliver<m_friend_list_toc>(R"(friend_list { roleid: 6 rolename: "乙" level: 119 is_online: true })");
    EXPECT_TRUE(shows("暂无可邀请的在线玩家"));
    deliver<m_family_self_toc>(R"(succ: true family_info {
        members { role_id: 7 role_name: "帮众" online: true role_level: 150 } })");
    EXPECT_FALSE(shows("帮众"));
    EXPECT_TRUE(shows("暂无可邀请的在线玩家"));
}

TEST_F(Invite, AnInvitationAsksWhetherToJoinAndAnswersEitherWay) {
    // The owner's name is the player's own, so the reply confirms an invitation sent and opens no
    // dialog.
    deliver<m_cross_4v4_team_invite_toc>(R"(owner_name: "本人" team_id: 3)");
    EXPECT_EQ(lastToast(), "已发送邀请!");
    deliver<m_cross_4v4_team_invite_toc>(R"(owner_name: "<i>队长" team_id: 3)");
    EXPECT_TRUE(shows("<i>队长想邀请你参加跨服3v3,请问你是否同意？"));
    tap("confirm");
    EXPECT_EQ(requests(), Texts{"m_cross_4v4_team_join_tos team_id: 3"});
    // A different team id shows that the refusal answers this invitation and not the one before.
    deliver<m_cross_4v4_team_invite_toc>(R"(owner_name: "<i>队长" team_id: 4)");
    tap("cancel");
    EXPECT_EQ(requests(), Texts{"m_cross_4v4_team_refuse_tos team_id: 4"});

    // On the arena's own map an invitation is dropped, while the refusals below still give their
    // toasts.
    standOn(CROSS_3V3_MAP_ID);
    deliver<m_cross_4v4_team_invite_toc>(R"(owner_name: "<i>队长" team_id: 5)");
    EXPECT_FALSE(shows("想邀请你"));
    deliver<m_cross_4v4_team_refuse_toc>(R"(role_id: 9 role_name: "<u>丙")");
    EXPECT_EQ(lastToast(), "<u>丙拒绝了加入你的战队");
    // The player's own id selects the wording for the one who refused; no name is needed.
    deliver<m_cross_4v4_team_refuse_toc>("role_id: 42");
    EXPECT_EQ(lastToast(), "已拒绝加入战队!");
}

}  // namespace

}  // namespace inviteTest
