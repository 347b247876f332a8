/*
 * Checks the dungeon windows in two ways. In DungeonPanelRules the test plays the server: it
 * delivers messages by hand, taps by label and compares the requests that go out, so a window gets
 * no reply that the test doesn't deliver. DungeonPanelPlay runs against the local server, where
 * entering, killing and claiming take effect, and compares the bag, the money and the map. Both
 * find rows and buttons by their displayed Chinese text, so a renamed title breaks the taps.
 * Reading the requests also empties them, and several tests rely on that to drop what opening a
 * window sent.
 */
#include "config/InstanceMaps.h"
#include "config/Table.h"
#include "config/WorldConstants.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Combat.h"
#include "devserver/domains/Instances.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Roles.h"
#include "engine/Node.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "features/instances/solo/SoloModel.h"
#include "game/role/MultipleReward.h"
#include "game/role/RoleModel.h"
#include "proto/copy.pb.h"
#include "proto/xinghun_fb.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "support/BagFixture.h"
#include "support/WorldTest.h"
#include "tables/everyDayFBVO.h"

namespace dungeonPanelsTest {

using namespace moxproto;
using namespace testing;

namespace {

constexpr int64_t DUNGEON_SCROLL = 20000763;
// High enough for the rows swept below, so that the level refusal doesn't hide the reason under
// test.
constexpr int SWEEP_LEVEL = 300;
constexpr int64_t GATED = 640009, DRAGON_CRYSTAL = 640001, RUNES = 640002, WINGS = 630004;
constexpr int64_t PREMIUM_MOUNT = 640010;

/// A client whose server the test plays.
class DungeonPanelRules : public BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        gameGlobal().openedTime = gameGlobal().serverTime;  // the first server day
        RoleModel::getInstance().setModel([](auto& role) { role.mutable_attr()->set_level(SWEEP_LEVEL); });
        // The list is flat, three numbers to a map: its id, the entries already used and one more.
        // Zero used leaves these four maps open to entry.
        deliver<m_copy_progress_toc>(
            fmt::format("enter_list: [{}, 0, 0, {}, 0, 0, {}, 0, 0, {}, 0, 0]", GATED, DRAGON_CRYSTAL, RUNES, WINGS));
    }

    void openMaterial(std::string_view row) {
        openPanel(EventType::OPEN_CLOSE_CAILIAO_FB_VIEW);
        frame();
        tap(row);
        // Drops what opening the window sent, so that a later comparison sees just the requests of
        // the taps under test.
        requests();
    }
};

TEST_F(DungeonPanelRules, AMaterialSweepIsRefusedForTheFirstReasonThatHolds) {
    // This row has entries left and the level is met, so the refusal comes from the gate, which is
    // tested after both.
    openMaterial("雷神之锤");
    EXPECT_THAT(textOf("condition"), HasSubstr("开服5天后"));
    tap("扫荡副本");
    EXPECT_EQ(lastToast(), "开服5天后，转生达到0转才可扫荡");
    // The row has entries left, yet a closed gate gets no finger.
    EXPECT_FALSE(find("guideTip"));

    gameGlobal().isMerge = true;
    // No cells at all leaves less than the two that a sweep needs.
    bag().setBagGrid(0);
    tap("龙晶秘境");
    tap("扫荡副本");
    EXPECT_EQ(lastToast(), "背包格子数少于2个不能扫荡副本");
    EXPECT_EQ(requests(), Texts{});

    // The bag is still full, so the changed tip shows that the entries are tested before the
    // space. Two used entries leave none.
    deliver<m_copy_progress_toc>(fmt::format("enter_list: [{}, 2, 0]", DRAGON_CRYSTAL));
    tap("扫荡副本");
    EXPECT_EQ(lastToast(), "你今天不能再进入这个地图了");
}

