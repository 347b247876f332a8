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
#include "proto/clothespress.pb.h"
#include "proto/map.pb.h"
#include "proto/mission.pb.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/WorldTest.h"
#include "tables/guide_bianqiang.h"
#include "tables/mapServerVO.h"
#include "tables/npcBaseVo.h"
#include "tables/npcLevelMap.h"
#include "ui/lists/TableView.h"
#include "ui/notices/GuideTip.h"
#include "ui/notices/SystemGuideModule.h"
#include "ui/windows/BasePanel.h"

using namespace MissionConstant;
using namespace moxproto;
using testing::Contains;
using enum EventType;

namespace {

/// A young role in the city, whose quests the test hands out.
class Guidance : public WorldTest {
protected:
    void SetUp() override {
        enterWorld({.level = 110});
        leaveServer();
        hold({});
        requests();
    }

    static std::string quest(int64_t id, int status, const std::string& more = "") {
        return fmt::format("list {{ id: {} current_status: {} {} }} ", id, status, more);
    }
    void hold(const Texts& quests) { deliver<m_mission_list_toc>(text::join(quests, "")); }

    static void setRole(const std::function<void(p_role_attr&)>& edit) {
        RoleModel::getInstance().setModel([&](auto& role) { edit(*role.mutable_attr()); });
    }
    static std::string lastToast() { return toasts().empty() ? "" : toasts().back(); }
    static bool isMainScreenHidden() { return MainUIModel::getInstance().getMainUIState() == MAINUI_STATE_HIDDEN; }
    static bool isUnderWay() { return ElementsManager::getMyPlayer().isUnderWay(); }

