/*
 * Opens NPC dialogues through the calls the game itself uses and checks what comes out: greetings,
 * panels, toasts and requests. Most cases first set the state that a function's gate reads, such
 * as quests, level, recharge or activity list, then talk and tap. Config tables are replaced where
 * a case needs exact numbers, while others walk the shipped tables row by row. The order within a
 * test matters, since open panels and recorded events carry over from one step to the next.
 */
#include <gmock/gmock.h>

#include "base/Text.h"
#include "config/Table.h"
#include "engine/Stage.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "features/quests/guide/GuideRegistry.h"
#include "features/quests/guide/PlayerGuideModule.h"
#include "features/quests/mission/MissionEvents.h"
#include "features/quests/mission/MissionModel.h"
#include "features/quests/npcTalk/NpcTalkModel.h"
#include "features/quests/trial/TrialModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/Travel.h"
#include "proto/guaji.pb.h"
#include "proto/map.pb.h"
#include "proto/recharge.pb.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/GuidanceFixture.h"
#include "tables/chuangshiboss_npc.h"
#include "tables/guaji.h"
#include "tables/mapServerVO.h"
#include "tables/npcBaseVo.h"
#include "tables/npcLevelMap.h"
#include "ui/notices/GuideTip.h"
#include "ui/notices/SystemGuideModule.h"

namespace npcTalkTest {

using namespace MissionConstant;
using namespace moxproto;
using testing::Contains;
using enum EventType;

namespace {

// Offers one made-up NPC whose row a case rewrites to try any function key. talkTo swaps the table
// and then talks; listMaps has to run before talkTo, because the panel is built from the maps
// listed at that moment.
class NpcTalk : public Guidance {
protected:
    static constexpr int64_t NPC = 7;

    static void talkTo(const std::string& function) {
        config::substitute(gameconfig::npcBaseVo,
                           "id,name,content,npcNAIdStr\n7,路人,name，你的name真好," + function + "\n");
        GameUtil::openNpcTalk(NPC);
    }
    // Gives NPC 7 a map list and a limit. The four maps differ in the two columns the cases rely
    // on: 100001 is the one with is_copy 1, and the enter levels 1, 100, 110 and 111 lie on both
    // sides of the role's level.
    static void listMaps(int limit, const std::string& maps) {
        config::substitute(gameconfig::npcLevelMap, fmt::format("npcId,limit,map_list\n7,{},{}\n", limit, maps));
        config::substitute(gameconfig::mapServerVO,
                           "map_id,is_copy,enter_level\n100002,0,1\n100003,0,110\n100001,1,100\n100007,0,111\n");
    }
};

// Four keys end in the same greeting: "0", an unknown key, and 312 and 169, which have nothing to
// offer in this state. The role's name holds a tag that must show as plain text, and the second
// "name" in the content must stay, as just the first is a placeholder.
TEST_F(NpcTalk, OneWithNothingToOfferGreetsTheRoleByItsEscapedName) {
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_base()->set_role_name("<b>甲"); });
    for (const char* function : {"0", "no such function", "312", "169"}) {
        talkTo(function);
        EXPECT_EQ(textOf("talk"), "<b>甲，你的name真好") << function;
        // The greeting is then closed in two ways: for "0" by talking to the same NPC again, for
        // the other keys by a tap on the text. Both must bring the main screen back.
        EXPECT_TRUE(isMainScreenHidden());
        *function == '0' ? GameUtil::openNpcTalk(NPC) : tap("talk");
        EXPECT_FALSE(find("talk") || isMainScreenHidden());
    }
    talkTo("WorldBossFB_189");
    GameUtil::openNpcTalk(30000102);
    EXPECT_FALSE(find("talk"));

    // Esc is the back key: it closes the greeting, and asks nothing about leaving the game.
    talkTo("0");
    Stage::getInstance().pressKey(Key::Back);
    EXPECT_FALSE(find("talk") || isMainScreenHidden());
    EXPECT_FALSE(shows("你确定要退出游戏吗"));
}

TEST_F(NpcTalk, EveryBossMapsNpcLeadsIntoItsMaps) {
    for (const auto row : gameconfig::chuangshiboss_npc()) {
        const auto npc = gameconfig::npcBaseVo().find(row.npc_id());
        // An assertion that ends the test, because the row is dereferenced right after it.
        ASSERT_TRUE(npc) << row.id();
        GameUtil::openNpcTalk(npc->id());
        EXPECT_FALSE(find("talk")) << npc->name() << " only greets";
        EXPECT_TRUE(PanelManager::hasView()) << npc->name();
        // Without this, a panel left by one NPC would satisfy hasView for the next.
        PanelManager::clearView();
    }
}

