/*
 * Checks the guardian's panels on the client alone: the tests deliver the server's messages by
 * hand as protobuf text, tap the controls, and compare the requests, toasts and labels that
 * follow. Because no answer comes by itself, each reply a panel waits for has to be delivered
 * before its effect is checked.
 */
#include <fmt/format.h>

#include "engine/Node.h"
#include "features/guild/guardian/GuidePsEvents.h"
#include "game/role/RoleModel.h"
#include "proto/family.pb.h"
#include "proto/family_defensor.pb.h"
#include "proto/map.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/SettledClientTest.h"
#include "ui/controls/EditBox.h"
#include "ui/windows/PanelOpener.h"

namespace guardianTest {

using namespace moxproto;
using testing::Contains;

namespace {

class Guardian : public SettledClientTest {
protected:
    // Makes the client's own role the sole member of guild 900, at the given level and post.
    // Calling it again replaces the level, as the first test does when it goes from 5 to 6. The
    // doubled braces are fmt's escape for the single ones of the message text.
    void joinGuild(int level, int post) {
        deliver<m_family_self_toc>(fmt::format(
            "succ: true family_info {{ family_id: 900 level: {} members {{ role_id: {} role_name: '我' title: {} }} }}",
            level, dataGlobal().myId, post));
        frame();
    }
    // Reading the requests also takes them away, so a bare call discards what came before and the
    // next one returns only what was sent since.
    Texts guardian() { return requestsOf({"m_family_defensor"}); }
};

TEST_F(Guardian, OpensForAGuildOfTheLevelThatTheSettingsName) {
    openPanel(EventType::OPEN_CLOSE_GUIDE_PS_VIEW);
    EXPECT_FALSE(isOpen("GuidePsView"));
    EXPECT_TRUE(toasts().empty()) << "a role without a guild is told nothing";
    joinGuild(5, 1);
    openPanel(EventType::OPEN_CLOSE_GUIDE_PS_VIEW);
    EXPECT_THAT(toasts(), Contains("帮派等级达到6级开放，请提升帮派等级！"));
    joinGuild(6, 1);
    // Three cases in rising order: no guild is met with silence, level 5 with a toast, and level 6
    // opens the panel, which at once asks for the guardian's state.
    openPanel(EventType::OPEN_CLOSE_GUIDE_PS_VIEW);
    ASSERT_TRUE(isOpen("GuidePsView"));
    EXPECT_EQ(guardian(), Texts{"m_family_defensor_info_tos"});
}

TEST_F(Guardian, ThePanelShowsTheLevelAndTheNextAndWhatActivationOffers) {
    joinGuild(6, 1);
    openPanel(EventType::OPEN_CLOSE_GUIDE_PS_VIEW);
    deliver<m_family_defensor_info_toc>("level: 1 is_active: false current_value: 250");
    EXPECT_EQ(textOf("cur1"), "等级:1");
    EXPECT_EQ(textOf("cur2"), "攻击:+1000");
    EXPECT_EQ(textOf("cur5"), "战斗力:+20000");
    EXPECT_EQ(textOf("cur6"), "庇护值达到:200");
    EXPECT_EQ(textOf("next1"), "等级:2");
    EXPECT_TRUE(find("inactive"));
    EXPECT_FALSE(find("当前庇护值:250")) << "hidden while inactive";
    // Drops the info request sent by opening the panel, so that the activation is the only one
    // left to compare.
    guardian();
    tap("激 活");
    tap("confirm");
    EXPECT_EQ(guardian(), Texts{"m_family_defensor_active_tos"});
    EXPECT_FALSE(isOpen("GuidePsView"));

    openPanel(EventType::OPEN_CLOSE_GUIDE_PS_VIEW);
    // At the last level there is no next one to show, so the notice of the highest level stands in
    // its place.
    deliver<m_family_defensor_info_toc>("level: 30 is_active: true current_value: 343200");
    EXPECT_TRUE(shows("当前已达最高守护等级"));
    EXPECT_FALSE(find("next1"));
    EXPECT_EQ(textOf("value"), "当前庇护值:343200");
    EXPECT_FALSE(find("激 活"));
}

TEST_F(Guardian, TheRulesBoxIsOfItsOwnSizeAndHoldsTheFiveRules) {
    joinGuild(6, 1);
    openPanel(EventType::OPEN_CLOSE_GUIDE_PS_VIEW);
    tap("help");
    const Node* rules = find("scrollview");
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->getParent()->getContentSize(), (Size{600, 300}));
    EXPECT_TRUE(shows("5、退出帮派以及帮派降级导致帮派守护神进入非激活状态"));
}

TEST_F(Guardian, OnlyTheLeaderAndTheDeputyActivate) {
    // Post 3 is refused on the client: the tap gives a toast and no request leaves, whereas post 1
    // gets as far as the confirmation.
    joinGuild(6, 3);
    openPanel(EventType::OPEN_CLOSE_GUIDE_PS_VIEW);
    deliver<m_family_defensor_info_toc>("level: 0 is_active: false");
    guardian();
    tap("激 活");
    EXPECT_THAT(toasts(), Contains("只有帮主、副帮主才可以进行激活操作!"));
    EXPECT_EQ(guardian(), Texts{});
}

TEST_F(Guardian, ADonationIsCheckedAgainstEitherKindOfIngots) {
    // The role holds 30,000 of each kind. Typing 5 asks for 50,000, which the two would cover
    // together but neither does alone, so the refusal shows that they are not added up; 3 asks for
    // exactly 30,000 and passes.
    RoleModel::getInstance().setModel([](p_role_detail& role) {
        role.mutable_attr()->set_silver(30000);
        role.mutable_attr()->set_silver_bind(30000);
    });
    openPanel(EventType::OPEN_CLOSE_DONATE_TIPS_VIEW);
    const struct {
        const char* typed;
        const char* refusal;
    } refusals[] = {{"0", "请输入要捐赠的元宝数额"},
                    {"abc", "请输入要捐赠的元宝数额"},
                    {"0.5", "捐献元宝最小为10000"},
                    {"5", "元宝不足"}};
    // Each refusal also empties the field and sends nothing. 0.5 would be 5,000 ingots, under the
    // minimum of 10,000.
    for (const auto& r : refusals) {
        dynamic_cast<EditBox*>(find("amount"))->setString(r.typed);
        tap("确 定");
        EXPECT_THAT(toasts(), Contains(r.refusal)) << r.typed;
        EXPECT_EQ(dynamic_cast<EditBox*>(find("amount"))->getString(), "") << r.typed;
    }
    EXPECT_EQ(guardian(), Texts{});
    dynamic_cast<EditBox*>(find("amount"))->setString("3");
    tap("确 定");
    EXPECT_EQ(guardian(), Texts{"m_family_defensor_donate_tos value: 3"});
    EXPECT_FALSE(isOpen("DonateTipsView"));

    // The dialog closed on sending; the reply brings the toast and a fresh info request, since it
    // carries only the points given.
    deliver<m_family_defensor_donate_toc>("value: 3");
    EXPECT_THAT(toasts(), Contains("捐献成功,提高3庇佑值"));
    EXPECT_EQ(guardian(), Texts{"m_family_defensor_info_tos"});
}

TEST_F(Guardian, TheChallengeShowsATimeLeftOnlyWhenTheServerGivesAnEndAndEndsInItsResultBox) {
    deliver<m_family_defensor_active_toc>();
    EXPECT_TRUE(isOpen("GuidePsViewInfoView"));
    EXPECT_TRUE(shows("击败帮派守护神"));
    EXPECT_FALSE(shows("副本剩余时间")) << "no table gives the challenge a time, so no clock stands at zero";
    EXPECT_FALSE(shows("00:00:00"));
    // The countdown is the moment of the end on the server's clock, not a duration: 90 seconds
    // ahead reads 00:01:30, and 0 takes the clock away again.
    deliver<m_map_option_toc>(fmt::format("countdown: {}", gameGlobal().serverTime + 90));
    EXPECT_EQ(textOf("time"), "副本剩余时间:00:01:30");
    deliver<m_map_option_toc>("countdown: 0");
    EXPECT_FALSE(shows("副本剩余时间"));
    deliver<m_family_defensor_quit_toc>("is_active: true");
    EXPECT_FALSE(isOpen("GuidePsViewInfoView"));
    EXPECT_TRUE(shows("挑战成功，激活帮派守护神！"));
    tap("确 定");
    // An empty message leaves is_active at its protobuf default, false, which is the lost
    // challenge.
    deliver<m_family_defensor_quit_toc>("");
    EXPECT_TRUE(shows("挑战失败，请提高战力再战！"));
}

}  // namespace

}  // namespace guardianTest
