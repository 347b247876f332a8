/*
 * Drives quests from the server's messages to what the player sees: tracker lines, dialogs,
 * automatic steps and the requests sent back. The fixture enters a world, replaces the quest table
 * where a test needs its own rows, and delivers messages written as protobuf text. A test then
 * reads the model, the screen or the recorded requests. Reading the requests also empties the
 * record, so each check covers what was sent since the last one, and the order of the checks
 * matters.
 */
#include <gmock/gmock.h>

#include "base/Text.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/quests/guide/PlayerGuideModule.h"
#include "features/quests/mission/AutoMission.h"
#include "features/quests/mission/MissionEvents.h"
#include "features/quests/mission/MissionModel.h"
#include "features/quests/mission/dialogs/MissionDialogs.h"
#include "features/quests/mission/links/FlyShoe.h"
#include "features/quests/mission/links/MissionLinks.h"
#include "features/quests/mission/tracker/TrackerRegistry.h"
#include "game/battle/BattleModule.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "proto/gift_level.pb.h"
#include "proto/map.pb.h"
#include "proto/mission.pb.h"
#include "proto/system.pb.h"
#include "proto/team.pb.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/Developer.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "support/PicturesAhead.h"
#include "support/RoleStates.h"
#include "support/WorldTest.h"
#include "tables/levelNotice3.h"
#include "tables/mission.h"
#include "tables/npcBaseVo.h"
#include "ui/windows/PanelsAhead.h"

namespace missionTest {

using namespace MissionConstant;
using namespace moxproto;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr int64_t LORD = 40002102, WOLF = 10020001;

/// A role in the city whose quests the test makes up. They are given and taken by the city's lord.
class Missions : public WorldTest {
protected:
    void SetUp() override {
        enterWorld({.level = 50});
        leaveServer();
        // Drops what entering the world has sent, so that a test starts with an empty record.
        requests();
    }

    /// Each row is `id,type,model` and the cells of `columns`.
    static void define(const std::string& columns, const Texts& rows) {
        // `columns` starts with its own comma, or is empty. `std::stoi` stops at the first comma
        // of the row, so "10,2,1" is named 任务10. The table is replaced as a whole: ids that are
        // not defined here have no row afterwards.
        std::string table = "id,type,model" + columns + ",displayName,targetNpcId,completeNpcId\n";
        for (const auto& row : rows) table += fmt::format("{},任务{},{},{}\n", row, std::stoi(row), LORD, LORD);
        config::substitute(gameconfig::mission, table);
    }
    static std::string quest(int64_t id, int status, const std::string& more = "") {
        // Doubled braces come out as single ones. The space at the end lets the pieces be joined
        // into one message.
        return fmt::format("{{ id: {} current_status: {} {} }} ", id, status, more);
    }
    // Gives "list { id: 1 ... } list { id: 2 ... }", so at least one quest is needed; a role
    // without quests is made by delivering a bare `m_mission_list_toc`. The model builds new
    // records each time, and pointers taken before keep the old ones.
    void hold(const Texts& quests) { deliver<m_mission_list_toc>("list " + text::join(quests, "list ")); }

