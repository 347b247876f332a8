/*
 * Plays the boss and instance features through the client's own events, buttons and requests. The
 * first fixture has no server: a test delivers replies by hand and reads what the client sends,
 * shows or stores. The second runs the same client against the local server, so requests really
 * move the player, and `settle` or an `advanceUntil` must let the answer arrive before anything is
 * checked. `requests()` hands over what was sent and empties the record, so a bare call to it
 * discards the noise of a preparation.
 */
#include "config/InstanceMaps.h"
#include "config/Table.h"
#include "config/WorldConstants.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Combat.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Instances.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Roles.h"
#include "engine/Stage.h"
#include "features/instances/InstanceEvents.h"
#include "features/instances/InstanceHooks.h"
#include "features/instances/dungeon/DungeonController.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "features/instances/runtime/BossController.h"
#include "features/instances/runtime/BossModel.h"
#include "features/instances/worldBoss/WorldBossController.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MyPlayer.h"
#include "proto/activity.pb.h"
#include "proto/copy.pb.h"
#include "proto/copy.send.h"
#include "proto/dabao_fb.pb.h"
#include "proto/exam.pb.h"
#include "proto/exp_fb.send.h"
#include "proto/faction_boss.pb.h"
#include "proto/relive.pb.h"
#include "proto/system.pb.h"
#include "proto/world_boss_fb.pb.h"
#include "proto/world_boss_fb.send.h"
#include "runtime/screen/VisibleRect.h"
#include "support/RoleStates.h"
#include "support/WorldTest.h"
#include "tables/activity.h"
#include "tables/free_vip.h"