    /// Keeps the last open request of a panel.
    void overhear(EventType event) {
        listenPanel(this, event, [this](const OpenCloseRequest& request) { heard_ = request; });
    }
    std::optional<OpenCloseRequest> heard_;
};

TEST_F(Guidance, AnIdleYoungRoleIsNudgedAtTheThirdSecond) {
    enterGame();
    hold({quest(10000101, STATUS_ACCEPT)});
    advance(1.9);
    EXPECT_FALSE(shows("点击继续任务"));
    advance(1.2);
    EXPECT_TRUE(shows("点击继续任务"));

    openPanel(OPEN_CLOSE_PKMODE_GUIDE_PANEL);
    tap("closeBtn");
    EXPECT_FALSE(shows("点击继续任务"));
    hold({quest(10000122, STATUS_CANNOT_ACCEPT)});
    advance(3.1);
    playerGuide().removeGuideAniByIndex(1);
    EXPECT_TRUE(shows("点击这里提升等级"));

    playerGuide().isGuideShow = false;
    advance(1);
    EXPECT_FALSE(shows("点击这里提升等级"));
    playerGuide().isGuideShow = true;
    setRole([](auto& role) { role.set_level(125); });
    advance(4);
    EXPECT_FALSE(shows("点击这里提升等级"));
}

TEST_F(Guidance, TheNudgePointsAtTheMainQuestsLineOnAnyScreen) {
    enterGame();
    hold({quest(10000101, STATUS_ACCEPT)});
    const auto pointedAt = [] {
        Node* tip = find("点击继续任务");
        while (tip && !dynamic_cast<GuideTip*>(tip)) tip = tip->getParent();
        return tip ? tip->getParent()->convertToWorldSpace(tip->getPosition()) : Vec2(-1, -1);
    };
    for (const int width : {1280, 960}) {
        Stage::getInstance().setPixelSize(width, 720);
        advance(3.1);
        const auto* lines = dynamic_cast<TableView*>(find("trackerList"));
        ASSERT_TRUE(lines && lines->getCellByIndex(1));
        EXPECT_TRUE(lines->getCellByIndex(1)->getWorldBox().contains(pointedAt())) << width;
        playerGuide().removeGuideAni();
    }

    // Beside the team, where the quests' line is not, it would point at the button that makes one.
    advance(3.1);
    tap("trackerTab2");
    advance(3.1);
    EXPECT_FALSE(shows("点击继续任务"));
    tap("trackerTab1");
    advance(3.1);
    EXPECT_TRUE(shows("点击继续任务"));
}

TEST_F(Guidance, ATipNeedsItsQuestItsPanelAndItsAnchor) {
    struct ForgeView : BasePanel, GuidedView {
        ForgeView() { viewName = "ForgeView"; }
        void doGuideSomething() override { ++prepared; }
        int prepared = 0;
    };
    GuideConfig::getInstance().mission_guide[10000103] = {
        .viewname = "ForgeView", .objecttag = "ok", .tip = {.guide_black_bg = true}};
    hold({quest(10000103, STATUS_INDO)});
    auto& view = PanelManager::pushView(Node::make<ForgeView>());
    int clicks = 0;
    auto& button = ui::addCentered(view, ui::newGreen1Button("锻造", [&] { ++clicks; }));
    auto& registry = GuideRegistry::getInstance();

    registry.setGuideObject("ForgeView", button, "other");
    EXPECT_FALSE(shows("点击这里"));
    registry.setGuideObject("ForgeView", button, "ok");
    EXPECT_TRUE(shows("点击这里") && find("blackBg") && view.prepared == 1);
    tap(button);
    EXPECT_TRUE(clicks == 1 && !find("点击这里") && !find("blackBg"));

    registry.setGuideObject("ForgeView", button, "ok");
    PanelManager::popView(&view);
    EXPECT_FALSE(find("点击这里") || registry.getGuideObject("ForgeView", "ok"));
}

TEST_F(Guidance, APointerFollowsItsNodeAndGoesWithIt) {
    auto& view = PanelManager::pushView(Node::make<BasePanel>());
    auto& button = ui::addCentered(view, ui::newGreen1Button("领取"));
    SystemGuideModule::addGuideOnViewChild(view, button, "先点这个");
    Node& pointer = SystemGuideModule::addGuideOnViewChild(view, button, "点击领取");
    EXPECT_FALSE(shows("先点这个"));
    button.setPosition(100, 80);
    advance(0.1);
    EXPECT_LT(pointer.getPosition().distanceTo({100, 80}), 1);

    button.removeFromParent();
    advance(0.1);
    EXPECT_FALSE(shows("点击领取"));
}

TEST_F(Guidance, WhatFollowsAQuestDependsOnItsKind) {
    hold({quest(10000233, STATUS_ACCEPT), quest(85100001, STATUS_FINISH)});
    playerGuide().hookMissionFinish(10000180);
    settle();
    EXPECT_FALSE(isUnderWay());

    playerGuide().hookMissionCanCommit(*missionModel().getListMission(85100001));
    EXPECT_TRUE(shows("5秒后自动传送回任务NPC"));
    advance(5.1);
    EXPECT_EQ(sent<m_map_transfer_tos>().size(), 1u);
    EXPECT_EQ(playerGuide().getNpcIdOnChangeMap(), BOUNTY_NPC_ID);
    GameUtil::openNpcTalk(BOUNTY_NPC_ID);
    EXPECT_EQ(playerGuide().getNpcIdOnChangeMap(), 0);
}

TEST_F(Guidance, TheDominateEmblemFliesOnceAndAsksForThePointer) {
    Texts pointedAt;
    listen<SHOW_MAINUI_ACTIVITY_GUIDE>(this, [&](const IconGuide& guide) { pointedAt.push_back(guide.key); });
    openPanel(OPEN_CLOSE_DOMINATE_TIP_VIEW);
    openPanel(OPEN_CLOSE_DOMINATE_TIP_VIEW);
    advance(1);
    EXPECT_TRUE(find("dominateEmblem"));
    advance(1.2);
    EXPECT_EQ(pointedAt, Texts{"domiante"});
    EXPECT_FALSE(find("dominateEmblem"));
}

TEST_F(Guidance, ThePkGuideAndTheExpiryNoticeHandBackToQuesting) {
    hold({quest(10000102, STATUS_FINISH)});
    openPanel(OPEN_CLOSE_PKMODE_GUIDE_PANEL);
    openPanel(OPEN_CLOSE_PKMODE_GUIDE_PANEL);
    tap("我知道了");
    EXPECT_TRUE(panels().empty() && isUnderWay());

    ElementsManager::getMyPlayer().forceWay();
    deliver<m_clothespress_jipinshow_toc>("expire_list: [1011005]");
    deliver<m_clothespress_jipinshow_toc>("expire_list: [1021003, 1061003, 7]");
    EXPECT_EQ(find("items")->getChildrenCount(), 2);
    EXPECT_TRUE(playerGuide().STOP_AUTO_DO_MISSION && !find("items", 2));
    tap("caption");
    EXPECT_TRUE(!playerGuide().STOP_AUTO_DO_MISSION && !find("items") && isUnderWay());
}

// --- NPCs

class Npcs : public Guidance {
protected:
    static constexpr int64_t NPC = 7;

