/*
 * Tests the quest activities: escort, trial, bounties, idle experience, boss lists and statues.
 * Many cases deliver server messages written as text and then check the requests, toasts and texts
 * that follow; those built on WorldTest also walk, fight and travel in a world. Reading the
 * requests empties their list, so a bare call to requests() drops what came before and the next
 * check sees only new ones.
 */
#include <fmt/format.h>

#include "config/WorldConstants.h"
#include "features/quests/bossList/BossListModel.h"
#include "features/quests/escort/EscortModel.h"
#include "features/quests/mission/MissionEvents.h"
#include "features/quests/mission/MissionModel.h"
#include "features/quests/statues/StatueModel.h"
#include "features/quests/trial/TrialController.h"
#include "features/quests/trial/TrialModel.h"
#include "game/role/MultipleReward.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneEvents.h"
#include "proto/all_boss.pb.h"
#include "proto/guaji.pb.h"
#include "proto/mission.pb.h"
#include "proto/send_npc.pb.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/WorldTest.h"
#include "tables/guaji.h"
#include "tables/levelVO.h"

using namespace moxproto;
using testing::Contains;
using testing::IsEmpty;
using testing::Not;

namespace {

constexpr int64_t PLAINS = 100003;

// Writes all three values at once, so a call that names only the level also sets the VIP level and
// the gold back to 0.
void setRole(int level, int freeVip = 0, int64_t gold = 0) {
    RoleModel::getInstance().setModel([=](p_role_detail& role) {
        role.mutable_attr()->set_level(level);
        role.mutable_attr()->set_free_vip_level(freeVip);
        role.mutable_attr()->set_gold(gold);
    });
}

// Switches on the celebration, under which the multiple claim is five-fold; the bounty panel
// offers a three-fold one without it.
void celebrate() {
    MultipleReward::Hooks::getInstance().isHaveCeleBrationActivity = [] { return true; };
}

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
    // Asking the warden again during an escort must give the refusal instead of a second prisoner.
    askWarden();
    EXPECT_THAT(toasts(), Contains("请先完成当前押送任务"));

    // The walk to the gate needs no tap; it has 60 seconds to reach the claim.
    ASSERT_TRUE(advanceUntil([] { return find("免费领取") != nullptr; }, 60));
    tap("免费领取");
    settle();
    EXPECT_FALSE(shows("送往地点"));
    EXPECT_FALSE(shows("是否找押送NPC"));
    EXPECT_THAT(panels(), IsEmpty());
}

TEST_F(Escort, ThePanelNeedsItsLevelAndARefreshItsItem) {
    setRole(99);
    openPanel(EventType::OPEN_CLOSE_ESCORT_PRISONER_VIEW);
    EXPECT_THAT(toasts(), Contains("人物等级达到100才开放"));

    setRole(100);
    openPanel(EventType::OPEN_CLOSE_ESCORT_PRISONER_VIEW);
    EXPECT_THAT(requests(), Contains("m_send_npc_random_tos type: 1"));
    // This leaves no free refresh, so the next tap must open the purchase of the item and send
    // nothing.
    deliver<m_send_npc_random_toc>("type: 1 level: 3");
    EXPECT_EQ(textOf("refreshLine"), "囚犯刷新令（可免费刷新0次）");
    tap("刷新");
    EXPECT_THAT(sent<m_send_npc_random_tos>(), IsEmpty());
    EXPECT_THAT(panels(), Contains("GoodsBuyView"));
}

TEST_F(Escort, TheBoxCountsDownAndAFailureLeadsToThePrompt) {
    setRole(100);
    gameGlobal().map.mapId = PLAINS;
    deliver<m_send_npc_info_toc>("type: 1 level: 2 countdown: 3725");
    // Minutes are not carried into hours: 3725 seconds are 62 x 60 + 5.
    EXPECT_EQ(textOf("time"), "剩余时间：62：05");
    deliver<m_send_npc_info_toc>("type: 1 level: 2 countdown: 2");
    // One second more than the countdown of 2, to show that the time stops at zero.
    advance(3);
    EXPECT_EQ(textOf("time"), "剩余时间：00:00");
    tap("放弃");
    tap("confirm");
    EXPECT_THAT(requests(), Contains("m_send_npc_end_tos type: 2"));

    // The failure makes the client ask how many escorts remain, and the prompt appears only with
    // that answer.
    deliver<m_send_npc_end_toc>("type: 3");
    EXPECT_THAT(toasts(), Contains("押送失败"));
    EXPECT_EQ(requests(), Texts{"m_send_npc_type_tos"});
    deliver<m_send_npc_type_toc>("type: 1 remain: 2");
    EXPECT_TRUE(shows("今天还能参加2次每日押送,是否找押送NPC？"));
}