namespace instanceRuntimeTest {

using namespace moxproto;
using namespace testing;

namespace {

constexpr int64_t GOD_STONE_MINE = 631001, GOD_STONE = 25100301;

/// A client without a server.
class InstanceRules : public ClientTest {
protected:
    // Drops what the arrival itself sent, so that a later check sees only the requests the test
    // provokes.
    void arriveOn(int64_t mapId) {
        mapChangedTo(mapId);
        requests();
    }
};

TEST_F(InstanceRules, EachKindOfMapIsLeftInItsOwnWay) {
    const std::pair<int64_t, Texts> ways[] = {
        {100003, {"m_map_change_map_tos map_id: 100002 tx: 63 ty: 89"}},
        {831001, {"m_map_change_map_tos map_id: 100002 tx: 63 ty: 89"}},
        {530001, {"m_copy_quit_tos"}},
        {520101, {"m_common_fb_quit_tos"}},
        {640012, {"m_copy_quit_tos"}},
        {640017, {"m_copy_quit_tos"}},
        {631001, {"m_copy_quit_tos"}},
        {630009, {"m_copy_quit_tos"}},
        {100001, {"m_copy_quit_tos"}},
        {11001, {}},
        {7, {}},
    };
    for (const auto& [mapId, expected] : ways) {
        // The id is set directly, without an arrival, so no request of an arrival mixes in. The
        // whole list is compared: a second request fails the test just as a missing one does, and
        // the last two maps must send nothing.
        gameGlobal().map.mapId = mapId;
        DungeonController::requestQuitFB();
        EXPECT_EQ(requests(), expected) << mapId;
    }
}

TEST_F(InstanceRules, EntriesFollowTheRepliesButNotARefusal) {
    const DungeonModel& model = DungeonModel::getInstance();
    // The list reads in threes that begin with a map id. 631001 with 0 and 1 has 3 entries left,
    // as checked below; 631002 with 4 and 1 comes out four lower, at -1. The closing 9 has no
    // partners and must do no harm.
    deliver<m_copy_progress_toc>("enter_list: [631001, 0, 1, 631002, 4, 1, 630003, 0, 0, 640017, 0, 0, 5, 0, 0, 9]");
    // The lookup by map id may give a negative number, where the other one gives 0; for 640017 it
    // gives no value at all, although the map is in the list.
    EXPECT_EQ(model.getFBRemainNumByMapId(631002), -1);
    EXPECT_EQ(model.getFBRemainNum(631002), 0);
    EXPECT_FALSE(model.getFBRemainNumByMapId(640017));

    // Neither a refused entry nor a sweep of action type 2 uses up an entry, so the 3 stay. The
    // accepted entry and the sweep of type 1 that follow take one each, which leaves 1.
    deliver<m_copy_enter_toc>("map_id: 631001 err_code: 17");
    deliver<m_copy_sweep_toc>("map_id: 631001 action_type: 2");
    EXPECT_EQ(model.getFBRemainNum(631001), 3);
    deliver<m_copy_enter_toc>("map_id: 631001");
    deliver<m_copy_sweep_toc>("map_id: 631001 action_type: 1");
    EXPECT_EQ(model.getFBRemainNum(631001), 1);
    deliver<m_copy_enter_toc>("map_id: 630003");
    EXPECT_EQ(model.getFBRemainNum(630003), 2);
}

TEST_F(InstanceRules, AnActivityIsAnnouncedOnceAndOfferedWhileItRuns) {
    config::substitute(gameconfig::activity,
                       "id,actName,actType,actType2,level,npcId,npcMapId,priority\n"
                       "13,世界首领,1,0,1,10000307,100002,1\n34,庆典活动,1,,50,1,100002,2\n");
    int changes = 0;
    listen<EventType::MAINUI_ACTNOTICE_CHANGE>(this, [&] { ++changes; });
    // Old enough for both rows, which ask for levels 1 and 50, so that the choice between the
    // notices does not rest on the level.
    setLevel(59);
    deliver<m_activity_start_toc>("id: 13");
    EXPECT_FALSE(shows("传送过去"));
    // The second start comes 0.2 seconds after the first. By 0.9 seconds both have been gathered
    // into a single change, and the notice given is 34, whose priority value is the larger.
    advance(0.2);
    deliver<m_activity_start_toc>("id: 34");
    advance(0.7);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(BossModel::getInstance().getActNoticeShowId(), 34);

    EXPECT_TRUE(shows("庆典活动已开启，是否马上传送过去?"));
    tap("确 定");
    EXPECT_THAT(requests(), Contains("m_activity_deliver_tos id: 34"));

    // The offer for 13 is opened first and its activity stopped while the question is still on
    // screen. Confirming must then look at the state anew: it tells the player that it is over and
    // sends nothing.
    dispatchEvent<EventType::MAINUI_CREATE_ACTNOTICE>({13});
    deliver<m_activity_stop_toc>("id: 13");
    tap("确 定");
    EXPECT_THAT(toasts(), Contains("世界首领活动已经结束"));
    EXPECT_THAT(sent<m_activity_deliver_tos>(), IsEmpty());

    // No stop was delivered for 34, so only the disconnect can have ended it.
    dispatchEvent<EventType::GAME_NET_DISCONNECT>();
    EXPECT_FALSE(BossController::isActivityOpenedById(34));
}

TEST_F(InstanceRules, ARefusedActivityIsStillOfferedOnTwoBlueButtons) {
    deliver<m_activity_check_toc>("id: 13 err_code: 1");
    ASSERT_TRUE(find("alert"));
    for (const char* button : {"cancel", "confirm"})
        EXPECT_FALSE(pictureBox(*find(button), "#common/btn_blue1_1.png").empty()) << button << " is blue";
    tap("取 消");
    EXPECT_EQ(find("alert"), nullptr);
}

TEST_F(InstanceRules, EnteringTheWorldAsksForTheStateOfOtherFeatures) {
    Texts asked;
    // The hooks are replaced by recorders that write into one list, so the comparison below covers
    // the order of the calls as well as their number: on a merged server the merge request comes
    // first.
    instanceHooks().m_merge_activity_tos = [&](int opType) { asked.push_back(fmt::format("merge {}", opType)); };
    instanceHooks().m_school_infos_tos = [&] { asked.push_back("college"); };
    instanceHooks().sendwardrobeInfo = [&] { asked.push_back("wardrobe"); };
    for (const bool merged : {false, true}) {
        asked.clear();
        gameGlobal().isMerge = merged;
        enterGame();
        const Texts expected = merged ? Texts{"merge 1", "college", "wardrobe"} : Texts{"college", "wardrobe"};
        EXPECT_EQ(asked, expected);
        EXPECT_THAT(requests(), Contains("m_jinjie_skill_info_tos"));
    }
}

TEST_F(InstanceRules, TheQuitCountdownEndsWithItsTimeOrWithTheMap) {
    deliver<m_system_heartbeat_toc>("server_time: 1715745600");
    BossController::getInstance().copyFinishAlert(3);
    EXPECT_THAT(toasts(), Contains("3秒后退出副本"));
    // Two seconds longer than the countdown, so that a timer running on after its end would show
    // up as a second request.
    advance(5);
    EXPECT_THAT(sent<m_copy_quit_tos>(), SizeIs(1));

    BossController::getInstance().copyFinishAlert(3);
    // The arrival falls within the countdown and must end it; otherwise the player would be asked
    // out of the map just entered.
    arriveOn(100003);
    advance(5);
    EXPECT_THAT(sent<m_copy_quit_tos>(), IsEmpty());
}

TEST_F(InstanceRules, TheBossPanelListsTheLivingFirstAndSkipsUnknownMonsters) {
    arriveOn(831001);
    // The first monster has no `cur_num`, which therefore reads as 0: it is killed. Type 7 has no
    // row in the monster table and is left out. The third, 1 of 1, is alive and must move above
    // the first although it was sent after it.
    deliver<m_world_boss_fb_info_toc>(R"(monster_statistic { typeid: 83100101 monster_name: "甲" max_num: 1 }
                                         monster_statistic { typeid: 7 monster_name: "无名" cur_num: 1 max_num: 1 }
                                         monster_statistic { typeid: 83100102 monster_name: "乙" cur_num: 1 max_num: 1 })");
    frame();
    EXPECT_FALSE(shows("无名"));
    EXPECT_TRUE(shows("已击杀"));
    // World heights grow upwards, so the row with the greater y stands higher in the list.
    const auto heightOf = [](const char* name) { return find(name)->convertToWorldSpace({}).y; };
    EXPECT_GT(heightOf("乙"), heightOf("甲"));

    deliver<m_copy_finish_toc>("secs: 2");
    advance(2.2);
    EXPECT_THAT(sent<m_world_boss_fb_quit_tos>(), SizeIs(1));
    // The panel goes with the request to leave; no change of map has been delivered here.
    EXPECT_FALSE(isOpen("BossView"));
}

TEST_F(InstanceRules, APassedHeroTrialIsLeftAfterFiveSeconds) {
    deliver<m_exam_enter_toc>("");
    deliver<m_exam_finish_toc>("passed: true");
    // Half a second before the five are up nothing may be sent; the next check, at 5.5 seconds,
    // expects exactly one request.
    advance(4.5);
    EXPECT_THAT(sent<m_exam_quit_tos>(), IsEmpty());
    advance(1);
    EXPECT_THAT(sent<m_exam_quit_tos>(), SizeIs(1));

    // An empty message leaves `passed` at false, which is the failed trial.
    deliver<m_exam_finish_toc>("");
    EXPECT_TRUE(shows("本次挑战失败"));
}

TEST_F(InstanceRules, TheHeroTrialsButtonFollowsItsQuest) {
    // Opens the entry for a quest of the given status, presses its button and returns what that
    // sent. Status 2 enters the trial, if the level suffices, while 1 and 3 go through the quest's
    // own request.
    const auto press = [this](int status, const char* caption) {
        dispatchEvent<EventType::ENTER_HEROFB_ENTRY_VIEW>(
            {.id = 10000103, .accept_level = 100, .current_status = status});
        tap(caption);
        return requests();
    };
    setLevel(99);
    // Throws away whatever the change of level sent, as the next press must send nothing at all.
    requests();
    EXPECT_THAT(press(2, "进入副本"), IsEmpty());
    EXPECT_THAT(toasts(), Contains("等级不够！"));
    setLevel(100);
    EXPECT_THAT(press(2, "进入副本"), Contains("m_exam_enter_tos"));
    EXPECT_THAT(press(1, "进入副本"), Contains(StartsWith("m_mission_do_tos")));
    EXPECT_THAT(press(3, "领取奖励"), Contains(StartsWith("m_mission_do_tos")));
    EXPECT_THAT(panels(), IsEmpty());
}

TEST_F(InstanceRules, OnlyRealBossesOfTheTreasureMapsArePassedOn) {
    std::vector<int64_t> listed;
    // The listener sees the reply after the client has filtered it: of three entries only the last
    // one, a boss known to the table, may arrive.
    listen<EventType::M_DABAO_FB_BOSS_TOC>(this, [&](const m_dabao_fb_boss_toc& reply) {
        for (const auto& boss : reply.boss_info()) listed.push_back(boss.typeid_());
    });
    deliver<m_dabao_fb_boss_toc>(
        "boss_info { typeid: 10000301 } boss_info { typeid: 7 } boss_info { typeid: 83100101 }");
    EXPECT_THAT(listed, ElementsAre(83100101));
}

TEST_F(InstanceRules, TheExperienceBallFliesItsCurveOverTheScreenToWhereTheBarIsFilledToAtEveryWidth) {
    enterGame();
    RoleModel::getInstance().setModel([](auto& role) {
        role.mutable_attr()->set_level(100);
        role.mutable_attr()->set_exp(0);
    });
    // The distance of a point from the path drawn through the places where the ball was seen.
    const auto awayFrom = [](const std::vector<Vec2>& path, Vec2 point) {
        float nearest = std::numeric_limits<float>::max();
        for (size_t i = 1; i < path.size(); ++i) {
            const Vec2 along = path[i] - path[i - 1];
            const float length = along.x * along.x + along.y * along.y;
            const Vec2 from = point - path[i - 1];
            // The foot of the perpendicular, kept within the segment: from (0,0) to (10,0), the
            // point (13,4) gives 1.3, held at 1, and so a distance of 5. A step on which the ball
            // stood still has no length and would divide by zero.
            const float share = length > 0 ? std::clamp((from.x * along.x + from.y * along.y) / length, 0.f, 1.f) : 0;
            nearest = std::min(nearest, (point - (path[i - 1] + along * share)).length());
        }
        return nearest;
    };
    for (const int width : {1280, 960}) {
        Stage::getInstance().setPixelSize(width, 720);
        frame();
        const Node* bar = find("expBar");
        ASSERT_TRUE(bar) << width;
        const Rect box = bar->getWorldBox();
        dispatchEvent<EventType::EXP_ADD_ANI_EFF>({.num = 3456});
        std::vector<Vec2> path;
        // Five seconds in steps of a hundredth, so that the places seen lie close enough together
        // to stand for the curve. Before and after its flight the ball is not found, and the step
        // adds nothing.
        for (int step = 0; step < 500; ++step) {
            advance(0.01);
            if (const Node* ball = find("expBall")) {
                const Rect drawn = ball->getWorldBox();
                path.push_back({drawn.x + drawn.width / 2, drawn.y + drawn.height / 2});
            }
        }
        ASSERT_GT(path.size(), 10u) << width;
        // At no experience the bar is filled to its left end.
        EXPECT_NEAR(path.back().x, box.x, 2) << width;
        EXPECT_NEAR(path.back().y, box.y + box.height / 2, 2) << width;
        // The ball sets out from the count's point of the screen, and its curve bends by two points of the screen as
        // well, the first of them that point: by points of the layer's own, which is drawn smaller about the screen's
        // centre at 960, it bent nearer the centre there.
        const Vec2 start = VisibleRect::leftBottom() + Vec2{480, 320},
                   bend = VisibleRect::leftBottom() + Vec2{820, 180};
        // The middle of a cubic curve weighs its four points 1/8, 3/8, 3/8 and 1/8. The first
        // bending point is the start itself, so the start gets 1/8 + 3/8 = 0.5. Without the end's
        // share this lies at 547.5, 227.5 from the lower left corner.
        const Vec2 middle = start * 0.5f + bend * 0.375f + path.back() * 0.125f;
        // Measured from the path as a whole and not at half the time, so the ball may speed up or
        // slow down along it.
        EXPECT_LT(awayFrom(path, middle), 3) << width;
    }
}

TEST_F(InstanceRules, GainedExperienceCountsUpAndGoes) {
    dispatchEvent<EventType::EXP_ADD_ANI_EFF>({.num = 3456});
    advance(0.35);
    // After 0.35 seconds the count is still under way to 3456. Its first digit and the other three
    // are separate texts, which is why two are read.
    EXPECT_EQ(textOf("lead"), "1");
    EXPECT_EQ(textOf("rest"), "333");
    advance(3);
    EXPECT_FALSE(find("expCountUp"));
}

TEST_F(InstanceRules, TheCountUpStandsAtItsPointOfTheScreenOnANarrowOne) {
    // The top layer is drawn smaller about the screen's centre at 960: placed by the layer's own numbers, the count
    // stood nearer the centre than its point.
    Stage::getInstance().setPixelSize(960, 720);
    advance(0.1);
    for (const auto& [type, point] : {std::pair{ExpGain::TEMPLE, Vec2{700, 455}}, {1, Vec2{480, 320}}}) {
        dispatchEvent<EventType::EXP_ADD_ANI_EFF>({.type = type, .num = 3456});
        const Node* count = find("expCountUp");
        ASSERT_TRUE(count);
        // The position is in the parent's coordinates, so it is the parent that must convert it;
        // the result takes in the scale of the layer.
        const Vec2 at = count->getParent()->convertToWorldSpace(count->getPosition());
        EXPECT_NEAR(at.x, VisibleRect::leftBottom().x + point.x, 0.5) << type;
        EXPECT_NEAR(at.y, VisibleRect::leftBottom().y + point.y, 0.5) << type;
    }
    Stage::getInstance().setPixelSize(1280, 720);
    advance(0.1);
}

/// The same against the local server.
class InstanceRuns : public WorldTest {
protected:
    // Looked up afresh at each call, because a change of map puts the player into another copy.
    // The player must be in one, as the result is not tested.
    devserver::MapCopy& here() { return *domain<devserver::Maps>().copyOf(player()); }

