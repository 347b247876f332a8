/*
 * Checks the hub from its model up to its panels, and the faction missions against a running
 * development server. The ClientTest cases replace a table with a few rows, feed in a server
 * message or set actlist_list directly, then read the model or tap through the panels. The
 * WorldTest case sends real requests and compares the role's score and money before and after.
 * Substituted tables and live states have to be in place before a panel opens, because its rows
 * are worked out while it is built.
 */
#include "config/Table.h"
#include "config/codes/RoleConstants.h"
#include "config/codes/ScoreKinds.h"
#include "config/derived/Activities.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Combat.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Roles.h"
#include "features/activity/play/ActivityPlayController.h"
#include "features/activity/play/ActivityPlayModel.h"
#include "features/activity/play/PlayLayers.h"
#include "features/mainScreen/MainUIModel.h"
#include "proto/completion.pb.h"
#include "proto/copy.pb.h"
#include "proto/faction_mission.pb.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "support/DeviceZone.h"
#include "support/WorldTest.h"
#include "tables/activeTaskInfo.h"
#include "tables/activity.h"
#include "tables/activityplay.h"
#include "tables/everyDayFBInfo.h"
#include "tables/everyDayFBVO.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/UIButton.h"
#include "ui/windows/PanelOpener.h"

namespace activityPlayTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// The model is a singleton, so the cases set the states they depend on themselves instead of
// counting on a fresh one.
class ActivityPlay : public ClientTest {
protected:
    static ActivityPlayModel& model() { return ActivityPlayModel::getInstance(); }

    static std::vector<int64_t> idsOf(const std::vector<ActivityPlayModel::TaskRow>& rows) {
        std::vector<int64_t> ids;
        for (const auto& row : rows) ids.push_back(row.id());
        return ids;
    }
    // Goes through the public getter, so the ids come back in the order the hub lists them.
    static std::vector<int64_t> timedIds() {
        std::vector<int64_t> ids;
        for (const auto& row : ActivityPlayModel::getActivityInfoByActId(ActivityPlayModel::TIMING))
            ids.push_back(row.id());
        return ids;
    }
};

TEST_F(ActivityPlay, ActivenessSortsTasksAndLightsTheIconWhileATierWaits) {
    // The sort column runs against the ids (3, 1, 2), so an order by id cannot pass for an order
    // by sort.
    config::substitute(gameconfig::activeTaskInfo,
                       "id,event,total_num,proceeds,operate,mobile_icon,sort\n"
                       "1,登录,1,50,0,task1,3\n"
                       "2,押送,3,20,0,task2,1\n"
                       "3,回收,2,10,0,task3,2\n");
    // Task 1 stands at 1 of 1 and task 3 at 2 of 2, both finished; task 2 stands at 2 of 3. Task
    // 99 has no row in the table. Claiming tier 2 but not tier 1 leaves the first tier waiting.
    deliver<m_completion_info_toc>(
        "cmpl_score: 200 fetch_history: 2 completions { id: 1 progress: 1 } completions { id: 2 progress: 2 } "
        "completions { id: 3 progress: 2 } completions { id: 99 progress: 5 }");
    EXPECT_THAT(idsOf(model().getUnDoTaskList()), ElementsAre(2));
    EXPECT_THAT(idsOf(model().getFinishTaskList()), ElementsAre(3, 1));
    // Unfinished tasks come first, then the finished ones, each part by sort: 2, then 3 (sort 2)
    // and 1 (sort 3).
    EXPECT_THAT(idsOf(model().getAllTaskList()), ElementsAre(2, 3, 1));
    EXPECT_EQ(model().getTotalActScore(), 50 + 60 + 20) << "an unknown task counts for nothing";
    EXPECT_EQ(model().getCompletionList().at(99), 5);
    EXPECT_THAT(model().getFetchHistory(), ElementsAre(2));
    EXPECT_THAT(idsOf(ActivityPlayModel::getActiveTaskInfo()), ElementsAre(1, 2, 3));
    EXPECT_TRUE(model().lightonFunc()) << "a score equal to the first tier, which is not claimed";
    // A waiting reward resets the clicked mark, which lets the icon light up again.
    EXPECT_FALSE(MainUIModel::getInstance().getLightonClicked("activity"));

    // The same score with tier 1 claimed leaves no reached tier open. The message carries no
    // completions, so the lists and the total must empty while the stored progress remains.
    deliver<m_completion_info_toc>("cmpl_score: 200 fetch_history: 1");
    EXPECT_FALSE(model().lightonFunc());
    EXPECT_TRUE(MainUIModel::getInstance().getLightonClicked("activity"));
    EXPECT_TRUE(model().getAllTaskList().empty());
    EXPECT_EQ(model().getTotalActScore(), 0);
    EXPECT_EQ(model().getCompletionList().at(2), 2) << "the progress of a task missing later stays";
}

