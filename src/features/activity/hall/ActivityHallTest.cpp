/*
 * Checks the activity hall from server message to screen. Most tests deliver a message or
 * substitute the activityplay table, open the hall, tap icons by position and read the texts or
 * toasts that follow. The ones built on ActivityHallInWorld play in a running world instead, where
 * answers take time and have to be waited for. Substituted tables keep the icons few, so that a
 * position names a known entry.
 */
#include "base/Containers.h"
#include "engine/Stage.h"
#include "features/activity/hall/ActivityEvents.h"
#include "features/activity/hall/ActivityHallHooks.h"
#include "features/activity/hall/ActivityModel.h"
#include "features/quests/escort/EscortModel.h"
#include "gallery/Screen.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/Travel.h"
#include "game/scene/elements/NpcElement.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/activity.pb.h"
#include "proto/activity.send.h"
#include "proto/mission.pb.h"
#include "proto/open_server_act.pb.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "support/RoleStates.h"
#include "support/WorldTest.h"
#include "tables/activityplay.h"
#include "tables/npcBaseVo.h"
#include "ui/windows/PanelOpener.h"

namespace activityHallTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;

class ActivityHallInWorld : public WorldTest {
protected:
    static ActivityModel& model() { return ActivityModel::getInstance(); }
};

class ActivityHall : public ClientTest {
protected:
    static ActivityModel& model() { return ActivityModel::getInstance(); }

    // The base is set up before the listener is added. Each update leaves its isInit flag in
    // `updates`, in order, so an empty vector means that no update was sent.
    void SetUp() override {
        ClientTest::SetUp();
        listen<EventType::ACTIVITY_LIST_UPDATE>(
            this, [this](const ActivityListChange& change) { updates.push_back(change.isInit); });
    }

    std::vector<bool> updates;
};

TEST_F(ActivityHall, TheListIsAskedOnEachEntryAndOnlyTheFirstGoodOneIsInit) {
    EXPECT_EQ(model().getActivityInfoById(25), nullptr);

    deliver<m_activity_list_toc>("err_code: 1 reason: \"稍后再试\"");
    EXPECT_THAT(toasts(), Contains("稍后再试"));
    // The refused reply must not reach the handler: it would spend the first-list flag, and the
    // good list after it would no longer be init.
    EXPECT_TRUE(updates.empty());

    deliver<m_activity_list_toc>("actlist { id: 25 join_times: 1 buy_times: 2 }");
    ASSERT_NE(model().getActivityInfoById(25), nullptr);
    EXPECT_EQ(model().getActivityInfoById(25)->buy_times, 2);

    deliver<m_activity_addtimes_toc>("id: 33 join_times: 4");
    EXPECT_EQ(model().getActivityInfoById(33)->join_times, 4) << "a push makes a record the list did not bring";

    enterGame();
    EXPECT_THAT(requests(), Contains("m_activity_list_tos"));
    deliver<m_activity_list_toc>("actlist { id: 25 join_times: 3 }");
    EXPECT_EQ(model().getActivityInfoById(33), nullptr) << "a list replaces all";
    // One flag for each update: the first good list, the push for 33, and the list after the new
    // entry.
    EXPECT_THAT(updates, ElementsAre(true, false, false));
}