    // Asks as the client does and waits for the answer, but does not check it: after a refusal the
    // player simply stands where they were, which the sweep test relies on.
    void enter(int64_t mapId) {
        DungeonController::requestEnterFB(mapId);
        settle();
    }

    void killAll() {
        // Runs over a copy of the monsters, as a kill may change the map's own collection during
        // the loop.
        for (const auto& [id, monster] : std::map(here().monsters)) {
            domain<devserver::Monsters>().provoke(id, player());
            domain<devserver::Monsters>().kill(here(), id);
        }
        advance(0.3);
    }

    void die() {
        // The blow is as large as the full health, so it kills however much is left.
        domain<devserver::Combat>().hurt(here(), devserver::actorOf(player()), myRole().fight().max_hp());
        settle();
    }

    // The state of the figure in the scene. The role's data keeps its own, `myRole().isDead()`,
    // and after a revival both must agree.
    static bool isDead() { return ElementsManager::getMyPlayer().isDead; }
};

TEST_F(InstanceRuns, AnInstanceIsClearedRewardedOnceAndLeft) {
    const int64_t stones = devserver::Bag::count(player(), GOD_STONE);
    enter(GOD_STONE_MINE);
    EXPECT_EQ(DungeonModel::getInstance().getFBRemainNum(GOD_STONE_MINE), 1);
    EXPECT_TRUE(shows("完成条件"));
    EXPECT_TRUE(shows("0/4"));
    // Asked for before anything is killed, this must pay nothing: the count further down allows
    // for one reward in all.
    DungeonController::requestReward(REWARD_SINGLE);
    settle();

    killAll();
    EXPECT_TRUE(shows("4/4"));
    // Asked twice without waiting in between; the nine stones may still come only once.
    DungeonController::requestReward(REWARD_SINGLE);
    DungeonController::requestReward(REWARD_SINGLE);
    settle();
    EXPECT_EQ(devserver::Bag::count(player(), GOD_STONE), stones + 9);

    tap("leaveBtn");
    tap("confirm");
    settle();
    EXPECT_EQ(gameGlobal().map.mapId, MAIN_CITY_MAP_ID);
    EXPECT_FALSE(shows("完成条件"));
}

TEST_F(InstanceRuns, TheTrialGroundIsLeftAfterAWarningAndItsQuitSaysWhichMapWasLeft) {
    constexpr int64_t TRIAL_ENTRY_NPC = 10000228;
    std::optional<int64_t> entryOfferedBy;
    // Stays empty if the entry panel is never requested, so the comparison at the end fails in
    // that case too.
    listen<EventType::OPEN_CLOSE_TD_BOSS_ENTRY_VIEW>(
        this, [&](const OpenCloseRequest& request) { entryOfferedBy = request.npcid; });
    enter(TOWER_DEFENCE_MAP_ID);
    ASSERT_EQ(gameGlobal().map.mapId, TOWER_DEFENCE_MAP_ID);
    // The local server has no waves for it, so it is won on arrival and offers its reward over the screen.
    closePanel(EventType::OPEN_CLOSE_DUNGEON_REWARD_VIEW);
    settle();
    requests();

    tap("leaveBtn");
    EXPECT_TRUE(shows("阻击任务进行中，退出副本将损失大量经验，确定离开？"));
    tap("confirm");
    EXPECT_THAT(requests(), Contains("m_exp_fb_quit_tos"));
    settle();
    EXPECT_EQ(gameGlobal().map.mapId, MAIN_CITY_MAP_ID);
    EXPECT_EQ(entryOfferedBy, TRIAL_ENTRY_NPC) << "the instance quit's reply named the trial ground";

    // Sent once more from the city, where there is no instance to leave: the server answers with a
    // notice.
    send::m_exp_fb_quit_tos();
    ASSERT_TRUE(advanceUntil([] { return !toasts().empty() && toasts().back() == "当前不在副本中"; }, 3));
}

TEST_F(InstanceRuns, AWorldBossMapIsLeftAfterTheFinishAndItsQuitReplyTakesItsPanelAway) {
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "contest 13 on"), "");
    openPanel(EventType::OPEN_CLOSE_WORLD_BOSS_FB_VIEW);
    settle();
    tap("取 消");  // the start's offer to go there
    tap("进入地图");
    ASSERT_TRUE(advanceUntilOff(MAIN_CITY_MAP_ID));
    const int64_t bossMap = gameGlobal().map.mapId;  // the one of today's server day
    ASSERT_TRUE(advanceUntil([] { return isOpen("BossView"); }, 3)) << "the map's boss information brings its panel";
    requests();