TEST_F(ActivityPlay, TimedActivitiesRunFirstThenByTheirWindowAgainstNow) {
    // The sandbox's clock stands at noon.
    config::substitute(gameconfig::activity,
                       "id,actName,actType,level,startTime,endTime\n"
                       "20,早,1,10,08:00:00,09:00:00\n"
                       "4,午,1,10,11:30:00,12:30:00\n"
                       "5,晚,1,10,20:00:00,21:00:00\n"
                       "6,跑一,1,50,20:00:00,21:00:00\n"
                       "7,跑二,1,30,06:00:00,07:00:00\n"
                       "8,夜,1,10,19:00:00,23:00:00\n"
                       "9,别类,2,10,08:00:00,09:00:00\n");
    // Activities 6 and 7 run although noon lies outside their windows, which shows that the live
    // state outranks the timetable. Activity 4 is stopped but its window holds noon.
    dataGlobal().actlist_list = {{6, ACTIVITY_STATE_RUNNING}, {7, ACTIVITY_STATE_RUNNING}, {4, ACTIVITY_STATE_STOPPED}};
    // Running ones by level (7 at 30, 6 at 50), then 4 whose window is open, then 8 (19:00) and 5
    // (20:00) still to come, then 20, which is over. Activity 9 is of another actType and is
    // missing.
    EXPECT_THAT(timedIds(), ElementsAre(7, 6, 4, 8, 5, 20));
    EXPECT_EQ(ActivityPlayModel::getTipNum(1), 2);
}

TEST_F(ActivityPlay, TimedWindowsAreReadOnTheServersClockWhateverTheDevicesZone) {
    config::substitute(gameconfig::activity,
                       "id,actName,actType,level,startTime,endTime\n"
                       "21,午后,1,10,14:00:00,15:00:00\n"
                       "22,夜战,1,10,22:00:00,23:00:00\n"
                       "23,深夜,1,10,23:30:00,00:00:00\n");
    dataGlobal().actlist_list.clear();
    // Puts the device on UTC while the server's day runs eight hours ahead, so reading the
    // device's clock by mistake would give a different order.
    const DeviceZone zone("UTC0");
    gameGlobal().serverTime = TEST_START_TIME + 10 * 3600 + 1800;  // 14:30 in UTC, 22:30 on the server
    // At 22:30 activity 22 is inside its window, 23 starts later at 23:30, and 21 ended at 15:00.
    // Read as 14:30, activity 21 would lead instead.
    EXPECT_THAT(timedIds(), ElementsAre(22, 23, 21)) << "the evening's slot holds now, the afternoon's is over";
}

// The dungeon count depends on the real tables, so it is measured first and the running activity
// is expected to add exactly one to it.
TEST_F(ActivityPlay, TheIconCountsRunningActivitiesAndDungeonsWithEntries) {
    dataGlobal().actlist_list.clear();
    EXPECT_EQ(ActivityPlayModel::getTipNum(3), 0);
    const int dungeons = ActivityPlayModel::getTipNum(2);
    dataGlobal().actlist_list[gameconfig::activitytable2()[1].front().id()] = ACTIVITY_STATE_RUNNING;
    EXPECT_EQ(ActivityPlayModel::isNotice(), dungeons + 1);
}