TEST_F(DungeonPanelRules, ASweepCostsDiamondsUnlessTheMonthCardIsHighEnough) {
    // The two rows share the sweep level, the free-sweep level and the prices; apart from map and
    // title they differ in muti_gold, 3|200 against 0|0.
    config::substitute(
        gameconfig::everyDayFBVO,
        "mapId,copyType,title_name,freeSweepVipLevel,sweepLevel,weituo_gold,jieri_weituo_gold,muti_gold\n"
        "640001,7,龙晶秘境,2,1,100,80,3|200\n640002,7,符文秘境,2,1,100,80,0|0\n");
    openMaterial("龙晶秘境");
    tap("扫荡副本");
    EXPECT_TRUE(shows("确定花费100钻石扫荡该副本？"));
    tap("cancel");
    // The price is chosen at the tap, so the first dialog is cancelled and the button tapped
    // again: 100 becomes 80.
    MultipleReward::Hooks::getInstance().isHaveCeleBrationActivity = [] { return true; };
    tap("扫荡副本");
    EXPECT_TRUE(shows("确定花费80钻石扫荡该副本？"));
    tap("confirm");
    EXPECT_EQ(requests(), Texts{"m_copy_sweep_tos action_type: 1 map_id: 640001 reward_type: 1"});
    // The server's reply to the sweep, not the tap, is what opens the reward window.
    deliver<m_copy_sweep_toc>("action_type: 1 map_id: 640001");
    EXPECT_THAT(panels(), Contains("RewardConfirmView"));
    closePanel(EventType::OPEN_CLOSE_DUNGEON_REWARD_VIEW);

    // Level 2 just reaches the row's freeSweepVipLevel of 2, so the request goes out without a
    // confirmation.
    dataGlobal().month_vip_lv = 2;
    tap("符文秘境");
    tap("扫荡副本");
    EXPECT_EQ(requests(), Texts{"m_copy_sweep_tos action_type: 1 map_id: 640002 reward_type: 1"});
    deliver<m_copy_sweep_toc>("action_type: 1 map_id: 640002");
    // The reward is taken by a second request, action 2, which follows the reply with no further
    // tap.
    EXPECT_EQ(requests(), Texts{"m_copy_sweep_tos action_type: 2 map_id: 640002 reward_type: 1"});
    EXPECT_THAT(panels(), Not(Contains("RewardConfirmView")));
}

TEST_F(DungeonPanelRules, TheEntryItemIsFollowedAndTheFingerMovesOnceItIsHeld) {
    openMaterial("龙晶秘境");
    EXPECT_EQ(textOf("cost"), "副本卷轴（0/1）");
    EXPECT_TRUE(shows("点击购买"));
    tap("购买卷轴");
    EXPECT_THAT(panels(), Contains("GoodsBuyView"));
    closePanel(EventType::OPEN_CLOSE_GOODS_BUY_VIEW);

    // The row isn't tapped again: the bag change alone has to redraw the cost and move the finger
    // from buying to entering.
    hold(1, DUNGEON_SCROLL);
    EXPECT_EQ(textOf("cost"), "副本卷轴（1/1）");
    EXPECT_FALSE(shows("点击购买"));
    EXPECT_TRUE(shows("点击开始挑战"));
    tap("进入副本");
    EXPECT_EQ(requests(), Texts{"m_copy_enter_tos map_id: 640001"});
    EXPECT_THAT(panels(), Not(Contains("CaiLiaoFBView")));
}