    static Texts lines() {
        Texts titles;
        // Asks the registry directly, so the result does not depend on a drawn frame, unlike
        // `textOf("trackerList")`.
        for (const auto& line : trackerRegistry().resortAllMission())
            titles.emplace_back(text::trim(HtmlUtil::plainText(line.followTitle)));
        return titles;
    }
    static void talkAbout(int64_t id) {
        // For an id that is not held the panel is opened with a null quest.
        openPanel<EventType::OPEN_CLOSE_MISSION_VIEW>(missionModel().getListMission(id), {.npcid = LORD});
    }
    Texts questRequests() {
        // Takes every request out of the record and then discards those of other features, so a
        // later `requests()` will not find them either.
        Texts all = requests();
        std::erase_if(all, [](const std::string& request) { return !request.starts_with("m_mission"); });
        return all;
    }
    static bool isWalking() { return ElementsManager::getMyPlayer().isUnderWay(); }
};

TEST_F(Missions, TheTrackerOrdersQuestsOffersActivitiesAndWhatMustWait) {
    define(",sort_type,opendayLimit", {"1,2,1,1,0", "2,1,1,2,0", "3,3,1,3,0", "4,3,1,3,0", "5,2,1,0,99", "6,2,1,0,0"});
    setLevel(200);
    // One of the two steps is complete (5 of 5) and the other is not (1 of 5), hence VIP3 1/2
    // below.
    const std::vector<VipProcess> process{{5, 5}, {1, 5}};
    trackerRegistry().offers = {{ENTRY_TYPE_GOLD_OFFER,
                                 [] {
                                     return getGoldOfferDesc({1, 0, 2, 0});
                                 }},
                                {ENTRY_TYPE_VIP_UP, [=] { return getVipUpDesc(2, process); }},
                                {ENTRY_TYPE_REDBAG, [] { return getRedbagActDesc(1, 2); }}};
    // Only the treasure hunt among the activities, whose lines the feature of each adds.
    trackerRegistry().activities = {{TrackerRegistry::TREASURE_HUNT, [](auto) {
                                         return getTreasureHunterDesc({5, 2});
                                     }}};
    // Quest 77 has no row and must vanish without a trace. Quests 5 and 6 have the lowest
    // `sort_type`, yet go last, since one waits for day 99 and the other for level 300. Quests 4
    // and 3 share a `sort_type`, and the finished one leads.
    hold({quest(6, 0, "accept_level: 300"), quest(5, 1), quest(4, 3), quest(3, 1), quest(2, 1), quest(1, 1),
          quest(77, 1)});
    EXPECT_THAT(lines(), ElementsAre("任务1", "任务2", "晋升VIP3 1/2", "钻石悬赏 2/4", "任务4", "任务3", "追捕宝物 2/5",
                                     "（开服第99天才可领取", "（300级）任务6"));

    // Id 88 was never held, and removing it must not disturb the rest. Quest 2 comes back as one
    // that waits for level 245, so no quest is left that can be acted on, and the bounty offer now
    // precedes the VIP one.
    deliver<m_mission_update_toc>("del_mission_list: [1, 3, 4, 5, 6, 88] update_mission_list " +
                                  quest(2, 0, "accept_level: 245"));
    EXPECT_EQ(textOf("trackerList"), "钻石悬赏 2/4晋升VIP3 1/2追捕宝物 2/5等级提升至245级");

    // With this kind of role the offers and activities disappear and only the quest's own line
    // stays.
    dataGlobal().createRole_type = 1;
    EXPECT_EQ(lines(), Texts{"等级提升至245级"});
    // A list that carries an error code must not reach the model, whose `initMissionList` would
    // first throw away the quests held.
    deliver<m_mission_list_toc>("code: 1");
    EXPECT_THAT(toasts(), Contains("系统异常"));
    EXPECT_TRUE(missionModel().isHaveMissionById(2));
}

TEST_F(Missions, ThePreviewNamesTheNextSystemOnceTheRoleIsNearIt) {
    config::substitute(gameconfig::levelNotice3,
                       "id,show_level,open_level,open_days,open_grade,name\n1,90,100,1,0,坐骑\n2,90,100,3,2,翅膀\n");
    // Makes this the first day of the server, so the wings, due on day 3, still have to wait at
    // the end.
    gameGlobal().openedTime = gameGlobal().serverTime;
    struct Case {
        int level, grade;
        bool merged;
        const char *name, *condition;
    };
    // The cases run in order on one role. The condition shown is the first one unmet: the level,
    // then the grade, then the day. At level 100 the mount is open and the wings take its place,
    // first for want of grade 2 and then for want of day 3. The last case is a merged server, with
    // no preview.
    for (const Case& c :
         {Case{1, 0, false, "", ""}, Case{95, 0, false, "坐骑", "100级开启"}, Case{100, 0, false, "翅膀", "2转开启"},
          Case{100, 2, false, "翅膀", "开服第3天开启"}, Case{101, 2, true, "", ""}}) {
        gameGlobal().isMerge = c.merged;
        RoleModel::getInstance().setModel([&c](auto& role) {
            role.mutable_attr()->set_level(c.level);
            role.mutable_attr()->set_grade(c.grade);
        });
        const Node* preview = find("openPreview");
        // The node may be absent or merely hidden; both count as no preview.
        EXPECT_EQ(preview && preview->isShown(), *c.name != 0) << c.level;
        if (*c.name == 0) continue;
        EXPECT_EQ(textOf("openName"), c.name) << c.level;
        EXPECT_EQ(textOf("openCondition"), c.condition) << c.level;
    }
}

TEST_F(Missions, ThePreviewFollowsTheServerDayWhenTheClockIsSetForwardByDays) {
    config::substitute(gameconfig::levelNotice3,
                       "id,show_level,open_level,open_days,open_grade,name\n1,90,100,12,0,魔戒\n");
    // At level 100 the level no longer stands in the way, which leaves the day as the one
    // condition.
    for (const int level : {95, 100}) setLevel(level);
    ASSERT_EQ(GameUtil::getFewDaysAfterOpenSever(), 10);
    ASSERT_EQ(textOf("openCondition"), "开服第12天开启");
    // A clock set forward by whole days, as the developers' day command does, never reads midnight.
    deliver<moxproto::m_system_heartbeat_toc>(fmt::format("server_time: {}", gameGlobal().serverTime + 2 * 86400));
    advance(1.5);
    const Node* preview = find("openPreview");
    EXPECT_FALSE(preview && preview->isShown()) << textOf("openCondition");
}

TEST_F(Missions, EachKindOfGoalHasItsWordsAndLink) {
    struct Case {
        int model;
        int64_t taskTarget, value, need;
        std::string title;
        std::optional<FollowLinkType> link{};
        std::optional<EventType> opens{};
        std::optional<int> tab{};
    };
    // Each goal is delivered with a count of 1, so most titles end in 1 of `need`. Joining a
    // family or a camp reads 0/1 all the same, as those words do not take the count. For
    // `MODEL_69` the need of 23 is split into its digits, rank 2 and star 3. The last row is a
    // kind without words or link.
    const Case cases[] = {
        {MODEL_2, 0, 10030001, 4, "击杀 赤鬃狼 1/4", FOLLOW_LINK_TYPE_MONSTER},
        {MODEL_3, 100003, 0, 1, "落霞原 1/1", FOLLOW_LINK_TYPE_NPC},
        {MODEL_4, 0, 22010004, 2, "获取等级丹 1/2", FOLLOW_LINK_TYPE_COLLECT},
        {MODEL_7, 0, 0, 120, "任务1 1/120", FOLLOW_LINK_TYPE_NPC},
        {MODEL_8, 1, 0, 9, "强化 总星级到9级 1/9", FOLLOW_LINK_TYPE_OPEN_PANEL, EventType::OPEN_CLOSE_FORGE_VIEW},
        {MODEL_8, 0, 0, 9, "到9星级 1/9", FOLLOW_LINK_TYPE_OPEN_PANEL, EventType::OPEN_CLOSE_FORGE_VIEW},
        {MODEL_9, 0, 0, 3, "将坐骑升级到3级 1/3", FOLLOW_LINK_TYPE_OPEN_PANEL, EventType::OPEN_CLOSE_PRACETICE_VIEW, 1},
        {MODEL_18, 0, 0, 1, "加入一个帮派  0/1", FOLLOW_LINK_TYPE_CALLFUNC, EventType::OPEN_CLOSE_FAMILY_VIEW},
        {MODEL_32, 0, 0, 2, "任务1 1/2"},
        {MODEL_42, 100003, 0, 1, "落霞原  1/1", FOLLOW_LINK_TYPE_CALLFUNC, EventType::OPEN_CLOSE_DOMINATE_VIEW, 1},
        {MODEL_43, 3, 0, 1, "穿戴 蓝色装备 1/1", FOLLOW_LINK_TYPE_EQUIP_LOAD},
        {MODEL_45, 0, 0, 2, "任务1 1/2", FOLLOW_LINK_TYPE_EQUIP_LOAD},
        {MODEL_60, 0, 0, 2, "回收 2次装备 1/2", FOLLOW_LINK_TYPE_NPC},
        {MODEL_61, 0, 0, 6, "升华 总等级到6级 1/6", FOLLOW_LINK_TYPE_CALLFUNC, EventType::OPEN_CLOSE_FORGE_VIEW, 7},
        {MODEL_63, 0, 0, 2, "熔炼 2次装备 1/2", FOLLOW_LINK_TYPE_CALLFUNC, EventType::OPEN_CLOSE_FORGE_VIEW, 5},
        {MODEL_65, 0, 0, 1, "加入一个阵营 0/1", FOLLOW_LINK_TYPE_CALLFUNC, EventType::OPEN_FACTION_NPC_VIEW},
        {MODEL_67, 3, 0, 2, "击杀3转BOSS 1/2", FOLLOW_LINK_TYPE_OPEN_PANEL, EventType::OPEN_CLOSE_BOSSFB_VIEW},
        {MODEL_69, 0, 0, 23, "将战宠升级到2阶3星", FOLLOW_LINK_TYPE_OPEN_PANEL, EventType::OPEN_CLOSE_GOD_OF_WAR_VIEW,
         1},
        {99, 0, 0, 1, ""},
    };
    for (const Case& goal : cases) {
        SCOPED_TRACE(goal.model);
        define(",taskTarget", {fmt::format("1,1,{},{}", goal.model, goal.taskTarget)});
        // The quest comes without a goal at first; the goal arrives in the listener message below,
        // and the model then works out words and link again.
        hold({quest(1, 2)});
        // The camp quest alone needs no goal to name; without one the others have neither words nor link.
        if (goal.model != MODEL_65) {
            EXPECT_EQ(lines(), Texts{""});
            EXPECT_FALSE(missionModel().getListMission(1)->follow_link_param);
        }
        deliver<m_mission_listener_toc>(
            fmt::format("mission_id: 1 listener {{ value: {} current_num: 1 need_num: {} }}", goal.value, goal.need));
        EXPECT_EQ(lines(), Texts{goal.title});
        // Held in a variable because `link` refers into the record.
        const MissionPtr quest = missionModel().getListMission(1);
        const auto& link = quest->follow_link_param;
        EXPECT_EQ(link ? std::optional(linkType(*link)) : std::nullopt, goal.link);
        if (!goal.opens) continue;

        // The line on screen offers the panel and the page that its tap opens, for the room ahead to decode.
        frame();
        EXPECT_TRUE(PanelsAhead::offers(*goal.opens, goal.tab.value_or(1)));
        // The lambda refers to this round's `opened`, so the subscription belongs to an owner of
        // the same round and not to the fixture.
        Owner listener;
        std::optional<OpenCloseRequest> opened;
        listenPanel(&listener, *goal.opens, [&](const OpenCloseRequest& request) { opened = request; });
        MissionLinks::onMissionLink(*quest);
        ASSERT_TRUE(opened);
        // A case without a tab expects a request without an index, although page 1 is what was
        // offered ahead.
        EXPECT_EQ(opened->index, goal.tab);
    }
}

TEST_F(Missions, AStarKillQuestHuntsOverItsMapOrAtTheMonster) {
    // With 0 in `mapID` the link leads to the monster itself; with a map it leads to that map for
    // a hunt.
    for (const int64_t huntingMap : {0, 100003}) {
        SCOPED_TRACE(huntingMap);
        define(",mapID", {fmt::format("1,{},{},{}", MISSION_TYPE_STAR, MODEL_2, huntingMap)});
        hold({quest(1, 2)});
        deliver<m_mission_listener_toc>("mission_id: 1 listener { value: 10030001 current_num: 1 need_num: 4 }");
        const auto& link = missionModel().getListMission(1)->follow_link_param;
        ASSERT_TRUE(link);
        EXPECT_EQ(linkType(*link), huntingMap == 0 ? FOLLOW_LINK_TYPE_MONSTER : FollOW_LINK_TYPE_RANDOM_MONSTER);
        if (huntingMap != 0) EXPECT_EQ(std::get<RandomMonsterLink>(*link).mapId, huntingMap);
    }
}

TEST_F(Missions, AnNpcShowsItsMostUrgentQuest) {
    define("", {"10,2,1", "20,2,1", "30,2,1"});
    hold({quest(10, 2)});
    EXPECT_EQ(missionModel().getNpcMissionStaus(LORD), STATUS_INDO);
    // A quest under way gives the NPC a mark, but there is nothing to talk about, so the list for
    // the dialog is empty.
    EXPECT_TRUE(missionModel().getNpcMissionIDListSorted(LORD).empty());
    deliver<m_mission_update_toc>("update_mission_list " + quest(20, 1));
    // The offer has the lower status number, 1 against 2, and wins the mark nevertheless.
    EXPECT_EQ(missionModel().getNpcMissionStaus(LORD), STATUS_ACCEPT);
    deliver<m_mission_update_toc>("update_mission_list " + quest(30, 3));
    EXPECT_EQ(missionModel().getNpcMissionStaus(LORD), STATUS_FINISH);
    EXPECT_EQ(missionModel().getNpcMissionIDListSorted(LORD).front()->id, 30);
    deliver<m_mission_list_toc>();
    EXPECT_EQ(missionModel().getNpcMissionStaus(LORD), 0);
}

// The dialog draws its box and the head of the NPC that speaks, loose pictures of no atlas: an opener that names no
// quest, as the tracker's main line, has both decoded ahead for the main quest, and the dialog's first frame leaves
// none out.
TEST_F(Missions, AnOpenerHasTheDialogsBoxAndItsSpeakersHeadDecodedAhead) {
    define("", {"1,1,1"});
    // On offer the giver speaks, which is the lord in every row that `define` makes.
    hold({quest(1, STATUS_ACCEPT)});
    ASSERT_EQ(missionModel().getMainMission()->id, 1);
    offerFromAnOpener(EventType::OPEN_CLOSE_MISSION_VIEW);
    EXPECT_TRUE(decodedAhead("other/rw_dhk.png")) << "the box";
    EXPECT_TRUE(decodedAhead("icon/head/halfhead/" + gameconfig::npcBaseVo().at(LORD).head() + ".png"))
        << "the lord's head";
    talkAbout(1);
    frame();
    ASSERT_NE(find("words"), nullptr);
    EXPECT_EQ(Stage::getInstance().getPicturesLeftOut(), 0);
}

TEST_F(Missions, TheDialogGoesOnOnceByTapOrByItselfWhileTheRoleIsYoung) {
    define(",targetNpcWorlds,expReward", {"1,1,1,#username#与#username#,25000", "2,2,1,,0"});
    // The name has to be set before `hold`, because the record takes it in when it is built. The
    // tag in it shows that a name is not read as markup.
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_base()->set_role_name("<b>甲"); });
    hold({quest(1, 1), quest(2, 2)});
    talkAbout(1);
    // A second quest that comes while the dialog is up does not replace the first, whose words and
    // rewards are checked next.
    talkAbout(2);
    EXPECT_EQ(textOf("words"), "<b>甲与<b>甲");
    // 25000 is 2.5 times 万 and is shortened to the whole number 2.
    EXPECT_EQ(textOf("rewards"), "2万");
    EXPECT_EQ(MainUIModel::getInstance().getMainUIState(), MAINUI_STATE_HIDDEN);
    advance(2);
    tap("点击跳过");
    EXPECT_EQ(questRequests(), Texts{"m_mission_do_tos id: 1"});
    EXPECT_EQ(MainUIModel::getInstance().getMainUIState(), MAINUI_STATE_NORMAL);

    talkAbout(1);
    advance(4.5);
    // By now 6.5 seconds have passed since the first dialog opened. Its own countdown must have
    // ended with the tap, or a request would show up here. The second dialog goes on by itself
    // between 4.5 and 5.5 seconds.
    EXPECT_EQ(questRequests(), Texts{});
    advance(1);
    EXPECT_EQ(questRequests(), Texts{"m_mission_do_tos id: 1"});

    // Above this level the dialog waits for the player, so it is still there to be tapped after 6
    // seconds. The quest is already under way, and the tap closes the dialog without a request.
    setLevel(AUTO_MISSION_LEVEL + 1);
    talkAbout(2);
    advance(6);
    tap("点击跳过");
    EXPECT_EQ(questRequests(), Texts{});
    EXPECT_FALSE(find("点击跳过"));
}

