/*
 * Tests the races' pages, counts and notices on two levels. The MiJingShiLian cases hand single
 * server messages to the client with deliver and read back what it would send, so they show how
 * the client takes each message by itself. The MiJingShiLianInWorld cases play against the
 * development server, where a tap leads to a real answer; they set the server's clock and wait
 * with advanceUntil, as answers come some frames later. Reading requests() also empties it, which
 * is why some cases call it just before the step they examine.
 */
#include <fmt/format.h>

#include "config/InstanceMaps.h"
#include "config/WorldConstants.h"
#include "devserver/domains/GameMaster.h"
#include "engine/Label.h"
#include "features/crossEvents/race/MiJingShiLianController.h"
#include "features/crossEvents/race/MiJingShiLianModel.h"
#include "features/crossEvents/race/RaceEvents.h"
#include "features/instances/InstanceHooks.h"
#include "gallery/Screen.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "proto/race.pb.h"
#include "proto/race.send.h"
#include "proto/war_terminator.pb.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "support/RoleStates.h"
#include "support/WorldTest.h"
#include "ui/basics/Colors.h"
#include "ui/windows/PanelOpener.h"

namespace miJingShiLianTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class MiJingShiLian : public ClientTest {
protected:
    static MiJingShiLianModel& model() { return MiJingShiLianModel::getInstance(); }
};

TEST_F(MiJingShiLian, TheEntryPageTakesItsStyleAndLetsInOnlyFromItsLevel) {
    // The request names no type here, so the page falls back to the trial, style 1, and its
    // picture is banner_1.
    openPanel(EventType::OPEN_CLOSE_MI_JING_SHI_LIAN_VIEW);
    frame();
    EXPECT_TRUE(shows("秘境试练"));
    EXPECT_TRUE(shows("进入消耗："));
    const auto banner = [](int style) {
        return pictureBox(*PanelRegistry::find("MiJingShiLianView")->getNode(),
                          fmt::format("#miJingShiLian/banner_{}.png", style));
    };
    EXPECT_FALSE(banner(MI_JING_SHI_LIAN).empty());
    tap("closeBtn");
    frame();
    openPanel(EventType::OPEN_CLOSE_MI_JING_SHI_LIAN_VIEW, {.type = HONOR_OF_BATTLE});
    frame();
    EXPECT_TRUE(shows("天下第一"));
    EXPECT_FALSE(banner(HONOR_OF_BATTLE).empty()) << "its own banner, not the trial's";
    // Throws away whatever opening the pages has sent, so that the next reading holds only what
    // the tap sends.
    requests();
    // The level changes while the page stands open. The page reads it again at each tap, so 89 is
    // turned away and 90 is let in without opening the page anew.
    setLevel(89);
    tap("进入地图");
    EXPECT_THAT(requests(), IsEmpty());
    EXPECT_TRUE(shows("等级不足，90级才可参加"));
    setLevel(90);
    tap("进入地图");
    // The 8 is not the page's style, which is 2: it comes from the activity row found by the
    // race's NPC.
    EXPECT_THAT(requests(), ElementsAre("m_race_join_tos activity_id: 8")) << "the level exactly";
}

