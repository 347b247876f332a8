/*
 * Checks the challenge instances at two levels. Tests on ChallengeRules deliver the server's
 * messages by hand, which lets them set exact counts, states and times; tests on ChallengePlay run
 * the client against the local development server and follow a whole visit, from window to map to
 * kill to next floor. Both steer through panels and taps, and read the outcome from texts, toasts,
 * requests and the current map. As reading the requests empties them, helpers do so to hide the
 * traffic that they cause themselves.
 */
#include "config/WorldConstants.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "engine/Node.h"
#include "features/instances/InstanceEvents.h"
#include "features/instances/InstanceHooks.h"
#include "features/instances/dungeon/DungeonController.h"
#include "features/instances/fieldBoss/FieldBossModel.h"
#include "features/instances/runeTower/InfiniteTowerModel.h"
#include "features/instances/solo/SoloEvents.h"
#include "features/instances/treasureMaps/TreasureMapModel.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/mainScreen/SystemOpenEvents.h"
#include "game/role/MultipleReward.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneEvents.h"
#include "proto/common_fb.pb.h"
#include "proto/copy.pb.h"
#include "proto/dabao_fb.pb.h"
#include "proto/rune.pb.h"
#include "proto/shendian.pb.h"
#include "runtime/state/GameGlobal.h"
#include "support/BagFixture.h"
#include "support/WorldTest.h"
#include "tables/monsterVO.h"

using namespace moxproto;
using namespace testing;

namespace {

constexpr int64_t REBIRTH_SCROLL = 20000761;

/// A client whose server the test plays.
class ChallengeRules : public BagFixture {
protected:
    // The base class has to set up the client before the role can be changed. Every test starts
    // with category 1; those that depend on another set their own.
    void SetUp() override {
        BagFixture::SetUp();
        changeRole([](auto& attr) { attr.set_category(1); });
    }

    // Besides the map change this announces the time left, given as an end on the server's clock
    // 600 seconds ahead. The map id comes first, so that listeners to the events see the new map,
    // and requests caused by the arrival are dropped at the end.
    void arriveOn(int64_t mapId) {
        gameGlobal().map.mapId = mapId;
        dispatchEvent<EventType::CHANGED_MAP>();
        dispatchEvent<EventType::CHANGED_MAP_A>();
        SpareTime time;
        time.countdown = gameGlobal().serverTime + 600;
        dispatchEvent<EventType::UPDATE_SPARE_TIME>(time);
        requests();
    }

    // Drops the requests that the change causes, along with any not yet read before it, so a test
    // must check its earlier requests before calling this.
    void changeRole(const std::function<void(p_role_attr&)>& change) {
        RoleModel::getInstance().setModel([&change](auto& role) { change(*role.mutable_attr()); });
        requests();
    }

    // Gives an empty string when there was no toast, since back() needs a vector that is not
    // empty.
    std::string lastToast() {
        const Texts shown = toasts();
        return shown.empty() ? "" : shown.back();
    }
};

/// The veteran on the local server.
class ChallengePlay : public WorldTest {
protected:
    // The player must be inside an instance, as its copy is dereferenced directly. Monsters that
    // cannot be fought are passed over and stay alive.
    void killAll() {
        auto& monsters = domain<devserver::Monsters>();
        auto& copy = *domain<devserver::Maps>().copyOf(player());
        // Walks over a copy of the map: a kill may change the live one and would then invalidate
        // the iterator of this loop.
        for (const auto& [id, monster] : std::map(copy.monsters)) {
            if (!monsters.canBeFought(id)) continue;
            monsters.provoke(id, player());
            monsters.kill(copy, id);
        }
        // Gives the client time to receive the deaths before the test looks at its windows.
        advance(0.3);
    }

    void open(EventType panel) {
        openPanel(panel);
        settle();
    }