// The dialog takes the touches meant for it, not those of what the screen keeps in sight beside it: the level gift that
// stepped aside for it, the chat box. A tap on those used to go on with the quest, and the gift came back unclaimed.
TEST_F(Missions, WhatStandsBesideTheDialogTakesItsOwnTaps) {
    define(",targetNpcWorlds", {"1,1,1,说话"});
    // Keeps the dialog from going on by itself, so that a quest request can come from a tap only.
    setLevel(AUTO_MISSION_LEVEL + 1);
    hold({quest(1, 1)});
    talkAbout(1);
    deliver<m_gift_level_toc>("type: 2 sub_type: 1 level: 50");
    frame();
    // Clears the record, so that the claim is checked alone.
    requests();
    tap("claim");
    EXPECT_EQ(requests(), Texts{"m_gift_level_tos type: 2"});
    EXPECT_TRUE(find("点击跳过")) << "the dialog stays";

    tap("chatBtn");
    EXPECT_TRUE(isOpen("ChatView"));
    EXPECT_EQ(questRequests(), Texts{});
    // Closed by event, not by a tap, so the next tap in the test is the one on the dialog.
    closePanel(EventType::OPEN_CLOSE_CHAT_VIEW);
    frame();
    tap("点击跳过");
    EXPECT_EQ(questRequests(), Texts{"m_mission_do_tos id: 1"});
}