    static void talkTo(const std::string& function) {
        config::substitute(gameconfig::npcBaseVo,
                           "id,name,content,npcNAIdStr\n7,路人,name，你的name真好," + function + "\n");
        GameUtil::openNpcTalk(NPC);
    }
    static void listMaps(int limit, const std::string& maps) {
        config::substitute(gameconfig::npcLevelMap, fmt::format("npcId,limit,map_list\n7,{},{}\n", limit, maps));
        config::substitute(gameconfig::mapServerVO,
                           "map_id,is_copy,enter_level\n100002,0,1\n100003,0,110\n100001,1,100\n100007,0,111\n");
    }
};

TEST_F(Npcs, OneWithNothingToOfferGreetsTheRoleByItsEscapedName) {
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_base()->set_role_name("<b>甲"); });
    for (const char* function : {"0", "no such function", "312", "169"}) {
        talkTo(function);
        EXPECT_EQ(textOf("talk"), "<b>甲，你的name真好") << function;
        EXPECT_TRUE(isMainScreenHidden());
        *function == '0' ? GameUtil::openNpcTalk(NPC) : tap("talk");
        EXPECT_FALSE(find("talk") || isMainScreenHidden());
    }
    talkTo("WorldBossFB_189");
    GameUtil::openNpcTalk(30000102);
    EXPECT_FALSE(find("talk"));
}

TEST_F(Npcs, TheBountyNpcFollowsTheMainLine) {
    const auto visit = [this](const Texts& quests) {
        hold(quests);
        GameUtil::openNpcTalk(BOUNTY_NPC_ID);
    };
    overhear(OPEN_CLOSE_MISSION_VIEW);
    visit({quest(10000101, STATUS_INDO), quest(85100001, STATUS_ACCEPT)});
    EXPECT_EQ(lastToast(), "请继续完成主线任务开启");
    visit({quest(10000168, STATUS_ACCEPT)});
    EXPECT_EQ(panels(), Texts{"MissionAcceptView"});
    EXPECT_FALSE(heard_);
    visit({quest(10000169, STATUS_INDO), quest(85100001, STATUS_ACCEPT)});
    EXPECT_TRUE(heard_);
    PanelManager::clearView();

    visit({quest(85100001, STATUS_INDO, "max_times: 2 succ_times: 1")});
    EXPECT_TRUE(shows("任务正在进行中，是否传送前往？"));
    tap("confirm");
    EXPECT_EQ(sent<m_map_transfer_tos>().at(0).map_id(), 100013);
    visit({});
    EXPECT_TRUE(shows("(今日经验任务次数已全部用完，请明日再来)"));
}

TEST_F(Npcs, EveryFunctionOfTheShippedNpcsExistsAndRuns) {
    EXPECT_EQ(NpcTalkModel::getInstance().getConfigEvent().size(), 64u);
    for (const auto npc : gameconfig::npcBaseVo()) {
        if (npc.npcNAIdStr().empty()) continue;
        EXPECT_TRUE(NpcTalkModel::getInstance().getConfigEvent(npc.npcNAIdStr())) << npc.id();
        GameUtil::openNpcTalk(npc.id());
        PanelManager::clearView();
    }
}

TEST_F(Npcs, FunctionsPassTheirOptionsOn) {
    overhear(OPEN_CLOSE_CAILIAO_FB_VIEW);
    GuideConfig::getInstance().mission_guide[10000128] = {.param = 4};
    GuideConfig::getInstance().npc_guide["244"].insert(10000128);
    hold({quest(10000128, STATUS_INDO)});
    for (const bool ignoreTask : {false, true}) {
        openPanel<OPEN_NPC_TALK_VIEW>({.ignoreTask = ignoreTask}, {.index = 2, .npcid = 10000231});
        EXPECT_EQ(heard_.value().index, ignoreTask ? 2 : 4);
    }
    PanelManager::clearView();

    // The direct call asks no gate.
    overhear(OPEN_CLOSE_FAMILYMAP_TASK_FINISH_VIEW);
    heard_.reset();
    openPanel<OPEN_NPC_OPTION_VIEW>({.id = "312"});
    EXPECT_TRUE(heard_);

    talkTo("105");
    EXPECT_TRUE(shows("消耗：200000元宝"));
    tap("confirm");
    EXPECT_THAT(requests(), Contains("m_role2_npc_recure_tos"));
}

TEST_F(Npcs, AFunctionSaysWhyItRefuses) {
    const auto answerOf = [](const char* function) {
        skip(10);
        talkTo(function);
        return lastToast();
    };
    setRole([](auto& role) { role.set_level(1); });
    EXPECT_THAT(answerOf("245"), testing::EndsWith("级开启"));
    EXPECT_EQ(answerOf("289"), "条件不足，开服第1天、转生等级达到15转才可领取任务");
    setRole([](auto& role) { role.set_grade(15); });
    trialModel().setTrialMission({});
    EXPECT_EQ(answerOf("289"), "暂时没有任务可接");
    npcHooks().isTransporting = [] { return true; };
    EXPECT_EQ(answerOf("311"), "已接押镖任务");
}