    static int64_t currentMap() { return gameGlobal().map.mapId; }
};

TEST_F(ChallengeRules, SoloRewardWaitsForEveryConditionAndIsClaimedOnce) {
    arriveOn(640004);
    // The list reads in threes: monster, number wanted, number killed. Only the last one, 52000101
    // with 1 of 2, is still short, so a single death of that monster completes the task.
    deliver<m_copy_enter_toc>("map_id: 640004 monster_list: [1, 1, 1, 2, 1, 1, 3, 1, 1, 52000101, 2, 1]");
    EXPECT_THAT(textOf("kills"), Not(HasSubstr("白羊守护者")));
    tap("领取奖励");
    EXPECT_EQ(lastToast(), "当前任务未完成，奖励不可领取。");

    deliver<m_copy_monster_toc>("typeid: 52000101");
    EXPECT_TRUE(shows("点击3倍领取"));
    EXPECT_EQ(textOf("cost"), "VIP15可领取多倍");
    tap("fetchBtnMul");
    EXPECT_TRUE(shows("晋升VIP15可领取多倍奖励，是否升级VIP？"));
    tap("cancel");
    // Looking at the VIP offer and cancelling it must not claim anything.
    EXPECT_EQ(requests(), Texts{});

    changeRole([](auto& attr) { attr.set_free_vip_level(15); });
    // The window takes up the new VIP level on this event, and then names the price in place of
    // the required level.
    dispatchEvent<EventType::GET_SUPER_VIP_INFO>();
    EXPECT_EQ(textOf("cost"), "200钻石");
    tap("fetchBtnMul");
    EXPECT_EQ(requests(), Texts{"m_copy_reward_tos reward_type: 3"});
    // Once the server confirms one claim, the triple offer disappears and the plain button merely
    // reports that the reward has been taken.
    deliver<m_copy_reward_toc>("copy_type: 1");
    EXPECT_FALSE(shows("点击3倍领取"));
    tap("领取奖励");
    EXPECT_EQ(lastToast(), "已领取奖励");
}

TEST_F(ChallengeRules, ConfirmationOpensWhereThereIsARewardButNoButtonAndStays) {
    arriveOn(640012);
    deliver<m_copy_enter_toc>("map_id: 640012");
    EXPECT_FALSE(shows("奖励"));

    arriveOn(650001);
    deliver<m_copy_enter_toc>("map_id: 650001");
    EXPECT_TRUE(shows("免费领取"));
    // The confirmation cannot be dismissed before the claim: the close button answers with a
    // toast, and the claim button below it still works.
    tap("closeBtn");
    EXPECT_EQ(lastToast(), "您还未领取奖励！");
    tap("领取奖励");
    EXPECT_EQ(requests(), Texts{"m_copy_reward_tos reward_type: 1"});
    // Leaving the map takes down whatever the instance had opened.
    arriveOn(MAIN_CITY_MAP_ID);
    EXPECT_EQ(panels(), Texts{});
}

TEST_F(ChallengeRules, ASweepIsClaimedByKindAndNotIntoAFullBag) {
    MultipleReward::Hooks::getInstance().isHaveCeleBrationActivity = [] { return true; };
    changeRole([](auto& attr) { attr.set_free_vip_level(15); });
    openPanel<EventType::OPEN_CLOSE_DUNGEON_REWARD_VIEW>({640004, true});
    tap("5倍领取");
    // The kind is a code and not the multiple: fivefold goes out as reward_type 2.
    EXPECT_EQ(requests(), Texts{"m_copy_sweep_tos action_type: 2 map_id: 640004 reward_type: 2"});

    // One slot with one item in it makes the bag full.
    bag().setBagGrid(1);
    hold(1, REBIRTH_SCROLL);
    tap("领取奖励");
    EXPECT_TRUE(shows("背包已满，是否打开背包界面清理背包？"));
    // Matched by its beginning, so a sweep with any arguments would fail the test.
    EXPECT_THAT(requests(), Not(Contains(StartsWith("m_copy_sweep_tos"))));
}

TEST_F(ChallengeRules, TempleWindowShowsRanksAndWhatEachDifficultyAllows) {
    changeRole([](auto& attr) { attr.set_level(85); });
    openPanel(EventType::OPEN_CLOSE_SHENDIAN_FB_VIEW);
    EXPECT_EQ(requests(), (Texts{"m_shendian_rank_tos", "m_shendian_info_tos"}));
    // The name holds markup on purpose and has to appear literally. A place without an entry shows
    // the placeholders for name and time.
    deliver<m_shendian_rank_toc>(R"(list { rolename: "<b>甲" used_time: 3725 })");
    // One entry for each difficulty, in order, where 1 means already fought. Level 85 falls short
    // of the 90 that another difficulty asks for.
    deliver<m_shendian_info_toc>("fighted_list { val: 0 } fighted_list { val: 1 } fighted_list { val: 1 }");
    for (const char* text : {"第一名:<b>甲", "2分5秒", "第二名:虚位以待", "*分*秒", "已挑战", "90级开启"})
        EXPECT_TRUE(shows(text)) << text;

    tap("开始挑战");
    EXPECT_THAT(requests(), Contains("m_common_fb_enter_tos fb_map_id: 520101"));
    EXPECT_THAT(panels(), Contains("GoodsBuyView"));
}

TEST_F(ChallengeRules, TempleTrustGoesOnByItselfAndTheLastLevelLeaves) {
    arriveOn(520005);
    // cur_num is the number still alive; left out, it is 0, and the level is cleared.
    deliver<m_common_fb_boss_list_toc>("monster_statistic { max_num: 1 }");
    tap("trustBtn");
    EXPECT_TRUE(shows("需要150级或购买王者、至尊月卡才能托管"));
    tap("cancel");
    changeRole([](auto& attr) { attr.set_level(150); });
    tap("trustBtn");
    // The move to the next level comes between 9.5 and 13.5 seconds after trusting, and must be
    // asked for once only.
    advance(9.5);
    EXPECT_THAT(requests(), Not(Contains(StartsWith("m_common_fb"))));
    advance(4);
    EXPECT_THAT(requests(), Contains("m_common_fb_enter_tos fb_map_id: 520006").Times(1));

    arriveOn(520012);
    // With one monster alive no wait begins: 35 seconds pass without a request. It starts with the
    // next message, which reports none alive, and ends between 29 and 34 seconds later with the
    // request to quit, as no level follows 520012.
    deliver<m_common_fb_boss_list_toc>("monster_statistic { max_num: 1 cur_num: 1 }");
    advance(35);
    deliver<m_common_fb_boss_list_toc>("monster_statistic { max_num: 1 }");
    advance(29);
    EXPECT_THAT(requests(), Not(Contains(StartsWith("m_common_fb"))));
    advance(5);
    EXPECT_THAT(requests(), Contains("m_common_fb_quit_tos").Times(1));
}

TEST_F(ChallengePlay, TempleLevelsFollowEachOtherOnceADay) {
    open(EventType::OPEN_CLOSE_SHENDIAN_FB_VIEW);
    domain<devserver::Bag>().add(player(), 22700100);
    settle();
    tap("enterBtn1");
    settle();
    EXPECT_EQ(currentMap(), 520001);
    EXPECT_EQ(panels(), Texts{});
    EXPECT_THAT(textOf("boss"), EndsWith("(0/1)"));

    killAll();
    // The button for the next level appears a moment after the kill, not at once.
    advance(2.1);
    tap("下一关");
    settle();
    EXPECT_EQ(currentMap(), 520002);
    EXPECT_FALSE(shows("前往下一关"));

    // Quits with the second level unfinished: no summary of the experience appears, yet the window
    // marks the difficulty as fought.
    DungeonController::requestQuitFB();
    settle();
    EXPECT_FALSE(shows("通关总经验"));
    open(EventType::OPEN_CLOSE_SHENDIAN_FB_VIEW);
    EXPECT_TRUE(shows("已挑战"));
}

TEST_F(ChallengeRules, StarSoulBossOpensTheNextStageAndTheLastOneTheWayOut) {
    changeRole([](auto& attr) { attr.set_grade(20); });
    arriveOn(640017);
    EXPECT_EQ(textOf("boss"), "击杀BOSS名称（0/1）");
    deliver<m_dabao_fb_boss_update_toc>("boss_info { typeid: 64001701 state: 1 }");
    // Two taps in a row may send only one request, or the role could be moved on twice.
    tap("下一关");
    tap("下一关");
    EXPECT_EQ(requests(), Texts{"m_xinghun_fb_next_tos"});

    // This map is stage 5 and the last, although its id is lower than 640017, so the order of
    // stages cannot be read from the ids. Its boss starts the wait for the way out instead of
    // offering a next stage.
    arriveOn(640013);
    EXPECT_EQ(textOf("level"), "当前关数：5");
    deliver<m_dabao_fb_boss_update_toc>("boss_info { typeid: 64001301 state: 1 }");
    EXPECT_FALSE(shows("前往下一关"));
    advance(31);
    EXPECT_THAT(requests(), Contains("m_copy_quit_tos").Times(1));
}

TEST_F(ChallengeRules, TreasureHunterLeavesAfterItsLastKill) {
    // The hook decides which maps belong to the treasure hunter; here the test answers for it.
    instanceHooks().getIsTreasureHunterMap = [](int64_t mapId) { return mapId == 660001; };
    arriveOn(660001);
    // One kill wanted and none made. The 35 seconds that follow are longer than the wait after the
    // last kill, which shows that the wait does not begin on entering.
    deliver<m_copy_enter_toc>("map_id: 660001 monster_list: [0, 1, 0]");
    advance(35);
    EXPECT_THAT(requests(), Not(Contains("m_copy_quit_tos")));
    deliver<m_copy_monster_toc>("typeid: 7");
    advance(31);
    EXPECT_THAT(requests(), Contains("m_copy_quit_tos"));
}

TEST_F(ChallengeRules, TreasureMapsSayWhyTheyRefuse) {
    using enum EventType;
    // Each row is a window, the role's grade and the toast expected. The rebirth window appears
    // twice because it checks the grade before the scroll: grade 0 fails the first check, grade 1
    // passes it and fails the second.
    const std::tuple<EventType, int, const char*> cases[] = {
        {OPEN_CLOSE_VIP_DABAO_FB_VIEW, 0, "至尊VIP等级不足，无法进入"},
        {OPEN_CLOSE_YUEKADABAO_VIEW, 0, "月卡会员才能进入该地图!"},
        {OPEN_CLOSE_ZHUAN_SHENG_FB_VIEW, 0, "转生等级不足，无法进入"},
        {OPEN_CLOSE_ZHUAN_SHENG_FB_VIEW, 1, "不能跳转地图：转生神殿卷轴数量不足"},
        {OPEN_CLOSE_XUKONGHAIYU_FB_VIEW, 5, "不能跳转地图：虚空海域凭证不足"},
    };
    for (const auto& [panel, grade, tip] : cases) {
        changeRole([grade = grade](auto& attr) { attr.set_grade(grade); });
        openPanel(panel);
        tap("进入地图");
        EXPECT_EQ(lastToast(), tip);
        EXPECT_EQ(requests(), Texts{});
        // Closed after each case, so that the next one starts from a newly opened window even when
        // it is the same panel.
        closePanel(panel);
    }
}

TEST_F(ChallengeRules, TheVoidSeaIsTheHighestThatTheGradeOpens) {
    // Grades 10 and 14 lead to the same map, since a grade between two thresholds keeps the last
    // one reached.
    for (const auto& [grade, mapId] : {std::pair(0, 814001), {10, 814002}, {14, 814002}, {40, 814003}}) {
        changeRole([grade = grade](auto& attr) { attr.set_grade(grade); });
        EXPECT_EQ(TreasureMapModel::chooseVoidSeaMap(), mapId) << grade;
    }
}

TEST_F(ChallengePlay, AScrollLeadsIntoTheRebirthTempleWhoseBossTheStripFollows) {
    open(EventType::OPEN_CLOSE_ZHUAN_SHENG_FB_VIEW);
    EXPECT_TRUE(shows("转生神殿卷轴（0/1）"));
    domain<devserver::Bag>().add(player(), REBIRTH_SCROLL);
    settle();
    EXPECT_TRUE(shows("转生神殿卷轴（1/1）"));
    tap("进入地图");
    settle();
    EXPECT_EQ(currentMap(), 810001);
    // Entering uses up the scroll, checked in the server's bag and not in the client's.
    EXPECT_EQ(devserver::Bag::count(player(), REBIRTH_SCROLL), 0);

    // Clears the traffic of entering, so that the walk found below comes from the tap.
    requests();
    tap("点击前往");
    advance(1);
    EXPECT_THAT(requests(), Contains(StartsWith("m_move_walk_tos")));
    dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_MENU});
    EXPECT_FALSE(shows("点击前往"));
    dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_NORMAL});
    killAll();
    EXPECT_TRUE(shows("已被击杀"));
}