TEST_F(MiJingShiLian, TheHonourBattlesCountBeforeTheFightHoldsBackThePlayersLeft) {
    auto& controller = MiJingShiLianController::getInstance();
    int shown = 0;
    listen<EventType::M_WAR_TERMINATOR_INFO_TOC>(this, [&shown] { ++shown; });
    // The countdown field is a moment in server seconds, not a length, hence the current server
    // time plus 3.
    deliver<m_race_start_toc>(fmt::format("activity_id: 8 countdown: {}", gameGlobal().serverTime + 3));
    ASSERT_NE(controller.countDown(), nullptr);
    // Its middle 120 below the screen's top: it stood that far down by its top edge.
    const Rect box = PanelRegistry::find("CountDownTimeView")->getNode()->getWorldBox();
    EXPECT_NEAR(box.y + box.height / 2, VisibleRect::getVisibleRect().top() - 120, 0.5);
    // A second start while the count still shows gives it a new end. The wait of 3.5 seconds below
    // outlasts both ends, so a count left over from either message would fail the check for null.
    deliver<m_race_start_toc>(fmt::format("activity_id: 8 countdown: {}", gameGlobal().serverTime + 2));
    deliver<m_war_terminator_info_toc>("role_num: 12");
    // The model takes the number at once, but the event that would make the side panel swap its
    // rules for the players left stays back as long as the count shows.
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(model().getTerminatorInfo().role_num(), 12);
    advance(3.5);
    EXPECT_EQ(controller.countDown(), nullptr) << "the replacing count of two seconds has gone";
    deliver<m_war_terminator_info_toc>("role_num: 11");
    // One event in all, for the message that came after the count: the number held back earlier is
    // not announced afterwards.
    EXPECT_EQ(shown, 1);

    deliver<m_race_start_toc>("activity_id: 9");
    EXPECT_EQ(controller.countDown(), nullptr) << "the trial has no count";
    closePanel(EventType::OPEN_CLOSE_COUNT_DOWN_TIME);
}

TEST_F(MiJingShiLian, TheHonourBattlesCountShowsItsDigitsDownToOneAndGoesAtItsEnd) {
    auto& controller = MiJingShiLianController::getInstance();
    deliver<m_race_start_toc>(fmt::format("activity_id: 8 countdown: {}", gameGlobal().serverTime + 3));
    // After each wait, the digits shown; none once it has gone.
    struct Step {
        double wait;
        const char* digits;
    };
    // The waits add up to 0, 2.05, 2.85 and 3.05 seconds after the start. With an end 3 seconds
    // away the digits are 3 at first, 1 at both looks within the last second, and the view is gone
    // just after the third.
    for (const Step& step : {Step{0, "3"}, Step{2.05, "1"}, Step{0.8, "1"}, Step{0.2, nullptr}}) {
        advance(step.wait);
        ASSERT_EQ(controller.countDown() != nullptr, step.digits != nullptr) << "at its end, not a second later";
        if (step.digits) EXPECT_EQ(textOf("digits"), step.digits);
    }

    // One that comes at or past its end shows 0 and goes at the first second.
    deliver<m_race_start_toc>(fmt::format("activity_id: 8 countdown: {}", gameGlobal().serverTime - 5));
    ASSERT_NE(controller.countDown(), nullptr);
    EXPECT_EQ(textOf("digits"), "0");
    // 0.8 and then 0.3 make 1.1 seconds, so the two looks stand on either side of the single
    // second that a late count stays.
    advance(0.8);
    EXPECT_NE(controller.countDown(), nullptr);
    advance(0.3);
    EXPECT_EQ(controller.countDown(), nullptr);
}

TEST_F(MiJingShiLian, TheTrialsEndOpensItsFinalRankingWithTheOwnRowInGreen) {
    // The end of the honour battle, activity 8, opens no ranking; the final ranking belongs to the
    // trial, activity 9.
    deliver<m_race_end_toc>("activity_id: 8");
    EXPECT_FALSE(isOpen("MjslRankView"));
    requests();
    deliver<m_race_end_toc>("activity_id: 9");
    frame();
    ASSERT_TRUE(isOpen("MjslRankView"));
    // The page opens empty and asks for its rows itself, so the ranking has to be delivered as a
    // separate answer.
    EXPECT_THAT(requests(), ElementsAre("m_race_rank2_tos activity_id: 9"));
    const int64_t me = myRole().role_id();
    // The rows arrive with place 2 before place 1, so the first row can only hold place 1 if the
    // model has sorted them.
    deliver<m_race_rank2_toc>(
        fmt::format("list {{ rank: 2 role_id: {} role_name: '我' score: 30 }} "
                    "list {{ rank: 1 role_id: 77 role_name: '<i>他</i>' score: 50 }}",
                    me));
    EXPECT_EQ(model().getRank2Info().list(0).rank(), 1);
    // The name contains tags and has to appear with them, letter for letter, so the row must show
    // names as plain text and not as markup.
    EXPECT_TRUE(shows("<i>他</i>"));
    EXPECT_EQ(dynamic_cast<Label*>(find("我"))->getStyle().color, ui::color::green);
    EXPECT_EQ(dynamic_cast<Label*>(find("<i>他</i>"))->getStyle().color, ui::color::white);
    deliver<m_race_rank2_toc>();
    EXPECT_TRUE(shows("我")) << "an empty answer leaves the rows";
}