// A panel opened from beside the dialog is the newer: it stands in front and takes its own taps, and the dialog waits
// behind it until it closes. The dialog used to stay drawn over the chat and take the taps on its buttons.
TEST_F(Missions, APanelOpenedBesideTheDialogStandsInFrontOfItUntilItCloses) {
    define(",targetNpcWorlds", {"1,1,1,说话"});
    setLevel(AUTO_MISSION_LEVEL + 1);
    hold({quest(1, 1)});
    talkAbout(1);
    tap("chatBtn");
    ASSERT_TRUE(isOpen("ChatView"));
    EXPECT_FALSE(find("点击跳过"));
    // Looked up inside the chat itself, so that no other panel's button of the same name is hit.
    tap(*PanelManager::getViewByViewName("ChatView")->findByName("closeBtn"));
    EXPECT_FALSE(isOpen("ChatView"));
    // The tap that closes the chat must not pass through to the dialog behind it.
    EXPECT_EQ(questRequests(), Texts{});
    tap("点击跳过");
    EXPECT_EQ(questRequests(), Texts{"m_mission_do_tos id: 1"});

    // The reverse order: here the panel is first and the dialog is the newer one.
    openPanel(EventType::OPEN_CLOSE_BAG_VIEW);
    frame();
    talkAbout(1);
    frame();
    EXPECT_TRUE(find("点击跳过")) << "a dialog that comes over a panel stands in front of it";
}