// Walks one NPC through its answers: a toast while main quest 10000101 is in progress, the accept
// panel for 10000168, the mission view once 10000169 is in progress, an offer to travel while the
// bounty itself runs, and the "used up" greeting when no quest is held.
TEST_F(NpcTalk, TheBountyNpcFollowsTheMainLine) {
    const auto visit = [this](const Texts& quests) {
        hold(quests);
        GameUtil::openNpcTalk(BOUNTY_NPC_ID);
    };
    overhear(OPEN_CLOSE_MISSION_VIEW);
    visit({quest(10000101, STATUS_INDO), quest(85100001, STATUS_ACCEPT)});
    EXPECT_EQ(lastToast(), "请继续完成主线任务开启");
    visit({quest(10000168, STATUS_ACCEPT)});
    EXPECT_EQ(panels(), Texts{"MissionAcceptView"});
    // Still empty, so neither of the first two visits asked for the mission view.
    EXPECT_FALSE(heard_);
    visit({quest(10000169, STATUS_INDO), quest(85100001, STATUS_ACCEPT)});
    EXPECT_TRUE(heard_);
    PanelManager::clearView();

    visit({quest(85100001, STATUS_INDO, "max_times: 2 succ_times: 1")});
    EXPECT_TRUE(shows("任务正在进行中，是否传送前往？"));
    tap("confirm");
    EXPECT_EQ(sent<m_map_transfer_tos>().at(0).map_id(), 100013);
    // With no quests held the talk falls through to the greeting, where NpcTalkView adds this line
    // for the bounty NPC.
    visit({});
    EXPECT_TRUE(shows("(今日经验任务次数已全部用完，请明日再来)"));
}

TEST_F(NpcTalk, EveryFunctionOfTheShippedNpcsExistsAndRuns) {
    // Adding a function under a new key, or removing one, changes this count, so it has to be
    // updated along with the table.
    EXPECT_EQ(NpcTalkModel::getInstance().getConfigEvent().size(), 65u);
    for (const auto npc : gameconfig::npcBaseVo()) {
        // An NPC with an empty key has no function to look up.
        if (npc.npcNAIdStr().empty()) continue;
        EXPECT_TRUE(NpcTalkModel::getInstance().getConfigEvent(npc.npcNAIdStr())) << npc.id();
        GameUtil::openNpcTalk(npc.id());
        PanelManager::clearView();
    }
}

TEST_F(NpcTalk, BothCityLordStatuesSayThatTheirWorshipIsNotOpenInsteadOfOnlyGreeting) {
    // 云来镇's is the one that the calendar's daily worship leads to; the statue panel is not in this client.
    for (const int64_t statue : {10000242, 10261004}) {
        GameUtil::openNpcTalk(statue);
        EXPECT_THAT(toasts(), Contains("该功能暂未开放")) << statue;
        EXPECT_FALSE(find("talk")) << statue;
        PanelManager::clearView();
    }
}

TEST_F(NpcTalk, TheIdleEnvoyOpensThePanelWhereTheStoredExperienceIsClaimed) {
    // The practice panel's link and its full-storage alert lead the role to this envoy and open its dialogue.
    requests();
    // The requests() call above drops what was sent before, so the exact comparison below sees
    // just what this talk sends.
    GameUtil::openNpcTalk(gameconfig::guaji().at(1).npcId());
    EXPECT_FALSE(find("talk")) << "only greets";
    EXPECT_EQ(panels(), Texts{"NpcActivityExpGetView"});
    EXPECT_EQ(requests(), Texts{"m_guaji_info_tos"});
    // The panel asks for its figures on opening; the stored experience appears once this answer
    // arrives.
    deliver<m_guaji_info_toc>("time: 600 exp: 240000");
    EXPECT_EQ(textOf("exp"), "240000经验");
    tap("free");
    EXPECT_THAT(requests(), Contains(testing::StartsWith("m_guaji_fetch_tos")));
}

TEST_F(NpcTalk, FunctionsPassTheirOptionsOn) {
    overhear(OPEN_CLOSE_CAILIAO_FB_VIEW);
    // Ties quest 10000128 to function 244 with a param of 4. While that quest is in progress, the
    // param takes the place of the index that the caller passed.
    GuideConfig::getInstance().mission_guide[10000128] = {.param = 4};
    GuideConfig::getInstance().npc_guide["244"].insert(10000128);
    hold({quest(10000128, STATUS_INDO)});
    for (const bool ignoreTask : {false, true}) {
        openPanel<OPEN_NPC_TALK_VIEW>({.ignoreTask = ignoreTask}, {.index = 2, .npcid = 10000231});
        // The caller passes 2. With the quest considered the callback gets 4, and with ignoreTask
        // it gets the 2 unchanged.
        EXPECT_EQ(heard_.value().index, ignoreTask ? 2 : 4);
    }
    PanelManager::clearView();

    // The direct call asks no gate.
    overhear(OPEN_CLOSE_FAMILYMAP_TASK_FINISH_VIEW);
    heard_.reset();
    // Talking to an NPC with function 312 ends in the greeting when its check fails, as the first
    // test shows. Opened by id, the callback runs although nothing here was set up to satisfy that
    // check.
    openPanel<OPEN_NPC_OPTION_VIEW>({.id = "312"});
    EXPECT_TRUE(heard_);

    talkTo("105");
    EXPECT_TRUE(shows("消耗：200000元宝"));
    tap("confirm");
    EXPECT_THAT(requests(), Contains("m_role2_npc_recure_tos"));
}