TEST_F(MiJingShiLian, ResultsAskToWalkToTheEnvoy) {
    // The type picks the wording, and score and rank are filled into it: type 3 with score 40 and
    // rank 2 gives 40积分 and 排名2. Type 2 tells of entry to the final and carries no numbers.
    const std::pair<std::string, std::string> cases[] = {
        {"type: 3 score: 40 rank: 2", "你在本次决赛中获得了40积分,排名2,是否寻路到比武使者处领取丰厚奖励？"},
        {"type: 1 score: 7 rank: 9", "你在本次预赛中获得了7积分,排名9,是否自动寻路到比武使者处领取丰厚奖励?"},
        {"type: 2", "恭喜你获得进入决赛资格,自动进入决赛场景"},
    };
    for (const auto& [notice, text] : cases) {
        deliver<m_race_notify_toc>(notice);
        EXPECT_TRUE(shows(text)) << notice;
        // Confirming takes the dialog away, so that each notice is checked against its own dialog
        // and none is left for the last check, which wants no AlertView at all.
        tap("confirm");
    }
    deliver<m_race_notify_toc>("type: 10");
    EXPECT_FALSE(shows("阵营重组")) << "only on the trial's map";
    // A notice without a type opens no dialog either.
    deliver<m_race_notify_toc>("");
    EXPECT_THAT(panels(), Not(Contains("AlertView")));
}

TEST_F(MiJingShiLian, TheHonourBattlesOutcomePointsToTheMail) {
    int mail = 0;
    // Counts the requests to open the mail, so the button is judged by the event it sends and not
    // by what the mail page shows.
    listen<EventType::OPEN_CLOSE_MAIL_VIEW>(this, [&mail](const OpenCloseRequest&) { ++mail; });
    deliver<m_war_terminator_result_toc>("win_result: true");
    EXPECT_TRUE(shows("恭喜你在本次天下第一活动中获胜，请点击邮件领取获胜奖励！"));
    EXPECT_FALSE(pictureBox(*find("confirm"), "#common/btn_blue1_1.png").empty()) << "its button is blue";
    tap("前往领取");
    EXPECT_EQ(mail, 1);
    deliver<m_war_terminator_result_toc>("win_result: false");
    EXPECT_TRUE(shows("你当前已退出荣耀之战活动地图，请点击邮件领取参与奖励！"));
}

TEST_F(MiJingShiLian, LeavingTheRaceMapAsksTheServer) {
    requests();
    // Leaving goes through a hook and not a button of the races' own pages, so this also shows
    // that the hook has been filled.
    callHook(instanceHooks().m_race_quit_tos);
    EXPECT_THAT(requests(), ElementsAre("m_race_quit_tos"));
}

using MiJingShiLianInWorld = WorldTest;

TEST_F(MiJingShiLianInWorld, OutsideTheirWindowsTheRacesAreRefusedWithAWord) {
    for (const int type : {MI_JING_SHI_LIAN, HONOR_OF_BATTLE}) {
        openPanel(EventType::OPEN_CLOSE_MI_JING_SHI_LIAN_VIEW, {.type = type});
        settle();
        tap("进入地图");
        // The page itself checks only the level before it asks, so the word that the activity is
        // closed comes with the server's answer and must be waited for.
        ASSERT_TRUE(advanceUntil([] { return !toasts().empty(); }, 5));
        EXPECT_THAT(toasts(), Contains("活动尚未开启"));
        EXPECT_EQ(gameGlobal().map.mapId, MAIN_CITY_MAP_ID);
        closePanel(EventType::OPEN_CLOSE_MI_JING_SHI_LIAN_VIEW);
    }
}