// Four entries have no condition of their own: 1, 6, 7 and 9. The red packets, number 9, therefore
// stand at position 4, and position 5 is empty.
TEST_F(ActivityHall, TheRewardSquareListsWhatIsOnAndTheRedPacketsWaitForLevel40) {
    EXPECT_EQ(model().getConfigByType(HALL_KIND_REWARD), 4u) << "the hall, the two daily offers, the red packets";
    EXPECT_EQ(model().getConfigByTypeAndIndex(HALL_KIND_REWARD, 4)->name, "红包");
    EXPECT_EQ(model().getConfigByTypeAndIndex(HALL_KIND_REWARD, 5), nullptr);

    // These two hooks add entries 8 and 10. The list becomes 1, 6, 7, 8, 9, 10, which moves the
    // red packets to position 5, the icon tapped below.
    activityHallHooks().hasDailyRechargeToClaim = [] { return true; };
    activityHallHooks().isHaveShareVersion = [] { return true; };
    EXPECT_EQ(model().getConfigByType(HALL_KIND_REWARD), 6u);
    EXPECT_EQ(model().getConfigByType(HALL_KIND_WELFARE), 6u);

    // One level short of the 40 that the red packets ask for.
    setRole(39);
    openPanel(EventType::OPEN_CLOSE_ACTIVITY_VIEW, {.type = HALL_KIND_REWARD});
    frame();
    tap("icon", 5);
    EXPECT_THAT(toasts(), Contains("红包系统40级开放！"));
}

// The celebration is entry 3 and entry 2 stays off here, so once listed it takes position 2. The
// lookup by position reads the list built by the last getConfigByType, hence a count comes before
// each lookup.
TEST_F(ActivityHall, TheRewardSquareListsTheCelebrationOnceTheOpeningEventsAreAnnouncedOnAServerNotMerged) {
    EXPECT_EQ(model().getConfigByType(HALL_KIND_REWARD), 4u);
    EXPECT_NE(model().getConfigByTypeAndIndex(HALL_KIND_REWARD, 2)->name, "激情开服");
    deliver<m_open_server_act_version_toc>("version: 0");
    EXPECT_EQ(model().getConfigByType(HALL_KIND_REWARD), 5u);
    EXPECT_EQ(model().getConfigByTypeAndIndex(HALL_KIND_REWARD, 2)->name, "激情开服");
    // The condition is asked again at each count, so the flag alone takes the entry off, with no
    // further message.
    gameGlobal().isMerge = true;
    EXPECT_EQ(model().getConfigByType(HALL_KIND_REWARD), 4u);
}

TEST_F(ActivityHall, TheCalendarListsATabAndShowsAnEntrysDetail) {
    // Rows 1 and 2 differ only in their times and share one icon with both spans. Row 3 is the
    // second icon of tab 2, and its equal start and end times read as the whole day. Row 4 is
    // alone on tab 3, and its level of 999 is out of the role's reach.
    config::substitute(
        gameconfig::activityplay,
        "id,actName,actType,specificType,level,startTime,endTime,actMapId,npcId,npcMapId,icon,"
        "iconname1,iconname2,eventType,desc,rewardsId,sortIndex\n"
        "1,世界BOSS,1,2,1,0:05:00,0:25:00,100002,10000218,100002,2013,201301,201301,1,打败首领,604004,1\n"
        "2,世界BOSS,1,2,1,8:05:00,8:25:00,100002,10000218,100002,2013,201301,201301,1,打败首领,604004,1\n"
        "3,悬赏任务,2,2,1,0:00:00,0:00:00,100002,10000218,100002,107,10701,10701,1,悬赏,604004,2\n"
        "4,高阶,2,3,999,0:00:00,0:00:00,100002,10000218,100002,108,10801,10801,1,高,604004,3\n");
    openPanel(EventType::OPEN_CLOSE_ACTIVITY_VIEW);
    frame();
    ASSERT_NE(find("lock"), nullptr) << "the entry above the role's level carries a lock";
    EXPECT_TRUE(find("lock")->isDrawnOver(*find("icon"))) << "over its icon, not hidden by it";
    tap("icon");
    EXPECT_THAT(toasts(), Contains("高阶系统999级开放！")) << "the calendar opens on the third tab";

    tap("tab2");
    tap("icon", 1);
    EXPECT_TRUE(shows("0:05-0:25  8:05-8:25  "));
    EXPECT_TRUE(shows("活动等级：1级"));
    tap("返 回");
    // Coming back from a detail shows the third tab again, so the second has to be chosen anew.
    tap("tab2");
    tap("icon", 2);
    EXPECT_TRUE(shows("剩余次数：0次"));
    EXPECT_TRUE(shows("全天"));
    tap("返 回");
    tap("icon");
    EXPECT_THAT(toasts(), Contains("高阶系统999级开放！")) << "back to the tab it opened on";
}

