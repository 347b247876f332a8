/*
 * Tests the escort through what a player sees and what the client sends. One test plays a whole
 * escort in a simulated world, up to the letter that brings the reward. The others deliver the
 * server's messages by hand, in the order the client would meet them, and check texts, toasts,
 * panels and requests.
 */
#include <fmt/format.h>

#include "features/mail/server/Letters.h"
#include "features/quests/escort/EscortModel.h"
#include "game/scene/SceneEvents.h"
#include "proto/send_npc.pb.h"
#include "runtime/state/GameGlobal.h"
#include "support/RoleStates.h"
#include "support/WorldTest.h"

namespace escortTest {

using namespace moxproto;
using testing::Contains;
using testing::IsEmpty;

namespace {

constexpr int64_t PLAINS = 100003;

using Escort = ClientTest;
using EscortInWorld = WorldTest;

TEST_F(EscortInWorld, APrisonerIsChosenWalkedToTheGateAndPaidFor) {
    const auto askWarden = [] {
        openPanel<EventType::OPEN_NPC_TALK_VIEW>({.ignoreTask = true}, {.npcid = EscortModel::ESCORT_NPC_ID});
    };
    askWarden();
    settle();
    EXPECT_TRUE(shows("点击刷新高级囚犯"));
    tap("刷新");
    settle();
    EXPECT_THAT(toasts(), Contains("刷新成功，当前囚犯为刑天"));
    EXPECT_TRUE(shows("点击开始押送"));
    tap("开始押送");
    settle();
    EXPECT_TRUE(shows("霜原城_东门狱卒"));
    // The escort is under way, so the same NPC now runs into the check in requestSendNpcType().
    askWarden();
    EXPECT_THAT(toasts(), Contains("请先完成当前押送任务"));

    // Nothing needs to be tapped on the way: the start reply has already sent the role to the
    // delivery NPC, where the claim is offered.
    ASSERT_TRUE(advanceUntil([] { return find("免费领取") != nullptr; }, 60));
    tap("免费领取");
    settle();
    EXPECT_FALSE(shows("送往地点"));
    EXPECT_FALSE(shows("是否找押送NPC"));
    EXPECT_THAT(panels(), IsEmpty());
    // The reward comes by mail, as the game says it does.
    const auto& letters = devserver::Letters::inbox(player()).letters();
    ASSERT_FALSE(letters.empty());
    EXPECT_EQ(letters[0].title(), "押送奖励");
    ASSERT_EQ(letters[0].goods_size(), 2);
    EXPECT_EQ(letters[0].goods(0).key(), 21000111);
    EXPECT_EQ(letters[0].goods(0).val(), 200);
}

TEST_F(Escort, ThePanelNeedsItsLevelAndARefreshItsItem) {
    setRole(99);
    openPanel(EventType::OPEN_CLOSE_ESCORT_PRISONER_VIEW);
    EXPECT_THAT(toasts(), Contains("人物等级达到100才开放"));

    setRole(100);
    openPanel(EventType::OPEN_CLOSE_ESCORT_PRISONER_VIEW);
    EXPECT_THAT(requests(), Contains("m_send_npc_random_tos type: 1"));
    // The message leaves out free_num, which protobuf reads as 0. The refresh then costs an item,
    // and as the bag has none, the tap opens the purchase and sends nothing.
    deliver<m_send_npc_random_toc>("type: 1 level: 3");
    EXPECT_EQ(textOf("refreshLine"), "囚犯刷新令（可免费刷新0次）");
    tap("刷新");
    EXPECT_THAT(sent<m_send_npc_random_tos>(), IsEmpty());
    EXPECT_THAT(panels(), Contains("GoodsBuyView"));
}

TEST_F(Escort, TheBoxCountsDownAndAFailureLeadsToThePrompt) {
    setRole(100);
    // The prompt expected at the end does not appear in the main city.
    gameGlobal().map.mapId = PLAINS;
    // More than an hour, to show that the minutes run on past 59.
    deliver<m_send_npc_info_toc>("type: 1 level: 2 countdown: 3725");
    EXPECT_EQ(textOf("time"), "剩余时间：62：05");
    deliver<m_send_npc_info_toc>("type: 1 level: 2 countdown: 2");
    // Outlasts the countdown of 2 seconds. The ended text has a plain colon, where the running
    // time has a full-width one.
    advance(3);
    EXPECT_EQ(textOf("time"), "剩余时间：00:00");
    tap("放弃");
    tap("confirm");
    EXPECT_THAT(requests(), Contains("m_send_npc_end_tos type: 2"));

    deliver<m_send_npc_end_toc>("type: 3");
    EXPECT_THAT(toasts(), Contains("押送失败"));
    EXPECT_EQ(requests(), Texts{"m_send_npc_type_tos"});
    deliver<m_send_npc_type_toc>("type: 1 remain: 2");
    EXPECT_TRUE(shows("今天还能参加2次每日押送,是否找押送NPC？"));
}

TEST_F(Escort, AMultipleClaimNeedsDiamondsAndThenTheVipLevel) {
    // The celebration turns the multiple claim from threefold into fivefold.
    celebrate();
    setRole(100);
    deliver<m_send_npc_gold_finish_toc>();
    // Asks for the same panel a second time; only one may be open afterwards. It shows the top
    // grade's prisoner although no prisoner was reported in this test.
    deliver<m_send_npc_type_toc>("status: 2");
    EXPECT_EQ(panels(), Texts{"NpcEscortPrisonerCompleteView"});
    EXPECT_TRUE(shows("刑天"));
    tap("五倍领取");
    EXPECT_THAT(toasts(), Contains("钻石不足。"));

    // Now the diamonds suffice, but VIP 14 is one short of the level that the alert names.
    setRole(100, 14, 10000);
    tap("五倍领取");
    EXPECT_TRUE(shows("晋升VIP15可领取多倍奖励"));
    tap("cancel");
    EXPECT_THAT(sent<m_send_npc_end_tos>(), IsEmpty());

    setRole(100, 15, 10000);
    // The open panel rewrites its hint on this event, and at VIP 15 the hint names the price.
    dispatchEvent<EventType::GET_SUPER_VIP_INFO>({});
    EXPECT_EQ(textOf("hint"), fmt::format("消耗{}钻石", EscortModel::terms()->eightTimesReward()));
    tap("五倍领取");
    EXPECT_THAT(requests(), Contains("m_send_npc_end_tos type: 6"));
    EXPECT_THAT(panels(), IsEmpty());
}

}  // namespace

}  // namespace escortTest