TEST_F(Escort, AMultipleClaimNeedsDiamondsAndThenTheVipLevel) {
    celebrate();
    setRole(100);
    deliver<m_send_npc_gold_finish_toc>();
    deliver<m_send_npc_type_toc>("status: 2");
    EXPECT_EQ(panels(), Texts{"NpcEscortPrisonerCompleteView"});
    EXPECT_TRUE(shows("刑天"));
    tap("五倍领取");
    // The role lacks both the diamonds and the VIP level here, and the diamonds are checked first.
    EXPECT_THAT(toasts(), Contains("钻石不足。"));

    // Now the diamonds suffice and the VIP level is one short of 15, so the offer to rise comes up
    // and cancelling it sends no claim.
    setRole(100, 14, 10000);
    tap("五倍领取");
    EXPECT_TRUE(shows("晋升VIP15可领取多倍奖励"));
    tap("cancel");
    EXPECT_THAT(sent<m_send_npc_end_tos>(), IsEmpty());

    setRole(100, 15, 10000);
    dispatchEvent<EventType::GET_SUPER_VIP_INFO>();
    EXPECT_EQ(textOf("hint"), fmt::format("消耗{}钻石", EscortModel::terms()->eightTimesReward()));
    tap("五倍领取");
    EXPECT_THAT(requests(), Contains("m_send_npc_end_tos type: 6"));
    EXPECT_THAT(panels(), IsEmpty());
}

using Trial = WorldTest;

TEST_F(Trial, ARingIsAcceptedFoughtAndClaimed) {
    openPanel(EventType::OPEN_CLOSE_MISSION_TRIAL_VIEW);
    EXPECT_TRUE(shows("（0/5）"));
    tap("领取奖励");
    EXPECT_THAT(toasts(), Contains("当前无奖励可领取"));
    tap("接受任务");
    ASSERT_TRUE(advanceUntil([] { return bool(shows("5秒后自动传送回任务NPC")); }, 240));
    EXPECT_EQ(gameGlobal().map.mapId, PLAINS);

    // Seven seconds cover the announced five and the journey back to the city.
    ASSERT_TRUE(advanceUntil([] { return bool(shows("第1环")); }, 7));
    EXPECT_EQ(gameGlobal().map.mapId, MAIN_CITY_MAP_ID);
    tap("领取奖励");
    settle();
    EXPECT_TRUE(shows("第2环"));

    // An update without any content stands for having no ring left: it brings the final toast and
    // closes the panel.
    deliver<m_round_mission_info_toc>();
    EXPECT_THAT(toasts(), Contains("恭喜完成所有任务"));
    EXPECT_THAT(panels(), IsEmpty());
}

TEST_F(Trial, CancellingStopsTheReturnButClosingTheBoxDoesNot) {
    world().goTo(PLAINS);
    // The order matters: cancelling has to leave the role on the plains, where the second case
    // begins. The six seconds waited outlast the countdown of five.
    for (const auto& [button, map] : {std::pair("cancel", PLAINS), std::pair("closeBtn", MAIN_CITY_MAP_ID)}) {
        deliver<m_round_mission_update_toc>("task_state: 3");
        tap(button);
        advance(6);
        EXPECT_EQ(gameGlobal().map.mapId, map) << button;
    }
}

class BountyPanel : public ClientTest {
protected:
    // Closes the panel of the previous case first, since the loop below opens it again and again,
    // and drops the requests made on the way, so that the tests see only those of their own taps.
    void open(int status, int star) {
        closePanel(EventType::OPEN_CLOSE_MISSION_TASK_LOOP_VIEW);
        deliver<m_mission_list_toc>(
            fmt::format("list {{ id: 85100001 current_status: {} max_times: 10 int_list_1: {} }}", status, star));
        openPanel<EventType::OPEN_CLOSE_MISSION_TASK_LOOP_VIEW>(missionModel().getListMission(85100001));
        requests();
    }
};