TEST_F(DungeonPanelRules, TheStarSoulRowCountsItsOwnChallenges) {
    // The window is opened without openMaterial here, since that would drop the very request this
    // test looks for.
    requests();  // the bounty asks for its list on the first level change of a run
    openPanel(EventType::OPEN_CLOSE_CAILIAO_FB_VIEW);
    frame();
    EXPECT_EQ(requests(), Texts{"m_xinghun_fb_info_tos"});
    tap("星魂副本");
    EXPECT_EQ(textOf("stage"), "第1关");
    EXPECT_EQ(textOf("purchases"), "（今日还可购买2次）");
    // Before the server's info arrives the line already offers two purchases, but the button opens
    // no dialog.
    tap("plusBtn");
    EXPECT_FALSE(shows("钻石购买1次副本挑战次数"));

    // The window takes the challenges from tz_num and the stage from gk_num, hence 3 and stage 2.
    deliver<m_xinghun_fb_info_toc>("tz_num: 3 gk_num: 2 gm_num: 4 ygm_num: 2");
    EXPECT_EQ(textOf("stage"), "第2关");
    EXPECT_EQ(textOf("challenges"), "3");
    tap("plusBtn");
    EXPECT_TRUE(shows("是否消耗20000钻石购买1次副本挑战次数？"));
    tap("confirm");
    EXPECT_EQ(requests(), Texts{"m_xinghun_fb_buy_tos buy_times: 1"});

    // With gm_num at 0 the button answers with a tip instead of the dialog.
    deliver<m_xinghun_fb_info_toc>("tz_num: 3 gk_num: 2 gm_num: 0 ygm_num: 6");
    tap("plusBtn");
    EXPECT_EQ(lastToast(), "购买次数已用完");
    tap("进入副本");
    // This row is entered by a message of its own, not by m_copy_enter_tos.
    EXPECT_EQ(requests(), Texts{"m_xinghun_fb_enter_tos"});
}

TEST_F(DungeonPanelRules, TheDailyPanelWaitsForItsServerDay) {
    // The index picks the seventh row, which on the first server day is still closed until day 7.
    openPanel(EventType::OPEN_CLOSE_EVERYDAY_FB_VIEW, {.index = 7});
    frame();
    EXPECT_THAT(requests(), Contains("m_copy_progress_tos"));
    EXPECT_EQ(textOf("openDay"), "开服第7天可挑战");
    for (const char* button : {"进入副本", "扫荡副本"}) {
        tap(button);
        EXPECT_EQ(lastToast(), "开服第7天可挑战");
    }
    // The requests were emptied above, so this proves that neither refused tap sent anything.
    EXPECT_EQ(requests(), Texts{});

    // On a merged server the day limit no longer applies, which clears the red line and lets the
    // sweep through.
    gameGlobal().isMerge = true;
    dataGlobal().month_vip = true;
    hold(1, DUNGEON_SCROLL);
    tap("翅膀");
    EXPECT_EQ(textOf("openDay"), "");
    tap("扫荡副本");
    EXPECT_EQ(requests(), Texts{"m_copy_sweep_tos action_type: 1 map_id: 630004 reward_type: 1"});
    EXPECT_TRUE(shows("点击开始挑战"));  // a month card of level 1 sweeps free, but the finger stays on entering
}

TEST_F(DungeonPanelRules, TheIdleMapsOpenByRebirthBand) {
    // Grade 11 is the lower edge of the 11-18 band, so the window has to open on that band and not
    // on 0-10.
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_attr()->set_grade(11); });
    openPanel(EventType::OPEN_CLOSE_GUA_JI_MAP_VIEW);
    frame();
    EXPECT_EQ(textOf("condition"), "11-18转");
    tap("进入地图");
    EXPECT_THAT(requests(), Contains(HasSubstr("m_map_change_map_tos map_id: 61009")));

    openPanel(EventType::OPEN_CLOSE_GUA_JI_MAP_VIEW);
    frame();
    tap("【低级地图】");
    EXPECT_EQ(textOf("condition"), "0-10转");
    // A role that has outgrown the low band can look at it but not enter.
    EXPECT_TRUE(find("enterBtn")->isGrey());
    closePanel(EventType::OPEN_CLOSE_GUA_JI_MAP_VIEW);

    // At grade 51 the window falls back to the 0-10 band, again with the button grey.
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_attr()->set_grade(51); });
    openPanel(EventType::OPEN_CLOSE_GUA_JI_MAP_VIEW);
    frame();
    EXPECT_EQ(textOf("condition"), "0-10转");
    EXPECT_TRUE(find("enterBtn")->isGrey());
}