TEST_F(ActivityPlay, ThePanelListsTheTimedActivitiesAndLeadsToTheirDetail) {
    // Each row covers one path: 10 runs and can be entered, 11 has weekdays and a level out of
    // reach, and 12 has an opera, so it jumps instead of showing a detail. All three are of
    // actType 1, the timed kind.
    config::substitute(gameconfig::activity,
                       "id,actName,actType,level,startTime,endTime,openDay,opera,npcId\n"
                       "10,早场,1,1,08:00:00,09:00:00,0,,10000218\n"
                       "11,夜场,1,999,20:00:00,21:00:00,1|3,,10000218\n"
                       "12,跳转,1,1,20:00:00,00:00:00,0,103|85100777,0\n");
    dataGlobal().actlist_list = {{10, ACTIVITY_STATE_RUNNING}};
    openPanel(EventType::OPEN_CLOSE_ACTIVITY_PLAY_VIEW);
    frame();
    EXPECT_TRUE(shows("精 彩 活 动"));
    // The openDay text 1|3 becomes the weekdays Monday and Wednesday on the line above the times.
    EXPECT_TRUE(shows("周一、三"));
    EXPECT_TRUE(shows("20:00:00-21:00:00"));
    EXPECT_THAT(requests(), Contains("m_lxgj_info_tos"));

    // Activity 10 is the running one, so its row alone offers this button. Its NPC gives the
    // detail panel a way there.
    tap("进 入");
    EXPECT_THAT(panels(), Contains("ActivityDetailView"));
    EXPECT_TRUE(shows("活 动 介 绍"));
    EXPECT_TRUE(shows("传  送"));
    closePanel(EventType::OPEN_CLOSE_ACTIVITY_DETAIL_VIEW);

    // The number picks among equal captions from the top. The running row hides its look button,
    // so 1 is activity 11 and 2 is activity 12; both start at 20:00 and follow by id.
    tap("查 看", 1);
    EXPECT_FALSE(shows("传  送")) << "a look has no way there";
    EXPECT_TRUE(shows("999级"));
    closePanel(EventType::OPEN_CLOSE_ACTIVITY_DETAIL_VIEW);

    // Looking at a row with an opera also follows the jump, just as entering does.
    tap("查 看", 2);
    EXPECT_THAT(panels(), Not(Contains("ActivityPlayView"))) << "a jump closes the hub";
}

TEST_F(ActivityPlay, ARunningActivityWithoutAnNpcOffersNoWayThereThatLeadsNowhere) {
    // No opera and an npcId of 0: the detail still opens with its times, but neither of the two
    // travel buttons may appear.
    config::substitute(gameconfig::activity,
                       "id,actName,actType,level,startTime,endTime,openDay,opera,npcId\n"
                       "10,钻石BOSS,1,1,08:00:00,23:00:00,0,,0\n");
    dataGlobal().actlist_list = {{10, ACTIVITY_STATE_RUNNING}};
    openPanel(EventType::OPEN_CLOSE_ACTIVITY_PLAY_VIEW);
    frame();
    tap("进 入");
    EXPECT_TRUE(shows("活 动 介 绍"));
    EXPECT_TRUE(shows("08:00:00-23:00:00"));
    EXPECT_FALSE(shows("传  送"));
    EXPECT_FALSE(shows("前  往"));
}

TEST_F(ActivityPlay, AHallOfTheHubClosesItOnlyWhenItLeadsToAnActivity) {
    // One hall entry that names an NPC and a map, so that the go button has a destination.
    config::substitute(gameconfig::activityplay,
                       "id,actName,actType,specificType,level,startTime,endTime,actMapId,npcId,npcMapId,icon,"
                       "iconname1,iconname2,eventType,desc,rewardsId,sortIndex\n"
                       "1,膜拜城主,2,3,1,0:00:00,0:00:00,100002,10000218,100002,107,10701,10701,1,膜拜,604004,1\n");
    openPanel(EventType::OPEN_CLOSE_ACTIVITY_PLAY_VIEW);
    frame();
    tap("活动日历");
    ASSERT_THAT(panels(), Contains("ActivityView"));
    // Closing by hand comes first, to show that the hub goes away because of the journey and not
    // because the hall closes.
    tap("closeBtn");
    EXPECT_THAT(panels(), ElementsAre("ActivityPlayView")) << "closed, the hall leaves the hub where it was";

    tap("活动日历");
    tap("icon");
    EXPECT_TRUE(shows("活动等级：1级"));
    tap("go");
    EXPECT_THAT(panels(), Not(Contains("ActivityView")));
    EXPECT_THAT(panels(), Not(Contains("ActivityPlayView"))) << "on the way to the activity the hub goes with the hall";
}