TEST_F(ActivityHall, TheBountysDetailCountsTheRunsLeftOfTheBountyHeld) {
    config::substitute(gameconfig::activityplay,
                       "id,actName,actType,specificType,level,startTime,endTime,actMapId,npcId,npcMapId,icon,"
                       "iconname1,iconname2,eventType,desc,rewardsId,sortIndex\n"
                       "1,悬赏任务,2,1,1,0:00:00,0:00:00,100002,10000218,100002,107,10701,10701,1,悬赏,604004,1\n");
    // Three of ten runs are handed in, so the detail must show 10 - 3 = 7. The count comes from
    // the mission held; no activity list is delivered here.
    deliver<m_mission_list_toc>("list { id: 85100002 current_status: 1 succ_times: 3 max_times: 10 }");
    // The substituted row has specificType 1, which puts it on the first tab.
    openPanel(EventType::OPEN_CLOSE_ACTIVITY_VIEW, {.index = 1});
    frame();
    tap("icon");
    EXPECT_TRUE(shows("剩余次数：7次")) << "ten a day, three handed in";
}

TEST_F(ActivityHall, TheEscortsRunsLeftAreCountedFromTheCalendarsRecordAndItsDetailFollowsThem) {
    config::substitute(gameconfig::activityplay,
                       "id,actName,actType,specificType,level,startTime,endTime,actMapId,npcId,npcMapId,icon,"
                       "iconname1,iconname2,eventType,desc,rewardsId,sortIndex\n"
                       "1,押送囚犯,2,2,1,0:00:00,0:00:00,100002,10000225,100002,107,10701,10701,1,押送,604004,1\n");
    // The record is under id 25 while the table's row has id 1, so the detail can show 2 only by
    // way of the escort's count, not by the row's own id.
    deliver<m_activity_list_toc>("actlist { id: 25 join_times: 1 }");
    EXPECT_EQ(escortModel().getEscortRemainNum(), 2) << "three a day, one taken";

    openPanel(EventType::OPEN_CLOSE_ACTIVITY_VIEW, {.index = 2});
    frame();
    tap("icon");
    EXPECT_TRUE(shows("剩余次数：2次"));
    // Pushed while the detail is open: 3 - 3 = 0 has to appear without opening it again.
    deliver<m_activity_addtimes_toc>("id: 25 join_times: 3");
    EXPECT_TRUE(shows("剩余次数：0次"));
}

TEST_F(ActivityHallInWorld, TheEscortsRunsLeftAreTheDaysRunsNotTaken) {
    EXPECT_EQ(escortModel().getEscortRemainNum(), 3) << "none taken yet";
    openPanel<EventType::OPEN_NPC_TALK_VIEW>({.ignoreTask = true}, {.npcid = EscortModel::ESCORT_NPC_ID});
    settle();
    EXPECT_TRUE(shows("3")) << "the escort panel counts them so";
    tap("开始押送");
    EXPECT_TRUE(advanceUntil([] { return escortModel().getEscortRemainNum() == 2; })) << "one set out on";

    // Emptying the records puts the count back to three, so the two awaited below can only come
    // from the server's answer and not from the earlier push.
    model().saveActivityList({});
    send::m_activity_list_tos();  // as the next entry asks
    EXPECT_TRUE(advanceUntil([] { return escortModel().getEscortRemainNum() == 2; })) << "and so the next list says";
}