TEST_F(DungeonPanelRules, TheFortuneMapNamesItsTitlesAndIsEnteredByAMapChange) {
    RoleModel::getInstance().setModel([](auto& role) { role.add_titles(1); });
    openPanel(EventType::OPEN_CLOSE_FUNYUNFB_ENTER_VIEW);
    frame();
    EXPECT_TRUE(shows("佩戴称号：初出茅庐,小有名气"));
    tap("进入地图");
    EXPECT_THAT(requests(), Contains(HasSubstr("m_map_change_map_tos map_id: 930001")));
    EXPECT_THAT(panels(), Not(Contains("FuyunFBEnterView")));
}

TEST_F(DungeonPanelRules, ThePremiumMountDungeonIsEnteredWhileItHasEntriesAndShowsItsGuardians) {
    // The one entry is used, so the window has no enter button at all; with zero used, below, it
    // appears.
    deliver<m_copy_progress_toc>("enter_list: [640010, 1, 0]");
    openPanel(EventType::OPEN_CLOSE_JIPINGZUOJIFB_VIEW);
    frame();
    EXPECT_FALSE(find("进入地图"));
    closePanel(EventType::OPEN_CLOSE_JIPINGZUOJIFB_VIEW);

    deliver<m_copy_progress_toc>("enter_list: [640010, 0, 0]");
    openPanel(EventType::OPEN_CLOSE_JIPINGZUOJIFB_VIEW);
    frame();
    requests();  // the bounty asks for its list on the first level change of a run
    tap("进入地图");
    EXPECT_EQ(requests(), Texts{"m_copy_enter_tos map_id: 640010"});

    // Stands in for the arrival on the map. The entry reply then names the guardian's type, how
    // many to kill and how many are dead, which reads as 0/1 until the kill message makes it 1/1.
    gameGlobal().map.mapId = PREMIUM_MOUNT;
    dispatchEvent<EventType::CHANGED_MAP>();
    deliver<m_copy_enter_toc>("map_id: 640010 monster_list: [64001001, 1, 0]");
    EXPECT_TRUE(shows("击败守护兽："));
    EXPECT_TRUE(shows("0/1"));
    deliver<m_copy_monster_toc>("typeid: 64001001");
    EXPECT_TRUE(shows("1/1"));
}

/// The veteran on the local server.
class DungeonPanelPlay : public WorldTest {
protected:
    // The player must be on a map, as the copy is dereferenced unchecked.
    devserver::MapCopy& here() { return *domain<devserver::Maps>().copyOf(player()); }

    void killAll() {
        auto& monsters = domain<devserver::Monsters>();
        // Walks a copy of the monsters, because a kill may change the live map during the loop.
        for (const auto& [id, monster] : std::map(here().monsters)) {
            monsters.provoke(id, player());
            monsters.kill(here(), id);
        }
        advance(0.3);
    }

    void enterFromPanel(std::string_view row) {
        openPanel(EventType::OPEN_CLOSE_CAILIAO_FB_VIEW);
        settle();
        tap(row);
        tap("进入副本");
        settle();
    }
};

TEST_F(DungeonPanelPlay, AMaterialDungeonIsEnteredFromItsPanelLostOnceClearedAndLeft) {
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), DUNGEON_SCROLL));
    domain<devserver::Roles>().addMoney(player(), MONEY_TYPE_BGOLD, 50000);
    // The veteran may already hold some, so the later check compares the gain, 9, and not the
    // total.
    const int64_t crystals = devserver::Bag::count(player(), 25111003);
    enterFromPanel("龙晶秘境");
    ASSERT_EQ(gameGlobal().map.mapId, DRAGON_CRYSTAL);
    EXPECT_EQ(devserver::Bag::count(player(), DUNGEON_SCROLL), 0);

    // A blow of the full max_hp kills from any health, so that the revival can be tested before
    // the clear.
    domain<devserver::Combat>().hurt(here(), devserver::actorOf(player()), myRole().fight().max_hp());
    settle();
    tap("原地复活");
    settle();
    EXPECT_FALSE(myRole().isDead());

    killAll();
    ASSERT_TRUE(advanceUntil([] { return shows("领取奖励"); }, 3));
    tap("领取奖励");
    settle();
    EXPECT_EQ(devserver::Bag::count(player(), 25111003), crystals + 9);

    tap("leaveBtn");
    tap("confirm");
    settle();
    EXPECT_EQ(gameGlobal().map.mapId, MAIN_CITY_MAP_ID);
}