TEST_F(Npcs, TheLevelMapsCheckTheLevelAndEnterByTheMapsKind) {
    listMaps(0, "100007|100003|100001");
    talkTo("324");
    tap("进入地图", 1);
    EXPECT_EQ(lastToast(), "需人物等级达到111才能进入该地图");
    tap("进入地图", 3);
    EXPECT_THAT(requests(), Contains("m_copy_enter_tos map_id: 100001"));
    EXPECT_EQ(panels(), Texts{});
    talkTo("324");
    tap("进入地图", 2);
    EXPECT_EQ(sent<m_map_change_map_tos>().at(0).map_id(), 100003);
}

TEST_F(Npcs, TheMapChoicePreselectsTheLastMapWithinReach) {
    listMaps(1, "100003|100001|100007");
    talkTo("326");
    tap("寒鸦矿洞");
    EXPECT_EQ(lastToast(), "等级不足");
    tap("进入地图");
    EXPECT_THAT(requests(), Contains("m_copy_enter_tos map_id: 100001"));

    listMaps(4, "100007|100003");
    talkTo("326");
    tap("进入地图");
    tap("寒鸦矿洞");
    tap("进入地图");
    EXPECT_EQ(sent<m_map_change_map_tos>().at(0).map_id(), 100007);
}

TEST_F(Npcs, TheActivityInstanceIsJoinedOnlyWhileItRuns) {
    dataGlobal().actlist_list = {{82, ACTIVITY_STATE_STOPPED}};
    GameUtil::openNpcTalk(10000294);
    tap("进入地图");
    EXPECT_EQ(lastToast(), "副本未开启");
    dataGlobal().actlist_list[83] = ACTIVITY_STATE_RUNNING;
    tap("进入地图");
    EXPECT_THAT(requests(), Contains("m_activity_join_tos id: 83"));
}

// --- The handbook and the reward views

TEST_F(Guidance, TheHandbookLocksLinesAndLeadsToTheOpenOnes) {
    config::substitute(gameconfig::guide_bianqiang,
                       "index,open_day,open_lv,open_grade,rank,command_mobile\n"
                       "1,11,111,0,0,\n2,10,110,7,0,\n3,0,0,0,95,npc|10000201\n");
    openPanel(OPEN_CLOSE_NEWER_GUIDE_VIEW);
    EXPECT_THAT(requests(), Contains("m_guide_strong_info_tos"));
    EXPECT_TRUE(shows("推荐指数：95") && find("state", 2)->getText().ends_with("转开启"));
    tap("前往");
    EXPECT_EQ(lastToast(), "开服第11天开启");

    gameGlobal().isMerge = true;
    tap("战斗激情");
    EXPECT_TRUE(shows("野外争夺") && find("go", 3) && !find("go", 4));
    tap("我要变强");
    EXPECT_TRUE(shows("111级开启"));
    tap("前往", 3);
    EXPECT_EQ(panels(), Texts{});
}

TEST_F(Guidance, TheGiftShowsThreeItemsAndSendsNothingForAQuestInProgress) {
    hold({quest(CREATE_GIFT_MISSION_ID, STATUS_INDO)});
    openPanel(OPEN_CLOSE_NEWER_GUIDE_VIEW);
    openPanel<OPEN_CLOSE_CREATEGIFT_MISSION_VIEW>(missionModel().getMainMission());
    EXPECT_TRUE(panels().empty() && isMainScreenHidden());
    EXPECT_EQ(find("rewards")->getChildrenCount(), 3);
    tap("claim");
    EXPECT_TRUE(sent<m_mission_do_tos>().empty());
    EXPECT_FALSE(find("claim") || isMainScreenHidden());
}

TEST_F(Guidance, TheTripleRewardNeedsItsPriceInEitherKindOfDiamond) {
    gameGlobal().map.mapId = 630003;
    openPanel(OPEN_CLOSE_ACTIVITY_REWARD_VIEW);
    EXPECT_TRUE(shows("经验：2000000") && shows("200钻石"));
    for (const int bound : {99, 100}) {
        setRole([bound](auto& role) {
            role.set_gold(100);
            role.set_gold_bind(bound);
        });
        requests();
        tap("triple");
        EXPECT_EQ(requests(), bound == 99 ? Texts{} : Texts{"m_copy_reward_tos reward_type: 3"});
    }
    EXPECT_THAT(toasts(), Contains("钻石不足!"));
    tap("免费领取");
    EXPECT_EQ(requests(), Texts{"m_copy_reward_tos reward_type: 1"});
}

}  // namespace