TEST_F(ChallengeRules, TheStripNamesTheFirstMasterAndCountsFloorsByMap) {
    // Monsters 1 and 2 are slaves and are skipped, which leaves 3 as the first master, ahead of 4.
    // Its map 9 comes after map 7 and is therefore floor 2.
    config::substitute(gameconfig::monsterVO, "typeid,type,findMapName,is_slave\n1,1,7,1\n2,1,7,1\n3,1,9,0\n4,1,7,0\n");
    deliver<m_dabao_fb_boss_toc>(
        "boss_info { typeid: 1 } boss_info { typeid: 2 } boss_info { typeid: 3 } boss_info { typeid: 4 }");
    const auto boss = FieldBossModel::getInstance().featured().value();
    EXPECT_EQ(boss.typeid_, 3);
    EXPECT_EQ(boss.layer, 2);
}

TEST_F(ChallengeRules, TowerFloorsFollowEachOtherUpToTheTop) {
    auto& tower = InfiniteTowerModel::getInstance();
    // Progress, the floor to challenge next, and the column of levels to draw. Level 10 is
    // followed by level 1 of the next type, and 5-10 by itself as the top. The column runs from
    // one above the next floor down to 0: for 2-4 it is 5, 4, 3, 2, 1, 0.
    const std::tuple<TowerFloor, TowerFloor, std::vector<int64_t>> cases[] = {
        {{0, 0}, {1, 1}, {2, 1, 0}},
        {{1, 10}, {2, 1}, {2, 1, 0}},
        {{2, 3}, {2, 4}, {5, 4, 3, 2, 1, 0}},
        {{5, 10}, {5, 10}, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
    };
    for (const auto& [progress, next, column] : cases) {
        tower.progress.set(progress);
        EXPECT_EQ(tower.nextChallengeFloor(), next);
        EXPECT_EQ(tower.getNeedShowTower(next), column);
        // The notice stands as long as there is a floor left to win; at the top, progress and next
        // floor are equal.
        EXPECT_EQ(tower.isNotice(), progress != next);
    }
}

TEST_F(ChallengeRules, OnlyTheTowersNextFloorCanBeChallenged) {
    deliver<m_rune_info_toc>("type: 2 level: 9");
    openPanel(EventType::OPEN_CLOSE_INFINITE_TOWER_VIEW);
    EXPECT_EQ(textOf("rewardTitle"), "通关第十层奖励预览");
    tap("skillBtn", 2);
    EXPECT_TRUE(shows("无尽挑战通关勇士塔激活"));
    tap("关闭");

    tap("第九层");
    // Lets the column finish moving to the tapped floor before the title and the button are read.
    advance(1.5);
    EXPECT_EQ(textOf("rewardTitle"), "通关第九层奖励预览");
    EXPECT_FALSE(find("challengeBtn")->isTouchEnabled());
    tap("第十层");
    advance(1.5);
    tap("挑 战");
    EXPECT_THAT(requests(), Contains("m_rune_enter_tos"));
    EXPECT_EQ(panels(), Texts{});
}

TEST_F(ChallengeRules, EveryTowerFloorAfterTheBareFirstOnesRaisesEveryBonus) {
    for (const int category : {1, 2, 3}) {
        changeRole([category](auto& attr) { attr.set_category(category); });
        // Starts at 1-7, whose bonus is compared with that of 1-6, and steps from level 10 to
        // level 1 of the next type. With 5-10 as the top that makes 44 floors for each category.
        for (TowerFloor floor{1, 7}; floor <= InfiniteTowerModel::topFloor();
             floor = floor.level < 10 ? TowerFloor{floor.type, floor.level + 1} : TowerFloor{floor.type + 1, 1}) {
            const TowerBonus before = InfiniteTowerModel::bonusAt(InfiniteTowerModel::previousFloor(floor));
            const TowerBonus after = InfiniteTowerModel::bonusAt(floor);
            // Names the category and floor in a failure message, which the loops would otherwise
            // leave unknown.
            SCOPED_TRACE(fmt::format("class {} tier {} floor {}", category, floor.type, floor.level));
            EXPECT_LT(before.hp, after.hp);
            EXPECT_LT(before.immune, after.immune);
            EXPECT_LT(before.tough, after.tough);
            EXPECT_LT(before.combatpower, after.combatpower);
        }
    }

    changeRole([](auto& attr) { attr.set_category(2); });
    deliver<m_rune_info_toc>("type: 1 level: 7");
    openPanel(EventType::OPEN_CLOSE_INFINITE_TOWER_VIEW);
    EXPECT_EQ(textOf("rewardTitle"), "通关第八层奖励预览");
    // Four pairs, each the value at floor 7 and the one at floor 8, such as 1000 and 2000. Order
    // and further texts do not matter to this matcher.
    EXPECT_THAT(texts(*find("attributes")), IsSupersetOf({"1000", "2000", "5", "10", "3", "6", "4100", "8200"}));
}

TEST_F(ChallengeRules, ALostFloorChangesNothingAndAWonOneShowsItsSkill) {
    arriveOn(660001);
    // The monsters were born 30 seconds ago and the challenge lasts 180, so 150 seconds remain.
    deliver<m_rune_enter_toc>(
        fmt::format("monster_born_timestamp: {} challenge_time: 180", gameGlobal().serverTime - 30));
    EXPECT_EQ(textOf("time"), "结束倒计时:02:30");

    // is_win is left out and therefore false: the floor in the message must not become the
    // progress.
    deliver<m_rune_challenge_result_toc>("type: 1 level: 10");
    EXPECT_TRUE(shows("退出(99)"));
    EXPECT_EQ(*InfiniteTowerModel::getInstance().progress, TowerFloor{});

    int64_t shownSkill = 0;
    // Catches the request to show a newly opened skill and keeps its id, so that the won floor
    // below can be checked against it.
    listen<EventType::OPEN_CLOSE_SYSTEM_OPEN_SHOW_VIEW>(this, [&](const OpenCloseRequest& request) {
        shownSkill = optionsOf<EventType::OPEN_CLOSE_SYSTEM_OPEN_SHOW_VIEW>(request).sid;
    });
    deliver<m_rune_challenge_result_toc>("is_win: true type: 1 level: 10 exit_time: 2");
    EXPECT_EQ(shownSkill, 95001);
    EXPECT_FALSE(shows("我要变强"));
    advance(3.5);
    EXPECT_THAT(requests(), Contains("m_copy_quit_tos").Times(2));
    arriveOn(MAIN_CITY_MAP_ID);
    EXPECT_FALSE(shows("战斗奖励"));
    EXPECT_FALSE(shows("结束倒计时"));
}

TEST_F(ChallengePlay, ATowerFloorIsWonAndTheNextOneOffered) {
    open(EventType::OPEN_CLOSE_INFINITE_TOWER_VIEW);
    advance(1.1);
    tap("挑 战");
    advance(1);
    EXPECT_EQ(currentMap(), InfiniteTowerModel::MAP_ID);
    // The countdown is not there one second after the challenge and appears within the next 2.5.
    EXPECT_FALSE(shows("结束倒计时"));
    advance(2.5);
    EXPECT_TRUE(shows("结束倒计时"));

    killAll();
    // Continuing leads back to the main city, where the tower window already offers the floor
    // after the one just won.
    tap("继续挑战");
    settle();
    EXPECT_EQ(currentMap(), MAIN_CITY_MAP_ID);
    EXPECT_FALSE(shows("战斗奖励"));
    EXPECT_EQ(textOf("rewardTitle"), "通关第二层奖励预览");
}

}  // namespace