TEST_F(ActivityPlay, EnteringBelowTheLevelIsRefused) {
    // Running and without an opera, so the level of 999 is the one thing that can stop the detail
    // from opening.
    config::substitute(gameconfig::activity,
                       "id,actName,actType,level,startTime,endTime\n10,高阶,1,999,08:00:00,23:00:00\n");
    dataGlobal().actlist_list = {{10, ACTIVITY_STATE_RUNNING}};
    openPanel(EventType::OPEN_CLOSE_ACTIVITY_PLAY_VIEW);
    frame();
    tap("进 入");
    EXPECT_THAT(toasts(), Contains("等级不足，不能参加！"));
    EXPECT_THAT(panels(), Not(Contains("ActivityDetailView")));
}

TEST_F(ActivityPlay, ActivenessTiersAreClaimedFromTheirPopup) {
    config::substitute(gameconfig::activeTaskInfo,
                       "id,event,total_num,proceeds,operate,mobile_icon,sort\n"
                       "1,登录,1,50,22|1,task1,1\n46,特殊,5,10,103|1,task2,2\n");
    // A score of 650 reaches tier 2 but not tier 3, which needs 1100, and tier 1 is already
    // claimed. The completions leave out their progress, so both tasks count as unfinished.
    deliver<m_completion_info_toc>("cmpl_score: 650 fetch_history: 1 completions { id: 1 } completions { id: 46 }");
    openPanel(EventType::OPEN_CLOSE_ACTIVITY_PLAY_VIEW);
    ui::addCentered(LayerManager::windowLayer(), std::make_unique<ActivenessView>(), 500);
    frame();
    EXPECT_EQ(textOf("label1"), "") << "claimed";
    EXPECT_EQ(textOf("label2"), "点击领取");
    EXPECT_EQ(textOf("label3"), "1100活跃");
    EXPECT_TRUE(ActivenessView::isLingQu(2));
    // Asks for a second button with this caption. Both tasks have an operate value, so finding
    // just one shows that task 46 is left out on purpose.
    EXPECT_EQ(find("前  往", 2), nullptr) << "task 46 is never led to";

    // Tier 3 is not reached, yet the request must go out with its number; the popup does not hold
    // it back.
    tap("tier3");
    tap("领 取");
    EXPECT_THAT(requests(), Contains("m_completion_reward_tos tier: 3")) << "the server judges an unreached tier";
    tap("tier2");
    tap("点击领取");
    EXPECT_THAT(requests(), Contains("m_completion_reward_tos tier: 2"));

    tap("前  往");
    EXPECT_THAT(panels(), Contains("ActivityPlayView")) << "a jump of code 22 keeps the hub open";

    // A report without completions while the popup is open: the view has to follow the signal,
    // drop the task list and keep the tiers.
    deliver<m_completion_info_toc>("cmpl_score: 650 fetch_history: 1");
    EXPECT_EQ(find("tasks"), nullptr) << "no list without tasks";
    EXPECT_EQ(textOf("label2"), "点击领取") << "the tiers stay";
}