TEST_F(DungeonPanelPlay, AnEntryTellsTheWavesOfItsRunOneOfASingleWaveToo) {
    domain<devserver::Instances>().enter(player(), HOLIDAY_RABBIT_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(HOLIDAY_RABBIT_MAP_ID));
    settle();
    const InstanceRun& run = *DungeonModel::getInstance().run;
    EXPECT_EQ(run.curWave, 1);
    EXPECT_EQ(run.totalWave, 1);
    EXPECT_EQ(textOf("wave"), "1/1") << "the rabbit god's side panel";
}

TEST_F(DungeonPanelPlay, AGatedMaterialDungeonShowsItsRunAndPaysItsClearReward) {
    constexpr int64_t AFFINITY_VALE = 630009, CHILD_MATERIAL = 20000804;
    const int64_t held = devserver::Bag::count(player(), CHILD_MATERIAL);
    enterFromPanel("奇缘谷");
    ASSERT_EQ(gameGlobal().map.mapId, AFFINITY_VALE);
    EXPECT_THAT(textOf("kills"), HasSubstr("奇缘守卫"));
    EXPECT_THAT(textOf("time"), StartsWith("剩余时间："));
    tap("领取奖励");
    EXPECT_EQ(devserver::Bag::count(player(), CHILD_MATERIAL), held) << "nothing before the clear";

    killAll();
    ASSERT_TRUE(advanceUntil([] { return SoloModel::isComplete(*DungeonModel::getInstance().run); }, 3));
    // The celebration runs on this server, so the multiple is its five times.
    domain<devserver::Roles>().change(player(), [](auto& role) { role.mutable_attr()->set_free_vip_level(15); });
    domain<devserver::Roles>().addMoney(player(), MONEY_TYPE_BGOLD, 500);
    settle();
    ASSERT_TRUE(shows("5倍领取"));
    const int64_t diamonds = myRole().attr().gold_bind();
    tap("fetchBtnMul");
    settle();
    // Five times the single reward of 9 gives 45, for 200 diamonds.
    EXPECT_EQ(devserver::Bag::count(player(), CHILD_MATERIAL), held + 45);
    EXPECT_EQ(myRole().attr().gold_bind(), diamonds - 200);
    // The plain claim after the multiple one must add nothing.
    tap("领取奖励");
    settle();
    EXPECT_EQ(devserver::Bag::count(player(), CHILD_MATERIAL), held + 45) << "claimed once";

    tap("leaveBtn");
    tap("confirm");
    settle();
    EXPECT_EQ(gameGlobal().map.mapId, MAIN_CITY_MAP_ID);
}

TEST_F(DungeonPanelPlay, TheStarSoulDungeonCountsItsChallengesOnTheServer) {
    domain<devserver::Roles>().addMoney(player(), MONEY_TYPE_BGOLD, 50000);
    // The grade is written to the saved role before the window opens.
    player().saved<p_role_detail>().mutable_attr()->set_grade(20);
    openPanel(EventType::OPEN_CLOSE_CAILIAO_FB_VIEW);
    settle();
    tap("星魂副本");
    EXPECT_EQ(textOf("challenges"), "1");
    tap("plusBtn");
    tap("confirm");
    settle();
    EXPECT_EQ(textOf("challenges"), "2");
    EXPECT_EQ(textOf("purchases"), "（今日还可购买5次）");

    tap("进入副本");
    settle();
    EXPECT_EQ(gameGlobal().map.mapId, 640017);
    // One challenge at the start, one bought and one used by entering: 1 + 1 - 1 = 1.
    EXPECT_EQ(DungeonModel::getInstance().getXingHunFBInfo()->tz_num(), 1);
}

}  // namespace

}  // namespace dungeonPanelsTest