TEST_F(ActivityHall, TheDetailsRewardsShowFourWholeIconsAndNoneCutAtTheListsEdge) {
    // Five rewards, one more than the four icons that should fit, so the list has something to cut
    // off at its edge.
    config::substitute(gameconfig::activityplay,
                       "id,actName,actType,specificType,level,startTime,endTime,actMapId,npcId,npcMapId,icon,"
                       "iconname1,iconname2,eventType,desc,rewardsId,sortIndex\n"
                       "1,世界BOSS,1,2,1,0:05:00,0:25:00,100002,10000218,100002,2013,201301,201301,1,打败首领,"
                       "604004|604004|604004|604004|604004,1\n");
    openPanel(EventType::OPEN_CLOSE_ACTIVITY_VIEW);
    frame();
    tap("tab2");
    tap("icon");
    // The cast to a reference throws if the node is of another type, which fails the test at once.
    const auto& rewards = dynamic_cast<const RewardPreview&>(*find("rewards"));
    const Rect list = rewards.getWorldBox();
    int whole = 0;
    for (const Node* icon : rewards.strip().icons()) {
        const Rect box = icon->getWorldBox();
        // Icons wholly outside the list's box are not seen and do not count. One that touches the
        // box must lie fully inside it, or it is cut at the edge.
        if (!list.intersects(box)) continue;
        EXPECT_TRUE(list.contains(box)) << box.x << " in " << list.x << " to " << list.right();
        ++whole;
    }
    EXPECT_EQ(whole, 4);
}

TEST_F(ActivityHall, TheDetailsTextKeepsClearOfItsFramesBorder) {
    config::substitute(
        gameconfig::activityplay,
        "id,actName,actType,specificType,level,startTime,endTime,actMapId,npcId,npcMapId,icon,"
        "iconname1,iconname2,eventType,desc,rewardsId,sortIndex\n"
        "1,世界BOSS,1,2,1,0:05:00,0:25:00,100002,10000218,100002,2013,201301,201301,1,打败首领,604004,1\n");
    openPanel(EventType::OPEN_CLOSE_ACTIVITY_VIEW);
    frame();
    tap("tab2");
    tap("icon");
    Node& text = *find("text");
    // The frame is looked up beside the text, under the same parent, so the two boxes belong to
    // the same part of the panel.
    const Rect frameBox = text.getParent()->getChildByName("frame")->getWorldBox();
    const Rect textBox = text.getWorldBox();
    constexpr float BORDER = 16;  // the frame's gold edge and a little room
    EXPECT_GE(textBox.x, frameBox.x + BORDER);
    EXPECT_LE(textBox.right(), frameBox.right() - BORDER + 4) << "the scroll bar may come closer";
    // The checks above cover left and right only; this one also keeps the top and bottom of the
    // text within the frame.
    EXPECT_TRUE(frameBox.contains(textBox));
}

// The calendar's divine tree leads to the crystal realm's envoy, whose realm this client lacks. A player who taps her
// at any moment of the teleport, while the city is entered again or after, hears that it is not open, and plays on.
class TheCalendarsEnvoy : public ActivityHallInWorld {
protected:
    static constexpr int64_t GUARDIAN_TREE = 20, MEADOW = 100003;

    // Shrinks the calendar to the tree's row but keeps its real maps, npc and position, so the
    // teleport goes where the real entry leads.
    void SetUp() override {
        ActivityHallInWorld::SetUp();
        // Read before the table is substituted, since the new row is filled from these values.
        const auto tree = gameconfig::activityplay().at(GUARDIAN_TREE);
        envoy = tree.npcId();
        // Guards the premise: if the table led the tree to another npc, the runs would tap the
        // wrong one. A fatal failure in SetUp keeps the test's body from running.
        ASSERT_EQ(gameconfig::npcBaseVo().at(envoy).name(), "水晶秘境使者");
        // The calendar's first tab holds only the tree, as its first icon.
        config::substitute(gameconfig::activityplay,
                           fmt::format("id,actName,actType,specificType,level,actMapId,npcId,npcMapId,npcX,npcY,icon,"
                                       "iconname1,iconname2\n{},守卫神树,2,1,1,{},{},{},{},{},{},{},{}\n",
                                       GUARDIAN_TREE, tree.actMapId(), envoy, tree.npcMapId(), tree.npcX(), tree.npcY(),
                                       tree.icon(), tree.iconname1(), tree.iconname2()));
    }