    // The finish is delivered by hand, without a kill. The countdown and its request are the
    // client's, but the way out that follows is the server's answer.
    deliver<m_copy_finish_toc>("secs: 2");  // as the server says at the boss's fall
    advance(2.2);
    EXPECT_THAT(requests(), Contains("m_world_boss_fb_quit_tos"));
    ASSERT_TRUE(advanceUntilOff(bossMap));
    settle();
    EXPECT_FALSE(isOpen("BossView"));
}

TEST_F(InstanceRuns, AHeroTrialIsEnteredPassedAndLeftWithItsPanel) {
    constexpr int64_t TRIAL_QUEST = 10000103;
    constexpr int ACCEPTED = 2;
    dispatchEvent<EventType::ENTER_HEROFB_ENTRY_VIEW>(
        {.id = TRIAL_QUEST, .accept_level = 1, .current_status = ACCEPTED});
    tap("进入副本");
    ASSERT_TRUE(advanceUntil([] { return isOpen("BossView"); }, 3));
    // Nothing is killed here: the local server passes the trial by itself shortly after the entry.
    ASSERT_TRUE(advanceUntil([] { return !toasts().empty() && toasts().back().starts_with("通关成功"); }, 3));
    requests();
    advance(5.2);
    EXPECT_THAT(requests(), Contains("m_exam_quit_tos"));
    settle();
    EXPECT_FALSE(isOpen("BossView"));
}