TEST_F(BountyPanel, AcceptingDependsOnLevelAndStars) {
    // At level 79 even 9 stars are refused and 10 pass; at level 90 four stars pass and three
    // raise a question.
    const struct {
        int level, star;
        const char* objection;
    } cases[] = {{79, 9, "请将星级刷到最高"}, {79, 10, nullptr}, {90, 4, nullptr}, {90, 3, "星级为3级"}};
    for (const auto& [level, star, objection] : cases) {
        setRole(level);
        open(MissionConstant::STATUS_ACCEPT, star);
        tap("accept");
        EXPECT_EQ(sent<m_mission_do_tos>().size(), objection ? 0u : 1u) << level << ' ' << star;
        if (objection) EXPECT_TRUE(shows(objection));
    }
    // The last case, level 90 with 3 stars, has left its question open; confirming it sends the
    // request after all. A case added behind it would change what is confirmed here.
    tap("confirm");
    EXPECT_EQ(requests(), Texts{"m_mission_do_tos id: 85100001"});
    EXPECT_THAT(panels(), IsEmpty());
}

TEST_F(BountyPanel, StarsAreRaisedUpToTenAndACardSkipsTheQuestion) {
    open(MissionConstant::STATUS_ACCEPT, 7);
    EXPECT_TRUE(shows("击杀鸣沙古道任意怪物（0/5）"));
    tap("一键满星");
    EXPECT_EQ(requests(), Texts{"m_mission_star_tos id: 85100001"});
    // This names another bounty, so the shown reward must stay at that of 7 stars, 700, until the
    // bounty's own message raises it to 1000 for 10.
    deliver<m_mission_star_toc>("id: 85100002 star: 8");
    EXPECT_EQ(textOf("reward"), "钻石：700");
    deliver<m_mission_star_toc>("id: 85100001 star: 10");
    EXPECT_EQ(textOf("reward"), "钻石：1000");
    EXPECT_FALSE(shows("刷新星级"));
    tap("一键满星");
    EXPECT_THAT(requests(), IsEmpty());

    tap("一键完成");
    EXPECT_TRUE(shows("是否消耗100钻石"));
    tap("cancel");
    // With the monthly card the same tap sends the request at once, without the question about
    // diamonds.
    dataGlobal().month_vip = true;
    tap("一键完成");
    EXPECT_EQ(requests(), Texts{"m_mission_do_tos id: 85100001 option: 6"});
}

TEST_F(BountyPanel, TheMultipleHandInFollowsTheCelebration) {
    setRole(100, 15);
    open(MissionConstant::STATUS_FINISH, 10);
    tap("三倍领取");
    EXPECT_EQ(requests(), Texts{"m_mission_do_tos id: 85100001 option: 4"});
    celebrate();
    // The panel is not opened again: after this event its button must offer the five-fold claim,
    // which sends option 7 where the three-fold one sent 4.
    dispatchEvent<EventType::SUCCESS_SWEP_UPDATA_VIEW>();
    tap("五倍领取");
    EXPECT_EQ(requests(), Texts{"m_mission_do_tos id: 85100001 option: 7"});
}

using IdleExp = ClientTest;

TEST_F(IdleExp, PricesRoundUpAndAClaimEmptiesTheStore) {
    // A price counts begun units of perExp: 120001 / 120000 rounds up to 2, so the double claim
    // costs 2 x 1 = 2 and the triple one 2 x 2 = 4.
    config::substitute(gameconfig::guaji, "onlineId,perExp,fee_rate2,fee_rate3\n1,120000,1,2\n");
    openPanel(EventType::OPEN_CLOSE_GUAJI_PRACTICE_VIEW);
    // The second opening must not ask the server again; a single request is expected for both.
    openPanel(EventType::OPEN_CLOSE_GUAJI_PRACTICE_VIEW);
    EXPECT_EQ(requests(), Texts{"m_guaji_info_tos"});
    deliver<m_guaji_info_toc>("time: 3725 exp: 120001");
    EXPECT_EQ((Texts{textOf("time"), textOf("exp"), textOf("doublePrice"), textOf("triplePrice")}),
              (Texts{"1小时2分钟5秒", "120001经验", "2", "4"}));

    tap("triple");
    EXPECT_EQ(requests(), Texts{"m_guaji_fetch_tos type: 2"});
    // A reply with a reason code is a failure and keeps the stored experience; the plain reply
    // after it empties the store.
    deliver<m_guaji_fetch_toc>("reason_code: 1");
    EXPECT_EQ(textOf("exp"), "120001经验");
    deliver<m_guaji_fetch_toc>();
    EXPECT_THAT(toasts(), Contains("领取经验成功"));
    EXPECT_EQ(textOf("exp"), "0");
}