    /// From the city, away from her, or from the meadow, whence the city is entered anew: the calendar's go button,
    /// then `frames` frames, then a tap on her, or where she will stand while she is not there yet.
    void goAndTapHer(bool fromTheMeadow, int frames) {
        SCOPED_TRACE(fmt::format("from {}, tapped {} frames after the teleport began",
                                 fromTheMeadow ? "the meadow" : "the city", frames));
        if (fromTheMeadow) {
            world().goTo(MEADOW);
            ASSERT_EQ(gameGlobal().map.mapId, MEADOW);
        } else {
            // Starting beside the escort's npc keeps the role in the city but away from the envoy,
            // so there is a way to go.
            GameUtil::carryToNpc(EscortModel::ESCORT_NPC_ID);
        }
        // The runs of one test share the toasts. A tip left by the run before would satisfy the
        // check at the end without any tap having worked.
        ASSERT_TRUE(advanceUntil([] { return !contains(toasts(), "该功能暂未开放"); })) << "the last one's tip leaves";
        openPanel(EventType::OPEN_CLOSE_ACTIVITY_VIEW, {.index = 1});
        world().tap("icon");
        // The button is waited for, as the detail need not be there in the frame of the tap.
        ASSERT_TRUE(advanceUntil([] { return screen::findTappable("go") != nullptr; }));
        screen::tap(*screen::findTappable("go"));
        // Exactly this many frames pass, with no waiting for a condition, because the moment of
        // the tap is what is being tested.
        for (int left = frames; left > 0; --left) frame();
        // Null while she is not in the scene yet. The tap then goes to the middle of the screen;
        // otherwise it lands 60 units above her origin.
        const NpcElement* shown = ElementsManager::getNpcByKey(envoy);
        Stage::getInstance().tap(shown ? shown->convertToWorldSpace({0, 60}) : VisibleRect::center());
        EXPECT_TRUE(advanceUntil([] { return contains(toasts(), "该功能暂未开放"); }, 10));
        // The tip alone is not enough: the teleport must also have ended on her map, with her
        // standing there.
        EXPECT_EQ(gameGlobal().map.mapId, gameconfig::npcBaseVo().at(envoy).mapid());
        EXPECT_TRUE(ElementsManager::getNpcByKey(envoy)) << "she stands in the city after it";
    }

    // Two starting places by nine delays make 18 runs. The delays lie close together at first and
    // then spread out to 90 frames. A failed ASSERT leaves only its own run, so the others still
    // take place.
    void tapHerAtEveryMoment() {
        for (const bool fromTheMeadow : {false, true}) {
            for (const int frames : {0, 1, 2, 3, 5, 8, 13, 30, 90}) goAndTapHer(fromTheMeadow, frames);
        }
    }

    int64_t envoy = 0;
};

TEST_F(TheCalendarsEnvoy, TappedAtAnyMomentOfTheTeleportToHerSaysHerRealmIsNotOpen) {
    tapHerAtEveryMoment();
}

using TheCalendarsEnvoyInAWindow = InAWindow<TheCalendarsEnvoy>;

// The same 18 runs on the InAWindow fixture, where the time a picture takes to load can shift what
// stands on the screen at the tap.
TEST_F(TheCalendarsEnvoyInAWindow, TappedAtAnyMomentOfTheTeleportToHerWhilePicturesDecodeOnThreads) {
    tapHerAtEveryMoment();
}

}  // namespace

}  // namespace activityHallTest