TEST_F(InstanceRuns, SweepsUseUpTheEntriesAndOneMoreCanBeBought) {
    const int64_t stones = devserver::Bag::count(player(), GOD_STONE);
    // One round more than there are entries. Only two of the three pay, and the `enter` that
    // follows is refused as well, so the player is still in the city until an entry is bought.
    for (int attempt = 0; attempt < 3; ++attempt) {
        send::m_copy_sweep_tos(SWEEP_RUN, GOD_STONE_MINE, REWARD_SINGLE);
        send::m_copy_sweep_tos(SWEEP_TAKE_REWARD, GOD_STONE_MINE, REWARD_MULTIPLE);
    }
    enter(GOD_STONE_MINE);
    // Nine stones five times over: the celebration's multiple, which runs on this server.
    EXPECT_EQ(devserver::Bag::count(player(), GOD_STONE), stones + 2 * 45);
    EXPECT_EQ(gameGlobal().map.mapId, MAIN_CITY_MAP_ID);

    send::m_copy_buy_tos(GOD_STONE_MINE);
    enter(GOD_STONE_MINE);
    EXPECT_EQ(gameGlobal().map.mapId, GOD_STONE_MINE);
}

TEST_F(InstanceRuns, WavesFollowEachOtherUntilTheTimeIsUp) {
    // The added kind covers every map, so its plan also applies to the one entered below and cuts
    // the stay to six seconds. That leaves time for one new wave of five, after which the player
    // must be back in the city.
    domain<devserver::Instances>().addKind(
        {.covers = [](int64_t) { return true; }, .plan = [](auto&, auto& run) { run.seconds = 6; }});
    enter(WAVES_MAP_ID);
    killAll();
    EXPECT_TRUE(advanceUntil([this] { return domain<devserver::Monsters>().countAlive(here()) == 5; }, 4));
    EXPECT_TRUE(advanceUntilOn(MAIN_CITY_MAP_ID, 10));
}