TEST_F(Missions, SomeQuestsNeedNoDialog) {
    // Quest 2 names quest 1 as its `currenttaskid`, and row 1 has `isAutoAccepetNext` set; quest 1
    // itself is not held.
    define(",currenttaskid,isAutoAccepetNext", {"1,1,1,0,true", "2,1,1,1,false", "3,7,1,0,false", "4,2,29,0,false"});
    hold({quest(2, 1), quest(3, 3), quest(4, 1)});
    // Quests 2 and 3 are sent off at once, accepted and handed in. Quest 4 gives neither a request
    // nor a dialog, and 5 is not held, so the panel is opened with null.
    for (const int id : {2, 3, 4, 5}) talkAbout(id);
    EXPECT_EQ(questRequests(), (Texts{"m_mission_do_tos id: 2", "m_mission_do_tos id: 3"}));
    EXPECT_FALSE(find("点击跳过"));
}

TEST_F(Missions, TheExperiencePanelOffersWhatTheMainQuestAllows) {
    const auto open = [this](int status) {
        hold({quest(FIRST_BOUNTY_MISSION_ID, status)});
        openPanel<EventType::OPEN_CLOSE_MISSION_ACCEPT_VIEW>(missionModel().getMainMission());
    };
    open(STATUS_ACCEPT);
    // The panel still has the record that was on offer, while the model now holds a new one under
    // way. The tap has to go by the present status and refuse.
    hold({quest(FIRST_BOUNTY_MISSION_ID, STATUS_INDO)});
    tap("acceptBtn");
    EXPECT_THAT(toasts(), Contains("任务不可接"));
    tap("closeBtn");

    open(STATUS_FINISH);
    EXPECT_TRUE(shows("任务完成") && shows("经验：98000"));
    // Hands the quest in and closes the panel in one go.
    tap("actionBtn");
    EXPECT_EQ(questRequests(), Texts{"m_mission_do_tos id: 10000168"});
    EXPECT_EQ(panels(), Texts{});
    // Automatic questing is taken up again only after a delay, so the role is not expected to walk
    // before.
    advance(2.1);
    EXPECT_TRUE(isWalking());
}