/// Their pages read "参与等级：1级以上" where the calendar, the activity hall and the races' own words say 90, and the
/// server let any level in.
TEST_F(MiJingShiLianInWorld, TheRacesAskTheLevelThatTheCalendarAndTheirActivityName) {
    // One level below the 90 that both races ask.
    command("level 89");
    // At these clock times the cases further down get into the same races, so here the level is
    // the only ground left for a refusal.
    for (const auto& [type, clock, activity] :
         {std::tuple{MI_JING_SHI_LIAN, "15:01", 9}, {HONOR_OF_BATTLE, "16:01", 8}}) {
        SCOPED_TRACE(type);
        setClock(clock);
        openPanel(EventType::OPEN_CLOSE_MI_JING_SHI_LIAN_VIEW, {.type = type});
        settle();
        EXPECT_TRUE(shows("90级以上"));
        tap("进入地图");
        EXPECT_TRUE(shows("等级不足，90级才可参加"));
        // Asked all the same, the server refuses it too.
        send::m_race_join_tos(activity);
        // The refusal may stand as text on the screen or pass by as a toast, and either will do.
        ASSERT_TRUE(
            advanceUntil([] { return shows("人物等级不足") || std::ranges::count(toasts(), "人物等级不足") > 0; }, 5));
        EXPECT_EQ(gameGlobal().map.mapId, MAIN_CITY_MAP_ID);
        closePanel(EventType::OPEN_CLOSE_MI_JING_SHI_LIAN_VIEW);
    }
}

TEST_F(MiJingShiLianInWorld, TheTrialScoresOnItsMapAndEndsWithItsRanking) {
    setClock("15:01");
    openPanel(EventType::OPEN_CLOSE_MI_JING_SHI_LIAN_VIEW);
    settle();
    tap("进入地图");
    ASSERT_TRUE(advanceUntilOn(SECRET_REALM_MAP_ID, 5));
    settle();
    EXPECT_FALSE(PanelRegistry::find("MiJingShiLianView")->isOpen()) << "the page closes on arrival";
    // Arriving on the map does not yet bring a score. The panel leaves its rank and score blank
    // until a message with a rank has come.
    ASSERT_TRUE(advanceUntil([] { return MiJingShiLianModel::getInstance().getRankInfo().has_rank(); }, 5));
    EXPECT_TRUE(shows("我的排名："));
    tap("查看排名");
    EXPECT_TRUE(shows("试炼者9"));
    tap("closeBtn");
    // Brings the race to its end at once, without waiting for the clock to reach it.
    domain<devserver::GameMaster>().run(player(), "race");
    ASSERT_TRUE(advanceUntil([] { return PanelRegistry::find("MjslRankView")->isOpen(); }, 5));
    // The ranking page opens before its rows are there, since it has to ask for them, so the list
    // needs a wait of its own.
    ASSERT_TRUE(advanceUntil([] { return !MiJingShiLianModel::getInstance().getRank2Info().list().empty(); }, 5));
    EXPECT_TRUE(shows("试炼者1"));

    // It came back into the game on the trial's map, its clock at nothing and its race long over.
    server().dropConnections();
    ASSERT_TRUE(advanceUntil([] { return screen::findTappable("重连"); }, 10));
    tap("重连");
    ASSERT_TRUE(advanceUntil([] { return gameGlobal().alreadyEnterGame; }, 10));
    // The race is over by now, so coming back must lead to the main city and not leave the role on
    // the trial's map.
    EXPECT_TRUE(advanceUntilOn(MAIN_CITY_MAP_ID, 5));
}

}  // namespace