TEST_F(InstanceRuns, ARefusedReliveKeepsTheDialogUntilItsTimeRunsOut) {
    // Takes all the gold away, so that the revival in place cannot be paid for and is refused.
    domain<devserver::Roles>().pay(player(), MONEY_TYPE_BGOLD, myRole().allGold());
    world().goTo(100003);
    die();
    EXPECT_THAT(toasts(), Contains(HasSubstr("]击败!")));
    tap("原地复活");
    settle();
    EXPECT_TRUE(isDead());
    EXPECT_TRUE(shows("s后安全复活"));

    // Nothing is tapped any more: it is the dialog's countdown running out that revives the
    // player.
    EXPECT_TRUE(advanceUntil([] { return !isDead(); }, 23));
    EXPECT_FALSE(myRole().isDead());
    EXPECT_FALSE(shows("安全复活"));
}

TEST_F(InstanceRuns, ReliveInPlaceCostsDiamonds) {
    domain<devserver::Roles>().addMoney(player(), MONEY_TYPE_BGOLD, 50000);
    enter(GOD_STONE_MINE);
    config::substitute(gameconfig::free_vip, "id,free_vip_level,relive_times\n1,4,3\n2,4,5\n");
    // Changes the level in the client's model alone. The dialog offers its free revivals by it,
    // yet the server still charges the 50000 checked below.
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_attr()->set_free_vip_level(4); });
    die();
    EXPECT_TRUE(shows("VIP4每日赠送5次免费复活次数"));  // a later row of a level stands
    const int64_t diamonds = myRole().allGold();
    tap("原地复活");
    settle();
    EXPECT_FALSE(isDead());
    EXPECT_EQ(myRole().allGold(), diamonds - 50000);
    // Still in the mine: the revival took place on the spot.
    EXPECT_EQ(gameGlobal().map.mapId, GOD_STONE_MINE);
}