TEST_F(IdleExp, ADailyLimitIsCountedDownWhileExperienceGrows) {
    setRole(100);
    openPanel(EventType::OPEN_CLOSE_GUAJI_PRACTICE_VIEW);
    // Here the time left of an hour is shown: 3600 - 3592 = 8 seconds.
    deliver<m_guaji_info_toc>("time: 3592 exp: 10");
    EXPECT_EQ(textOf("time"), "00:00:08");
    // Twenty seconds run past the end of the countdown, which stays at zero, while the experience
    // grows by one portion of the level's table row.
    advance(20);
    EXPECT_EQ(textOf("time"), "00:00:00");
    EXPECT_EQ(textOf("exp"), std::to_string(10 + gameconfig::levelVO().at(100).onlinePracticeExp()));
}

using BossLists = ClientTest;

TEST_F(BossLists, UpdatesReplaceEntriesButAddNone) {
    auto& model = BossListModel::getInstance();
    int updates = 0;
    model.bossUpdated.connect(*this, [&](const BossEntry&) { ++updates; });
    // The entries come unsorted on purpose: the lists below are expected by rising level and,
    // within a level, by rising map id.
    deliver<m_all_boss_info_toc>(
        "all_boss_info { map_id: 700002 boss_level: 80 grade: 2 } all_boss_info { map_id: 700002 boss_level: 60 }"
        "all_boss_info { map_id: 700001 boss_level: 80 grade: 3 }");
    // An empty list leaves the known entries in place, as the checks below still find them.
    deliver<m_all_boss_info_toc>();
    // Replaces the whole entry: the message names no grade, so the grade of 3 falls to 0 while the
    // number becomes 4.
    deliver<m_all_boss_update_toc>("boss_info { map_id: 700001 boss_level: 80 boss_num: 4 }");
    deliver<m_all_boss_update_toc>("boss_info { map_id: 700001 boss_level: 60 }");
    deliver<m_all_boss_update_toc>("boss_info { map_id: 1 boss_level: 80 }");

    EXPECT_EQ(updates, 2);
    EXPECT_THAT(model.getBossLevels(), testing::ElementsAre(testing::FieldsAre(60, 0), testing::FieldsAre(80, 2)));
    EXPECT_THAT(model.getBossListByBossLevel(80),
                testing::ElementsAre(testing::FieldsAre(700001, 80, 4, 0), testing::FieldsAre(700002, 80, 0, 2)));
    // The update for level 60 on this map had no entry to replace and must not have added one.
    EXPECT_EQ(model.getBossListByMap(700001).size(), 1u);
}

using Statues = WorldTest;

TEST_F(Statues, ThePanelShowsTheTouchedSeatAndLeadsToTheNextContinent) {
    settle();
    // Drops the requests made on entering the world, so that the next check proves that opening
    // the panel asks for nothing.
    requests();
    openPanel(EventType::OPEN_NPC_TALK_VIEW, {.npcid = 10000322});
    EXPECT_THAT(requests(), Not(Contains("m_city_lingxiu_info_tos")));
    EXPECT_EQ(textOf("leaderName"), "霜原一剑");
    EXPECT_TRUE(find("btn1")->isGrey());
    tap("btn4");
    EXPECT_EQ(textOf("leaderName"), "踏雪寻梅");

    // The name contains markup, which must appear as plain characters. Seat 1 is not in this list,
    // so the model has no first leader afterwards.
    deliver<m_city_lingxiu_info_toc>("list { lingxiu_id: 2 role_id: 7 role_name: '<b>甲' }");
    EXPECT_TRUE(shows("<<b>甲>"));
    EXPECT_TRUE(shows("<踏雪寻梅>"));
    EXPECT_EQ(StatueModel::getInstance().getFirstLeaderInfo(), nullptr);

    tap("进入冰雪大陆");
    settle();
    EXPECT_EQ(gameGlobal().map.mapId, 100008);
    EXPECT_THAT(requests(), Contains("m_city_lingxiu_info_tos"));
    // Arriving on the other continent asked for its leaders; going on to the plains must not ask.
    world().goTo(PLAINS);
    EXPECT_THAT(requests(), Not(Contains("m_city_lingxiu_info_tos")));
}

}  // namespace