TEST_F(ActivityPlay, DungeonsWithEntriesLeftComeFirstAndTheStarSoulTrialIsNeverGreyed) {
    config::substitute(gameconfig::everyDayFBInfo,
                       "mapid,id,FBName,lv,opendays,free_num\n"
                       "52103,1,试炼之地,100,1,3\n52104,2,图腾秘境,100,1,2\n"
                       "52105,19,星魂试炼,100,1,2\n52106,4,未开秘境,100,99,2\n");
    // The entry limits come from a second table, which has to be replaced along with the first so
    // that both describe the same four maps.
    config::substitute(gameconfig::everyDayFBVO,
                       "mapId,copyType,freeNum\n52103,1,3\n52104,1,2\n52105,1,2\n52106,1,2\n");
    // Uses up map 52103 with its 3 free entries and leaves map 52104 with some.
    deliver<moxproto::m_copy_progress_toc>("enter_list: [52103, 3, 0, 52104, 1, 1]");
    std::vector<int64_t> ids;
    for (const auto& row : ActivityPlayModel::getEveryDayFBInfo()) ids.push_back(row.id());
    // Id 2 still has entries, so it leads. Ids 1 and 19 both count as having none left and follow
    // by id, which puts the star-soul trial last.
    EXPECT_THAT(ids, ElementsAre(2, 1, 19)) << "the one that opens on day 99 is not listed";

    ui::addCentered(LayerManager::windowLayer(), std::make_unique<EveryDayFBActView>(), 500);
    frame();
    EXPECT_TRUE(shows("1 / 3"));
    EXPECT_TRUE(shows("3 / 3"));
    // Finds the caption, then climbs its parents to the nearest button, because the enabled state
    // belongs to the button and not to its text. A caption that is not found gives false.
    const auto enabled = [](int which) {
        for (Node* node = find("进 入", which); node; node = node->getParent())
            if (auto* button = dynamic_cast<UIButton*>(node)) return button->isEnabled();
        return false;
    };
    // The buttons follow the order of the list, so 2 is map 52103 and 3 is the star-soul trial.
    // Both have no entries left by the model, and the trial stays enabled all the same.
    EXPECT_FALSE(enabled(2)) << "no entries left";
    EXPECT_TRUE(enabled(3)) << "the star-soul trial counts apart";
    tap("进 入");
    EXPECT_THAT(panels(), Contains("ActivityDetailView"));
    EXPECT_TRUE(shows("全天"));
}

TEST_F(ActivityPlay, FactionMissionsToClaimComeFirst) {
    ui::addCentered(LayerManager::windowLayer(), std::make_unique<FactionMissionView>(), 500);
    frame();
    EXPECT_THAT(requests(), Contains("m_faction_mission_info_tos"));
    // One mission of each status, sent as claimed, in progress, claimable. An omitted status means
    // in progress.
    deliver<m_faction_mission_info_toc>(
        "missions { id: 3 status: 2 cur_progress: 5 max_progress: 5 } missions { id: 2 cur_progress: 3 max_progress: "
        "10 } missions { id: 1 status: 1 cur_progress: 1 max_progress: 1 }");
    // Finds the first card's text: mission 1 was sent last but has to stand on top, and the claim
    // that follows must carry its id.
    EXPECT_EQ(textOf("desc"), "击杀1次敌方阵营玩家");
    tap("领 奖");
    EXPECT_THAT(requests(), Contains("m_faction_mission_fetch_tos id: 1"));
    deliver<m_faction_mission_fetch_toc>("id: 1");
    EXPECT_THAT(requests(), Contains("m_faction_mission_info_tos"));
}

/// The veteran, of the demon faction, with the faction missions' layer on screen.
class FactionMissionsInWorld : public WorldTest {
protected:
    // The world has to be up first, because the layer requests the missions as soon as it is
    // shown.
    void SetUp() override {
        WorldTest::SetUp();
        showMissions();
    }
    // Takes away a layer already on screen and builds a new one, which makes it ask the server
    // again. Without this the cards would keep the progress of an earlier moment. The name set
    // here is what the next call looks for.
    static void showMissions() {
        if (Node* shown = find("FactionMissionView")) shown->removeFromParent();
        auto layer = std::make_unique<FactionMissionView>();
        layer->setName("FactionMissionView");
        ui::addCentered(LayerManager::windowLayer(), std::move(layer), 500);
        settle();
    }
    /// The progress shown on the card of the mission whose text this is.
    static std::string progressOf(std::string_view desc) {
        // Climbs from the text to the first ancestor that also holds a progress node, which is
        // that mission's own card. Going higher would reach other missions' cards.
        for (Node* node = find(desc); node; node = node->getParent())
            if (Node* progress = node->findByName("progress")) return texts(*progress).front();
        return "";
    }
    int64_t factionScore() { return devserver::Roles::score(player(), ScoreType::FACTION); }
};