TEST_F(InstanceRuns, TheReliveTypeDecidesWhatIsOffered) {
    // Type 6 marks the player dead but offers no revival. Type 2 then brings the dialog without
    // the revival in place, and its button sends the type back with the request.
    deliver<m_role2_dead_toc>("relive_type: 6");
    EXPECT_TRUE(isDead());
    EXPECT_FALSE(shows("安全复活"));

    deliver<m_role2_dead_toc>("relive_type: 2");
    EXPECT_TRUE(shows("当前地图不可原地复活"));
    tap("安全复活");
    EXPECT_THAT(requests(), Contains("m_role2_relive_tos type: 2"));
}

TEST_F(InstanceRuns, TheWorldBossMapIsEnteredFromItsPanel) {
    // In the afternoon's window of the world boss, 14:05 to 14:25.
    setClock("14:06");
    openPanel(EventType::OPEN_CLOSE_WORLD_BOSS_FB_VIEW);
    tap("进入地图");
    settle();
    EXPECT_TRUE(BossModel::isInWorldBossMap());
    EXPECT_THAT(panels(), IsEmpty());
    EXPECT_TRUE(shows("副本剩余时间:"));
    killAll();
    EXPECT_TRUE(shows("已击杀"));

    BossController::requestFb();
    settle();
    EXPECT_FALSE(shows("副本剩余时间:"));
}

TEST_F(InstanceRuns, TheWorldBossMapAsksTheLevelThatTheCalendarAndItsActivityName) {
    constexpr int64_t ACTIVITY_LEVEL = 80;  // "◆80级以上玩家均可参与", as the calendar and the timed list read
    setClock("14:06");
    // One level below the limit. Later exactly 80 is set and must be let in, so the limit itself
    // is included.
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), fmt::format("level {}", ACTIVITY_LEVEL - 1)), "");
    settle();
    openPanel(EventType::OPEN_CLOSE_WORLD_BOSS_FB_VIEW);
    EXPECT_TRUE(shows("80级以上"));
    tap("进入地图");
    EXPECT_THAT(toasts(), Contains("等级不足，80级才可参加"));
    const int64_t bossMap = BossModel::getCurBossVo(219)->map_id();
    // Goes past the panel, whose own check has just refused. The two refusals differ in wording,
    // which shows that this one comes from the server.
    send::m_world_boss_fb_enter_tos(bossMap);  // as an older panel would ask, past the level
    settle();
    EXPECT_EQ(gameGlobal().map.mapId, MAIN_CITY_MAP_ID);
    EXPECT_THAT(toasts(), Contains("人物等级不足"));

    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), fmt::format("level {}", ACTIVITY_LEVEL)), "");
    settle();
    tap("进入地图");
    EXPECT_TRUE(advanceUntilOn(bossMap));
}

TEST_F(InstanceRuns, TheGuildBossContestLetsInOnlyAMemberOfAGuild) {
    // Within the guild boss's window, 20:00 to 20:30.
    setClock("20:05");
    openPanel(EventType::OPEN_CLOSE_WORLD_BOSS_FB_VIEW, {.type = FAMILY_BOSS});
    EXPECT_TRUE(shows("帮派成员"));
    tap("进入地图");
    settle();
    EXPECT_EQ(gameGlobal().map.mapId, MAIN_CITY_MAP_ID);
    EXPECT_THAT(toasts(), Contains("您还没有加入帮派"));
    EXPECT_TRUE(shows("帮派BOSS争夺战")) << "the panel stays open";

    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "guild"), "");
    settle();
    tap("进入地图");
    // The map is looked up as today's boss of the event, so the test holds on each day of the
    // week's plan.
    EXPECT_TRUE(advanceUntilOn(BossModel::getCurBossVo(178)->map_id()));
}

TEST_F(InstanceRuns, TheNoticeOfATempleSlotTakesTheRoleIntoTheTempleMap) {
    domain<devserver::GameMaster>().run(player(), "contest 72 on");
    ASSERT_TRUE(advanceUntil([] { return find("actNoticeBtn") != nullptr; }, 3));
    tap("actNoticeBtn");
    ASSERT_TRUE(shows("跨服神殿BOSS于11:00-11:30开启，进入地图，开启战斗！"));
    tap("确 定");
    EXPECT_TRUE(advanceUntilOn(CROSS_TEMPLE_BOSS_MAP_ID, 5))
        << "the slot's map, not the city's arrival cell where the role stands";
}