TEST_F(Missions, ThePromptEntersThePracticeInstanceOnce) {
    openPanel(EventType::OPEN_CLOSE_AUTO_MISSION_FBENTER_VIEW);
    EXPECT_EQ(textOf("countDown"), "系统将3秒后自动传进副本");
    // Two whole seconds of the three have gone, so 1 is shown.
    advance(2.1);
    EXPECT_EQ(textOf("countDown"), "系统将1秒后自动传进副本");
    // Runs well past the end of the countdown: the request must have gone out once and not again
    // with later ticks.
    advance(4);
    EXPECT_THAT(requests(), Contains(HasSubstr("100001")).Times(1));
    EXPECT_FALSE(find("进入副本"));
}

TEST_F(Missions, AGuideBubbleGoesAtTheFirstTouch) {
    // Put on the top layer by hand, without a guide behind it, so the touch alone has to remove
    // the bubble.
    ui::addCentered(LayerManager::topLayer(), Node::make<MissionGuideTip>(MissionGuideTip::Options{.say = "看这里"}));
    tap("看这里");
    EXPECT_FALSE(find("看这里"));
}

TEST_F(Missions, AnAutomaticStepKnowsWhenToKeepStill) {
    hold({quest(10000101, STATUS_ACCEPT)});
    BattleModule::setAutoFight(true);
    // While the role fights by itself, a plain step does nothing.
    EXPECT_FALSE(autoFindTarget());
    gameGlobal().isDebug = true;
    // The argument `true` does not help as long as the debug state holds automatic steps back;
    // `isGoNewFB` lifts that. The step then succeeds although nothing here has switched auto fight
    // off.
    EXPECT_FALSE(autoFindTarget(true));
    selfDev().isGoNewFB = true;
    EXPECT_TRUE(autoFindTarget(true));
    EXPECT_TRUE(isWalking());
    setLevel(AUTO_MISSION_LEVEL + 1);
    // The level limit holds even for a step asked for with `true`.
    EXPECT_FALSE(autoFindTarget(true));
}