TEST_F(FactionMissionsInWorld, EnemiesAndFactionBossesKilledCountAndAReachedMissionPaysOnce) {
    EXPECT_EQ(progressOf("击杀1次敌方阵营玩家"), "进度：0/1");
    EXPECT_FALSE(shows("领 奖"));

    // A god-faction role killed by the veteran, and one of its own faction, which counts for nothing.
    auto& accounts = domain<devserver::Accounts>();
    devserver::Player& god = accounts.create("enemy", {"神族战士"});
    devserver::Roles::of(god).mutable_base()->set_faction_id(2);
    devserver::Player& demon = accounts.create("friend", {"魔族战士"});
    devserver::Roles::of(demon).mutable_base()->set_faction_id(1);
    // The deaths are announced directly, without a fight: the victim comes first, then the killer.
    // The veteran kills both roles, so the victim's faction is the one difference between them.
    domain<devserver::Combat>().roleDied.emit(god, {.name = "霜原老将", .player = &player()});
    domain<devserver::Combat>().roleDied.emit(demon, {.name = "霜原老将", .player = &player()});
    showMissions();
    // Both kill missions count the same death, and 1/3 rather than 2/3 shows that the role of the
    // own faction was left out.
    EXPECT_EQ(progressOf("击杀1次敌方阵营玩家"), "进度：1/1");
    EXPECT_EQ(progressOf("击杀3次敌方阵营玩家"), "进度：1/3");

    // Taken before the claim, so the checks compare gains and do not depend on what the veteran
    // started with.
    const int64_t score = factionScore();
    const int64_t silver = devserver::Roles::money(player(), MONEY_TYPE_SILVER);
    tap("领 奖");
    settle();
    EXPECT_EQ(factionScore(), score + 50);
    EXPECT_EQ(devserver::Roles::money(player(), MONEY_TYPE_SILVER), silver + 500000);
    EXPECT_TRUE(shows("已领奖")) << "the layer asked again after the claim";
    // Sent straight through the controller, since a claimed mission has no button to tap. The
    // refusal therefore has to come from the server.
    ActivityPlayController::m_faction_mission_fetch_tos(1);
    settle();
    EXPECT_EQ(factionScore(), score + 50) << "a claimed mission pays once";
    ActivityPlayController::m_faction_mission_fetch_tos(2);
    settle();
    EXPECT_EQ(factionScore(), score + 50) << "a mission under way pays nothing";

    // A faction boss killed on its map counts; the five-boss mission is finished at once for its 50 diamonds.
    constexpr int64_t FACTION_BOSS_MAP = 920001, FACTION_BOSS = 92000101;
    // The role must stand on the boss map before its copy and cell are looked up, because the boss
    // is spawned in that copy at the role's own cell.
    world().goTo(FACTION_BOSS_MAP);
    devserver::MapCopy& copy = *domain<devserver::Maps>().copyOf(player());
    domain<devserver::Monsters>().spawn(copy, FACTION_BOSS, domain<devserver::Maps>().cellOf(player()));
    killOnServer(copy, FACTION_BOSS);
    const int64_t diamonds = devserver::Roles::money(player(), MONEY_TYPE_GOLD);
    ActivityPlayController::m_faction_mission_finish_tos(6);
    settle();
    // Mission 6 costs exactly 50 diamonds and jumps to 5/5, while the three-boss mission stays at
    // the single real kill, 1/3. Finishing one mission does not move the others.
    EXPECT_EQ(devserver::Roles::money(player(), MONEY_TYPE_GOLD), diamonds - 50);
    showMissions();
    EXPECT_EQ(progressOf("击杀1次阵营BOSS"), "进度：1/1");
    EXPECT_EQ(progressOf("击杀3次阵营BOSS"), "进度：1/3");
    EXPECT_EQ(progressOf("击杀5次阵营BOSS"), "进度：5/5");

    // The next day begins them all again.
    EXPECT_EQ(domain<devserver::GameMaster>().run(player(), "day 11"), "");
    settle();
    showMissions();
    // The claimed mission is back at zero and can be earned again, so both the progress and the
    // claimed mark were reset.
    EXPECT_EQ(progressOf("击杀1次敌方阵营玩家"), "进度：0/1");
    EXPECT_FALSE(shows("已领奖"));
}

}  // namespace

}  // namespace activityPlayTest