namespace {

/// The outcome pointed to a reward that nobody paid, and a role that left by the main screen's leave button, which
/// changes maps, was told nothing: the winner's reward and the one for taking part come by mail, which the outcome's
/// button opens.
TEST_F(MiJingShiLianInWorld, TheHonourBattleCountsBeforeTheFightAndEndsWithItsOutcomesReward) {
    constexpr int64_t WINNERS = 10000006, TAKING_PARTS = 10000007;
    const BagModel& bag = BagModel::getInstance();
    // Both counts are taken before the first race, and all checks below compare with them: the
    // winner's item ends one higher after the first race, the other one higher after the second.
    const int64_t won = bag.getAllGoodsBy410(WINNERS), tookPart = bag.getAllGoodsBy410(TAKING_PARTS);
    setClock("16:01");
    openPanel(EventType::OPEN_CLOSE_MI_JING_SHI_LIAN_VIEW, {.type = HONOR_OF_BATTLE});
    settle();
    tap("进入地图");
    ASSERT_TRUE(advanceUntilOn(BATTLE_OF_HONOR_MAP_ID, 5));
    ASSERT_TRUE(advanceUntil([] { return MiJingShiLianController::getInstance().countDown() != nullptr; }, 5));
    EXPECT_TRUE(shows("1、在倒计时前进入活动地图，即可参与活动"));
    // Its last line ran into the marks of the two rewards.
    for (const char* mark : {"winnerMark", "takingPartMark"})
        EXPECT_FALSE(find("rules")->getWorldBox().intersects(find(mark)->getWorldBox())) << mark;
    // Ends the fight early, with this role as its winner.
    domain<devserver::GameMaster>().run(player(), "race");
    ASSERT_TRUE(advanceUntil([] { return shows("恭喜你在本次天下第一活动中获胜，请点击邮件领取获胜奖励！"); }, 5));
    settle();
    EXPECT_EQ(bag.getAllGoodsBy410(WINNERS), won) << "it waits in the mail";
    tap("前往领取");
    settle();
    ASSERT_THAT(panels(), Contains("MailView"));
    tap("领取附件");
    settle();
    EXPECT_EQ(bag.getAllGoodsBy410(WINNERS), won + 1);
    // A winner is paid the winner's reward alone, without the one for taking part on top.
    EXPECT_EQ(bag.getAllGoodsBy410(TAKING_PARTS), tookPart);
    closePanel(EventType::OPEN_CLOSE_MAIL_VIEW);

    // Who leaves before the end, by the main screen's leave button, has the reward for taking part.
    callHook(instanceHooks().m_race_quit_tos);
    // The role must be back in the city before it can go in a second time through the entry page.
    ASSERT_TRUE(advanceUntilOn(MAIN_CITY_MAP_ID, 5));
    openPanel(EventType::OPEN_CLOSE_MI_JING_SHI_LIAN_VIEW, {.type = HONOR_OF_BATTLE});
    settle();
    tap("进入地图");
    ASSERT_TRUE(advanceUntilOn(BATTLE_OF_HONOR_MAP_ID, 5));
    settle();
    tap("leaveBtn");
    settle();
    // Unlike the hook above, the button asks first, warning that there is no way back in once the
    // activity has begun.
    EXPECT_TRUE(shows("是否退出当前活动地图？活动开始后将不能再次进入！"));
    tap("confirm");
    ASSERT_TRUE(advanceUntilOn(MAIN_CITY_MAP_ID, 5));
    settle();
    EXPECT_TRUE(shows("你当前已退出荣耀之战活动地图，请点击邮件领取参与奖励！")) << "it waits to be read back home";
    tap("前往领取");
    settle();
    tap("领取附件");
    settle();
    // Still one more than at the start: leaving early adds nothing to the winner's item.
    EXPECT_EQ(bag.getAllGoodsBy410(WINNERS), won + 1);
    EXPECT_EQ(bag.getAllGoodsBy410(TAKING_PARTS), tookPart + 1);
}

}  // namespace

}  // namespace miJingShiLianTest