TEST_F(InstanceRuns, TheAdvanceBossHallCountsDownTheStay) {
    openPanel(EventType::OPEN_CLOSE_JINJIE_BOSS_VIEW);
    tap("进入地图");
    settle();
    EXPECT_EQ(gameGlobal().map.mapId, 890001);
    // Allows up to ten seconds to have passed since the entry: 30:00, or 29:50 to 29:59.
    EXPECT_THAT(textOf("time"), MatchesRegex("副本剩余时间: 00:(30:00|29:5.)"));
}

TEST_F(InstanceRuns, AMapsEndTimeIsForgottenOnEnteringTheNextUntilItsOwnIsTold) {
    enter(890001);
    ASSERT_TRUE(BossModel::getInstance().getSpareTime());
    // Leaves for a map that is told no end time of its own; a value still there would be the
    // hall's.
    DungeonController::requestQuitFB();
    settle();
    ASSERT_NE(gameGlobal().map.mapId, 890001);
    EXPECT_EQ(BossModel::getInstance().getSpareTime(), std::nullopt) << "the hall's end is not the town's";

    // Back in the hall, whose end the server tells after the entry: a panel built on the arrival counts to it.
    enter(890001);
    EXPECT_THAT(textOf("time"), MatchesRegex("副本剩余时间: 00:(30:00|29:5.)"));
}

TEST_F(InstanceRuns, AFactionBossCountsDownToItsReturn) {
    // In the faction boss's window (20:00 to 21:00), without which its map holds no boss.
    setClock("20:05");
    openPanel(EventType::OPEN_CLOSE_FACTION_BOSS_VIEW);
    tap("进入地图");
    settle();
    EXPECT_THAT(textOf("boss1"), HasSubstr("可击杀"));

    m_faction_boss_info_toc info;
    p_faction_boss& boss = *info.add_faction_boss_list();
    boss.set_status(2);
    // 100 seconds are 00:01:40, so after 1.1 seconds the text must show 00:01:3 and some last
    // digit.
    boss.set_reborn_time(gameGlobal().serverTime + 100);
    deliver(info);
    EXPECT_EQ(textOf("boss1"), "击杀：BOSS名称（已击杀）");
    advance(1.1);
    EXPECT_THAT(textOf("boss1"), HasSubstr("（00:01:3"));
}

// Their entry, time and end by their windows are those of every timed map (`TimedMaps.EveryTimedMap...`).
TEST_F(InstanceRuns, TheGuildWorldAndFactionBossMapsHoldTheirBossesOnlyInTheirWindows) {
    constexpr int64_t GUILD_BOSS_MAP = 821001, WORLD_BOSS_MAP = 831001, FACTION_BOSS_MAP = 920001;
    // Counts the living for whom `servesNobody` holds. The copy is looked up at each call, so the
    // same lambda serves every map of the loop.
    const auto bosses = [this] {
        return std::ranges::count_if(here().monsters, [](const auto& each) {
            return each.second.hp() > 0 && devserver::servesNobody(each.second);
        });
    };
    const struct {
        int64_t map;
        const char* inside;
    } maps[] = {{GUILD_BOSS_MAP, "20:05"}, {WORLD_BOSS_MAP, "22:10"}, {FACTION_BOSS_MAP, "20:40"}};
    const int64_t home = gameGlobal().map.mapId;
    for (const auto& boss : maps) {
        setClock(boss.inside);
        world().goTo(boss.map);
        ASSERT_TRUE(advanceUntilOn(boss.map, 5)) << boss.map;
        EXPECT_GT(bosses(), 0) << boss.map;
        // Back home between the two visits, so that the one at 09:00 is an entry of its own and
        // not a stay that began within the window.
        world().goTo(home);
        ASSERT_TRUE(advanceUntilOn(home, 5)) << boss.map;

        setClock("09:00");
        world().goTo(boss.map);
        ASSERT_TRUE(advanceUntilOn(boss.map, 5)) << boss.map;
        EXPECT_EQ(bosses(), 0) << boss.map << ": its bosses stay away until the next window";
        world().goTo(home);
        ASSERT_TRUE(advanceUntilOn(home, 5)) << boss.map;
    }
    // In its window the faction boss's panel names its bosses to be fought.
    setClock("20:05");
    openPanel(EventType::OPEN_CLOSE_FACTION_BOSS_VIEW);
    tap("进入地图");
    ASSERT_TRUE(advanceUntilOn(FACTION_BOSS_MAP, 5));
    EXPECT_THAT(textOf("boss1"), HasSubstr("可击杀"));
}

}  // namespace

}  // namespace instanceRuntimeTest