TEST_F(NpcTalk, AFunctionSaysWhyItRefuses) {
    const auto answerOf = [](const char* function) {
        skip(10);
        talkTo(function);
        return lastToast();
    };
    setRole([](auto& role) { role.set_level(1); });
    EXPECT_THAT(answerOf("245"), testing::EndsWith("级开启"));
    // Function 289 has several conditions, met here one after another: the low grade is refused
    // first, and once the grade is 15 the missing trial mission becomes the reason.
    EXPECT_EQ(answerOf("289"), "条件不足，开服第1天、转生等级达到15转才可领取任务");
    setRole([](auto& role) { role.set_grade(15); });
    trialModel().setTrialMission({});
    EXPECT_EQ(answerOf("289"), "暂时没有任务可接");
    // Answers for the guild feature, so no transport task has to be set up.
    npcHooks().isTransporting = [] { return true; };
    EXPECT_EQ(answerOf("311"), "已接押镖任务");
}

TEST_F(NpcTalk, TheLevelMapsCheckTheLevelAndEnterByTheMapsKind) {
    listMaps(0, "100007|100003|100001");
    talkTo("324");
    // The number picks the button by its place in the list, counted from 1: 1 is 100007, 2 is
    // 100003 and 3 is 100001. The role passes a level of 110 but not 111.
    tap("进入地图", 1);
    EXPECT_EQ(lastToast(), "需人物等级达到111才能进入该地图");
    tap("进入地图", 3);
    // Map 100001 has is_copy 1 and is entered as an instance, while 100003 with is_copy 0 goes
    // through a plain map change.
    EXPECT_THAT(requests(), Contains("m_copy_enter_tos map_id: 100001"));
    // Entering closes the panel, which is why the NPC is talked to again for the next map.
    EXPECT_EQ(panels(), Texts{});
    talkTo("324");
    tap("进入地图", 2);
    EXPECT_EQ(sent<m_map_change_map_tos>().at(0).map_id(), 100003);
}

TEST_F(NpcTalk, TheMapChoicePreselectsTheLastMapWithinReach) {
    // Of the enter levels 110, 100 and 111 the role meets the first two. The later of these,
    // 100001, is preselected, though 100003 asks for the higher level.
    listMaps(1, "100003|100001|100007");
    talkTo("326");
    tap("寒鸦矿洞");
    EXPECT_EQ(lastToast(), "等级不足");
    // The refused tap on 100007 left the preselection as it was, so this enters 100001.
    tap("进入地图");
    EXPECT_THAT(requests(), Contains("m_copy_enter_tos map_id: 100001"));

    // Under a limit of 4 map 100007 can be entered, though its level of 111 was out of reach under
    // a limit of 1.
    listMaps(4, "100007|100003");
    talkTo("326");
    tap("进入地图");
    tap("寒鸦矿洞");
    tap("进入地图");
    EXPECT_EQ(sent<m_map_change_map_tos>().at(0).map_id(), 100007);
}

TEST_F(NpcTalk, AMapForTheRechargedOpensOnceTheLifetimeRechargeReachesIt) {
    constexpr int RECHARGE = 11;
    config::substitute(gameconfig::npcLevelMap, fmt::format("npcId,limit,map_list\n7,{},100002|100003\n", RECHARGE));
    config::substitute(gameconfig::mapServerVO, "map_id,is_copy,recharge_rmb\n100002,0,0\n100003,0,100\n");
    // One short of the 100 that map 100003 asks for.
    deliver<m_recharge_info_toc>("info { total_pay_money: 99 today_pay_money: 99 }");
    talkTo("326");
    tap("落霞原");
    EXPECT_EQ(lastToast(), "终身累充达到100元开启");

    // Exactly 100 is enough. The panel stays open meanwhile, so it must judge by the current total
    // and not by the one it opened with.
    deliver<m_recharge_info_toc>("info { total_pay_money: 100 }");
    tap("落霞原");
    tap("进入地图");
    EXPECT_EQ(sent<m_map_change_map_tos>().at(0).map_id(), 100003);
}

TEST_F(NpcTalk, TheActivityInstanceIsJoinedOnlyWhileItRuns) {
    // Activity 82 is stopped and 83 is not listed at all, so neither can be joined. Once 83 runs,
    // the same open panel must join with that id.
    dataGlobal().actlist_list = {{82, ACTIVITY_STATE_STOPPED}};
    GameUtil::openNpcTalk(10000294);
    tap("进入地图");
    EXPECT_EQ(lastToast(), "副本未开启");
    dataGlobal().actlist_list[83] = ACTIVITY_STATE_RUNNING;
    tap("进入地图");
    EXPECT_THAT(requests(), Contains("m_activity_join_tos id: 83"));
}

}  // namespace

}  // namespace npcTalkTest