TEST_F(Missions, AGoalWithoutATargetIsTappedForBeginnersOnly) {
    define("", {"1,1,8"});
    // The goal has no value to go to, so the step can only tap the line, which opens the forge.
    hold({quest(1, 2, "listener_list { need_num: 3 }")});
    int opened = 0;
    listenPanel(this, EventType::OPEN_CLOSE_FORGE_VIEW, [&](const auto&) { ++opened; });
    autoFindTarget();
    EXPECT_EQ(opened, 1);
    setLevel(100);
    autoFindTarget();
    // Still 1: at level 100 the step opens nothing, while at the fixture's level 50 it did.
    EXPECT_EQ(opened, 1);
}

TEST_F(Missions, KillCountsSwitchAutoFightForNewPlayersOnly) {
    const auto count = [this](int kills) {
        // The message names no quest, so the switch has to follow from the goal alone: 1 of 3
        // turns auto fight on, 3 of 3 turns it off.
        deliver<m_mission_listener_toc>(fmt::format("listener {{ type: 2 current_num: {} need_num: 3 }}", kills));
        return BattleModule::isAutoFight();
    };
    EXPECT_TRUE(count(1));
    EXPECT_FALSE(count(3));
    // Auto fight is off at this point, so the last check shows that a count at level 100 does not
    // turn it on.
    setLevel(100);
    EXPECT_FALSE(count(1));
}

TEST_F(Missions, AnAcceptedQuestTeleportsOrWalksAsItsRowSays) {
    define(",isAutoTrans,isAutoFindNpc,taskTarget", {"1,2,2,true,false,10030001", "2,2,1,false,true,0"});
    hold({quest(1, 1), quest(2, 1)});
    // The two answers that must do nothing come first, as a role once set walking would hide their
    // effect. One is refused with a code, without a toast, and the other is about a quest that is
    // not held.
    deliver<m_mission_do_toc>("code: 5 id: 2 pre_status: 1 current_status: 2");
    deliver<m_mission_do_toc>("id: 9 pre_status: 1 current_status: 2");
    EXPECT_FALSE(isWalking());
    EXPECT_EQ(toasts(), Texts{});
    deliver<m_mission_do_toc>("id: 2 pre_status: 1 current_status: 2");
    EXPECT_TRUE(isWalking());
    // Row 1 has `isAutoTrans`, so the role is sent by map transfer to the map of its target.
    deliver<m_mission_do_toc>("id: 1 pre_status: 1 current_status: 2");
    EXPECT_THAT(requests(), Contains(testing::AllOf(HasSubstr("m_map_transfer_tos"), HasSubstr("100003"))));
}

TEST_F(Missions, TheNextBountyIsOfferedFromLevel80WhileRunsAreLeft) {
    bool offered = false;
    listenPanel(this, EventType::OPEN_CLOSE_MISSION_TASK_LOOP_VIEW,
                [&](const auto& request) { offered = request.opens(); });
    // Level 79 is one short of the limit, and with 10 runs of 10 nothing is left to offer.
    for (const auto& [level, runs, expected] : {std::tuple(79, 3, false), {80, 3, true}, {80, 10, false}}) {
        setLevel(level);
        hold({quest(85100002, STATUS_ACCEPT, fmt::format("succ_times: {} max_times: 10 int_list_1: 4", runs))});
        deliver<m_mission_do_toc>("id: 85100001 pre_status: 3");
        // `offered` is not reset between rounds, so the last round passes only if a request that
        // closes the panel comes after the one that opened it.
        EXPECT_EQ(offered, expected) << level << " " << runs;
    }
}

TEST_F(Missions, TheFlyShoeFollowsTheTappedLine) {
    const std::string hunt = fmt::format("listener_list {{ type: 2 value: {} need_num: 3 }}", WOLF);
    hold({quest(10000103, STATUS_INDO, hunt)});
    // One level short of the shoe: the tap makes the role walk but offers no flight.
    setLevel(29);
    tap("trackerTitle");
    EXPECT_TRUE(isWalking());
    EXPECT_FALSE(find("flyShoe"));

    setLevel(30);
    tap("trackerTitle");
    tap("foldTracker");
    advance(0.4);
    // Folding the tracker takes the shoe away with the lines, and unfolding brings it back without
    // another tap on the line.
    EXPECT_FALSE(FlyShoe::getInstance().hasFlyShape() || find("trackerTitle") || playerGuide().isGuideShow);
    tap("unfoldTracker");
    advance(0.4);
    tap("flyShoe");
    EXPECT_EQ(sent<m_map_transfer_tos>().size(), 1u);
    // One tap uses the shoe up; it returns when the line is tapped again after the transfer has
    // been answered.
    EXPECT_FALSE(find("flyShoe"));

    deliver<m_map_transfer_toc>();
    tap("trackerTitle");
    tap("trackerTab2");
    EXPECT_FALSE(find("flyShoe"));
    tap("trackerTab1");
    // A frozen role gets the toast, but no transfer may be sent. The earlier one is no longer in
    // the record, which `sent` emptied.
    ElementsManager::getMyPlayer().frozen = true;
    tap("flyShoe");
    EXPECT_THAT(toasts(), Contains(HasSubstr("可以无限免费传送哦！")));
    EXPECT_TRUE(sent<m_map_transfer_tos>().empty());
}

TEST_F(Missions, AQuestWithOtherWaysOffersThem) {
    hold({quest(10000170, STATUS_INDO, "listener_list { current_num: 50 need_num: 150 }")});
    std::optional<OpenCloseRequest> hall;
    listenPanel(this, EventType::OPEN_CLOSE_BOSSFB_VIEW, [&](const auto& request) { hall = request; });
    tap("trackerTitle");
    // The tap shows the list of ways in place of setting off, and a tap elsewhere puts the list
    // away.
    EXPECT_FALSE(isWalking());
    tap("trackerHeading");
    EXPECT_FALSE(find("回收装备"));

    tap("trackerTitle");
    tap("挑战BOSS");
    ASSERT_TRUE(hall);
    // The way chosen leads to a given page of the hall, with its guide on, and the list closes
    // behind it.
    EXPECT_TRUE(hall->index == 2 && hall->show_guide);
    EXPECT_FALSE(find("回收装备"));
}

TEST_F(Missions, TheTeamTabListsTheMembers) {
    tap("trackerTab2");
    EXPECT_TRUE(find("快捷组队"));
    deliver<moxproto::m_team_info_toc>("team_id: 5 members { role_name: '甲' level: 7 is_leader: true }");
    // The list shows once the team's members have come and the role itself carries the team's id.
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_base()->set_team_id(5); });
    // News of quests arrives while the team tab is open and must not write quest lines over the
    // members.
    hold({quest(10000101, STATUS_ACCEPT)});
    EXPECT_EQ(textOf("trackerList"), "队长名称:甲LV:7级");
    EXPECT_FALSE(find("快捷组队"));
}

TEST_F(Missions, ActivityEntriesShowWhileSomethingIsLeft) {
    setLevel(300);
    // Family, grade and the level above are set so that an entry is missing for want of something
    // left to do, not for want of a condition.
    RoleModel::getInstance().setModel([](auto& role) {
        role.mutable_base()->set_family_id(1);
        role.mutable_attr()->set_grade(2);
    });
    const auto row = [](int key) { return gameconfig::activitySort().at(key); };
    // Seven days, all in the same state. The first six alone still give an entry; the full week
    // gives none.
    const std::vector<int> week(7, 2);
    // Some functions take what has been done and others what is left. Worship with 1 left of 2
    // reads 1/2 and escorts with 1 left of 3 read 2/3, so there 0 means no entry. For the activity
    // of row 2 the count done is passed, and 3 of 3 removes the entry.
    const std::pair<MaybeEntry, std::string> cases[] = {
        {getAcitivityDesc(row(2), 2), "海量经验 2/3"},
        {getAcitivityDesc(row(2), 3), ""},
        {getAcitivityDesc(row(1), 0), ""},
        {getOnlineDesc(row(2), 4), "海量经验 4/9"},
        {getOnlineDesc(row(2), 9), ""},
        {getSevenDayDesc(row(2), std::span(week).first(6)), "海量经验"},
        {getSevenDayDesc(row(2), week), ""},
        {getWorshipDesc(row(8), 1), "每日膜拜 1/2"},
        {getWorshipDesc(row(8), 0), ""},
        {getFamilyYunSongInfo(row(3), 1, 1), "物资运送 2/3"},
        {getFamilyYunSongInfo(row(3), 0, 1), ""},
        {getRedbagActDesc(1, 1), "爆1~888元充值卡 1/1"},
        {getTreasureHunterDesc({5, 5}), ""},
    };
    // A missing entry is compared as an empty title.
    for (const auto& [entry, title] : cases) EXPECT_EQ(entry ? HtmlUtil::plainText(entry->followTitle) : "", title);
}

}  // namespace

}  // namespace missionTest
