/*
 * Tests the championship at three depths. The CrossConflict cases deliver server messages by hand
 * and check texts, toasts and outgoing requests. The cases in the world play against the local
 * server, with the clock set to a day counted from a Wednesday, because sign-up, battles and final
 * follow the week. The letter cases skip the screen and talk to the server through peers. Reading
 * requests() also empties it, so a bare call discards what came before and the next comparison
 * sees just the step under test.
 */
#include <fmt/format.h>

#include "base/Clock.h"
#include "config/InstanceMaps.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Peers.h"
#include "engine/Stage.h"
#include "features/crossEvents/championship/CrossConflictEvents.h"
#include "features/crossEvents/championship/CrossConflictModel.h"
#include "features/guild/family/server/Guilds.h"
#include "features/mail/server/Letters.h"
#include "game/animation/AnimationConstants.h"
#include "game/animation/Appearance.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MyPlayer.h"
#include "proto/cross_familylol.pb.h"
#include "proto/cross_server.send.h"
#include "proto/family.pb.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"
#include "support/CrossServerFixture.h"
#include "support/FullBag.h"
#include "support/Sandbox.h"
#include "support/VeteranOnServer.h"
#include "support/WorldTest.h"
#include "tables/buffVO.h"
#include "ui/basics/RedPoint.h"
#include "ui/controls/UIButton.h"
#include "ui/lists/TableView.h"
#include "ui/windows/PanelOpener.h"

namespace crossConflictTest {

using namespace moxproto;
using namespace testing;

namespace {

constexpr int CHAMPIONSHIP_TAB = 5;

class CrossConflict : public CrossServerTest {
protected:
    void openPage() {
        openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = CHAMPIONSHIP_TAB});
        frame();
    }

    // Climbs from the caption's node to the nearest button around it, so tests can name a button
    // by its text. It throws when there is none, which fails the test with the caption in the
    // message.
    static UIButton& button(std::string_view caption) {
        for (Node* node = find(caption); node; node = node->getParent())
            if (auto* found = dynamic_cast<UIButton*>(node)) return *found;
        throw std::runtime_error("no button " + std::string(caption));
    }
    static bool badged(std::string_view caption) { return ui::hasRedPoint(button(caption)); }
    // Covers both ways a button goes out of use: the reward tabs through enable() and the claim
    // button through setGrey().
    static bool greyed(std::string_view caption) { return !button(caption).isEnabled(); }

    /// Whether the cell of the grade list that reads `grade` shows itself chosen.
    static bool chosen(std::string_view grade) {
        // The "selected" mark is a child of the cell, not of the text, so the search climbs from
        // the text to its TableCell.
        for (Node* node = find(grade); node; node = node->getParent())
            if (auto* cell = dynamic_cast<TableCell*>(node)) return cell->getChildByName("selected")->isVisible();
        throw std::runtime_error("no grade cell " + std::string(grade));
    }

    // Writes the camp straight into the player's data, in place of a server that would assign it.
    static void setOwnCamp(int64_t camp) { ElementsManager::getMyPlayer().mdata.battle_team = camp; }
};

TEST_F(CrossConflict, TheRewardStateIsAskedAfterEachEntryAndClaimsClearTheirOwnFlag) {
    dispatchEvent<EventType::GAME_ENTER>();
    // The request is due between 2.5 and 3.5 seconds after entering, so the first check must find
    // nothing and the second must find it.
    advance(2.5);
    EXPECT_THAT(requests(), Not(Contains("m_cross_familylol_reward_info_tos")));
    advance(1);
    EXPECT_THAT(requests(), Contains("m_cross_familylol_reward_info_tos"));
    // Just the grade's flag is set, so a badge or a claim button wired to the wrong flag shows up
    // in the checks below.
    deliver<m_cross_familylol_reward_info_toc>("has_reward_fu: true");

    openPage();
    tap("排名奖励");
    EXPECT_FALSE(badged("战区奖励"));
    EXPECT_TRUE(badged("段位奖励"));
    tap("战区奖励");
    EXPECT_TRUE(shows("我的帮派排名：未入榜"));
    // The claim button is there for a table without a reward too, but greyed.
    EXPECT_TRUE(greyed("领取奖励"));
    tap("段位奖励");
    EXPECT_FALSE(greyed("领取奖励"));
    requests();
    tap("领取奖励");
    // The claim carries its kind as the type; the grade's reward is 2.
    EXPECT_EQ(requests(), Texts{"m_cross_familylol_reward_tos type: 2"});

    // The reply does not say which reward was claimed, so the client must clear the flag of the
    // claim it sent.
    deliver<m_cross_familylol_reward_toc>("succ: true");
    EXPECT_EQ(lastToast(), "领取成功");
    EXPECT_FALSE(CrossConflictModel::getInstance().hasReward());
    EXPECT_FALSE(badged("段位奖励"));
    EXPECT_TRUE(greyed("领取奖励"));

    // A reply without a claim waiting, and a refusal, change no flag.
    CrossConflictModel::getInstance().setReward_Qu(true);
    deliver<m_cross_familylol_reward_toc>("succ: true");
    EXPECT_TRUE(CrossConflictModel::getInstance().hasReward_Qu());
    deliver<m_cross_familylol_reward_toc>("error_code: 19");
    EXPECT_TRUE(CrossConflictModel::getInstance().hasReward_Qu());
}

TEST_F(CrossConflict, TheRewardListOnShowTakesNoTouchUntilAnotherListIsShown) {
    openPage();
    tap("排名奖励");
    // After the tap, whether the zone's and the grade's button refuse touch. The rows build on one
    // another: the third shows that choosing a ranking frees the button that the second had taken.
    struct Step {
        const char* tapped;
        bool zoneTaken, gradeTaken;
    };
    for (const auto& [tapped, zoneTaken, gradeTaken] :
         {Step{"战区奖励", true, false}, Step{"段位奖励", false, true}, Step{"王者帮派", false, false}}) {
        tap(tapped);
        EXPECT_EQ(greyed("战区奖励"), zoneTaken) << tapped;
        EXPECT_EQ(greyed("段位奖励"), gradeTaken) << tapped;
    }
}

TEST_F(CrossConflict, AGradesRankingIsAskedOnceAWhileTheRankingsAreShown) {
    openPage();
    tap("排名奖励");
    requests();
    tap("王者帮派");
    EXPECT_EQ(requests(), Texts{"m_cross_familylol_rank_tos key: 2"});
    // The name with <b> has to appear as typed, not as markup, and the second guild has no server
    // name, so it reads []烬歌. As rank1 and rank2 differ, the ranking must say 4 and the zone's
    // table 3; mixing them up would show.
    deliver<m_cross_familylol_rank_toc>(R"(key: 2 rank1: 3 rank2: 4 exp: 800
        rank_list { rank: 1 family_name: "<b>霜原" server_name: "S1" owner_name: "寒鸦" power: 900 exp: 1200 }
        rank_list { rank: 4 family_name: "烬歌" owner_name: "老石" power: 700 exp: 800 })");
    EXPECT_THAT(texts(),
                IsSupersetOf({"[S1]<b>霜原", "寒鸦", "4", "[]烬歌", "我的帮派排名：4", "我的帮派威望值：800"}));

    EXPECT_TRUE(chosen("王者帮派"));
    tap("战区奖励");
    EXPECT_TRUE(shows("我的帮派排名：3"));
    EXPECT_FALSE(chosen("王者帮派")) << "a reward table forgets the grade, and its cell shows it so";
    tap("王者帮派");
    EXPECT_TRUE(chosen("王者帮派"));
    // Covers everything since the first request: neither the reward table nor the return to the
    // grade may ask again, as the ranking is still in the model.
    EXPECT_EQ(requests(), Texts{});
    EXPECT_TRUE(shows("[S1]<b>霜原"));

    tap("大师帮派");
    // A reply without entries is still an answer: it brings up the empty text instead of leaving
    // the list blank.
    deliver<m_cross_familylol_rank_toc>("key: 3");
    EXPECT_TRUE(shows("没有排名数据"));
    EXPECT_FALSE(shows("我的帮派排名："));

    // Leaving the rankings forgets them.
    tap("返回");
    tap("排名奖励");
    requests();
    tap("王者帮派");
    EXPECT_EQ(requests(), Texts{"m_cross_familylol_rank_tos key: 2"});
}

TEST_F(CrossConflict, TheBracketFillsByPositionAndTheFinalChangesTheWayIn) {
    openPage();
    EXPECT_THAT(requests(), Contains("m_cross_familylol_fight_tos"));
    std::string column1;
    // Forty entries, while the column takes 32, a server and a guild for each of its sixteen
    // boxes. Entry 32 must appear and entry 33 must be dropped.
    for (int entry = 1; entry <= 40; ++entry) column1 += fmt::format(" round_1: \"帮{}\"", entry);
    // The two empty entries put 乙帮 third in its column, and they must not keep it from being
    // shown.
    deliver<m_cross_familylol_fight_toc>(column1 + R"( round_2: "" round_2: "" round_2: "乙帮")");
    EXPECT_TRUE(shows("帮32"));
    EXPECT_FALSE(shows("帮33"));
    EXPECT_THAT(texts(), Contains("乙帮"));
    EXPECT_THAT(texts(), Contains("1/8决赛"));
    tap("进入战场");
    EXPECT_THAT(requests(), Contains("m_cross_server_enter_tos map_id: 300009"));

    // Once round_5 carries a name, the same button leads to map 310007 instead of 300009.
    deliver<m_cross_familylol_fight_toc>(R"(round_5: "冠军帮")");
    EXPECT_TRUE(shows("冠军帮"));
    tap("进入战场");
    EXPECT_THAT(requests(), Contains("m_cross_server_enter_tos map_id: 310007"));
}

TEST_F(CrossConflict, TheBattlePanelStandsAtTheLeftEdgeOfANarrowScreen) {
    // Set before the panel opens, so that it is laid out for the narrow window.
    Stage::getInstance().setPixelSize(1136, 720);
    standOn(CROSS_CONFLICT_MAP_ID);
    deliver<m_cross_familylol_info_toc>("my_base_hp: 100 left_time: 3");
    ASSERT_TRUE(isOpen("CrossConflictInfoView"));
    EXPECT_NEAR(PanelRegistry::find("CrossConflictInfoView")->getNode()->getWorldBox().x,
                VisibleRect::getVisibleRect().x, 0.5);
    // The stage is reached through getInstance and the size set above outlives the panel, so the
    // usual size is put back.
    Stage::getInstance().setPixelSize(1280, 720);
}

TEST_F(CrossConflict, TheBattlePanelCountsDownAndWalksOnlyToABossThatLives) {
    standOn(CROSS_CONFLICT_MAP_ID);
    // Arriving on the map does not open the panel; the first info message does.
    EXPECT_FALSE(isOpen("CrossConflictInfoView"));
    deliver<m_cross_familylol_info_toc>("enmy_door_hp: 0 enmy_base_hp: 60 my_door_hp: 90 my_base_hp: 100 left_time: 3");
    ASSERT_TRUE(isOpen("CrossConflictInfoView"));
    // The second time is 500 seconds after the first: 3 + 500 = 503 seconds, which reads 00:08:23.
    EXPECT_THAT(texts(), IsSupersetOf({"0%", "60%", "90%", "00:00:03", "00:08:23"}));
    // At the left edge of the window layer, about mid-height: it stood 156 from the top, over the map's top icons.
    const Node* panel = PanelRegistry::find("CrossConflictInfoView")->getNode();
    EXPECT_EQ(panel->getParent(), &LayerManager::windowLayer());
    const Rect box = panel->getWorldBox(), screen = VisibleRect::getVisibleRect();
    EXPECT_NEAR(box.x, screen.x, 0.5);
    EXPECT_NEAR(box.y + box.height / 2, screen.y + screen.height / 2, 10);
    // Five seconds pass on a count of three, so the time must stop at zero and not run below it.
    advance(5);
    EXPECT_TRUE(shows("00:00:00"));
    // A message without left_time must leave the finished count at zero.
    deliver<m_cross_familylol_info_toc>("enmy_door_hp: 10");
    EXPECT_TRUE(shows("00:00:00"));

    deliver<m_cross_familylol_boss_toc>("state: 2 left_time: 65");
    EXPECT_TRUE(shows("00:01:05")) << "the boss's time, from the start";
    // A little more than a second, so that one tick has surely passed and the second has not: 65
    // becomes 64.
    advance(1.2);
    EXPECT_TRUE(shows("00:01:04"));
    // With the boss in state 2 the tap gives a toast instead of a walk.
    tap("战场魔龙：");
    EXPECT_EQ(lastToast(), "BOSS还未复活");
    deliver<m_cross_familylol_boss_toc>("state: 1");
    EXPECT_TRUE(shows("可击杀"));

    // Moving to the final's map closes the battle's panel, while the final's own panel still waits
    // for its first message.
    standOn(CROSS_CONFLICT_FINAL_MAP_ID);
    EXPECT_FALSE(isOpen("CrossConflictInfoView"));
    EXPECT_FALSE(isOpen("CrossConflictInfoView2"));
}

TEST_F(CrossConflict, TheFinalPanelShowsTheOwnCampsScoreAndAsksForTheFlags) {
    // The camp decides which score is the own one. For camp 2 that is team_score2, so 500 stands
    // as own and 300 as the enemy's.
    setOwnCamp(2);
    standOn(CROSS_CONFLICT_FINAL_MAP_ID);
    deliver<m_cross_familylol_final_info_toc>("team_score1: 300 team_score2: 500");
    ASSERT_TRUE(isOpen("CrossConflictInfoView2"));
    EXPECT_EQ(textOf("ownScore"), "500");
    EXPECT_EQ(textOf("enemyScore"), "300");
    EXPECT_EQ(textOf("time"), "00:00");
    // The message named no remaining time, so there is nothing to count and the zero must stay.
    advance(2);
    EXPECT_EQ(textOf("time"), "00:00");
    deliver<m_cross_familylol_final_info_toc>("remain_time: 120");
    EXPECT_EQ(textOf("time"), "02:00") << "from the start";
    // One tick: 120 seconds become 119, which reads 01:59.
    advance(1.2);
    EXPECT_EQ(textOf("time"), "01:59");
    deliver<m_cross_familylol_final_info_toc>("remain_time: 30");
    EXPECT_EQ(textOf("time"), "00:30") << "a later push sets the time at once";
    // Sent while 30 seconds are still running: a zero has to end that count as well as show 00:00.
    deliver<m_cross_familylol_final_info_toc>("remain_time: 0");
    EXPECT_EQ(textOf("time"), "00:00");
    advance(2);
    EXPECT_EQ(textOf("time"), "00:00") << "and no count goes on";

    requests();
    tap("旗帜信息");
    EXPECT_EQ(requests(), Texts{"m_cross_familylol_flag_list_tos"});
    bool mapOpened = false;
    // Registered before the reply is delivered, because the map is expected to open while the
    // reply is handled.
    listen<EventType::OPEN_CLOSE_MAP_PANEL>(this, [&](const OpenCloseRequest&) { mapOpened = true; });
    deliver<m_cross_familylol_flag_list_toc>("flag_list { pos { tx: 30 ty: 40 } owner { battle_team: 2 } }");
    EXPECT_TRUE(mapOpened);
    ASSERT_EQ(CrossConflictModel::getInstance().getCrossFlagsData().size(), 1u);
}

TEST_F(CrossConflict, TheTroopChoiceClosesOnlyByAChoice) {
    // The push names both the camp and the first choice, so the panel opens with card 2 marked.
    deliver<m_cross_familylol_notify_skin_toc>("battle_team: 2 choose: 2");
    ASSERT_TRUE(isOpen("CrossConflictChooseView"));
    // A second push while the panel is open, for another camp and without a choice. It must not
    // reset the panel, which the type 2 sent below proves.
    deliver<m_cross_familylol_notify_skin_toc>("battle_team: 1");
    tap("closeBtn");
    EXPECT_EQ(lastToast(), "请选择兵种！");
    EXPECT_TRUE(isOpen("CrossConflictChooseView"));
    tap("变身对战");
    EXPECT_EQ(requests(), Texts{"m_cross_familylol_change_skin_tos type: 2"});
    EXPECT_FALSE(isOpen("CrossConflictChooseView"));

    // The NPC names only the camp; one without troops shows no cards.
    const Texts& log = logLines();
    // Data without options is the NPC's way in. Camp 0 has no row, so build stops after the
    // confirm button.
    openPanel(EventType::OPEN_CLOSE_CROSSCONFLICTCHOOSE_VIEW, {.data = 0});
    EXPECT_TRUE(isOpen("CrossConflictChooseView"));
    EXPECT_THAT(log, Contains(HasSubstr("no troops for camp 0")));
    EXPECT_EQ(find("card1"), nullptr);
    tap("变身对战");
    // No card was marked, yet the default choice of card 1 is sent and the panel does not trap the
    // player.
    EXPECT_EQ(requests(), Texts{"m_cross_familylol_change_skin_tos type: 1"});
}

TEST_F(CrossConflict, TheResultShowsThePrestigeAndTheFallbackItems) {
    // The message leaves out is_win and the items: a missing is_win reads as lost, and a missing
    // list brings the fallback items.
    deliver<m_cross_familylol_round_result_toc>("exp: 260");
    ASSERT_TRUE(isOpen("CrossConflictResultView"));
    EXPECT_TRUE(shows("很遗憾，您所在帮派在本轮跨服帮派争霸赛被击败！"));
    EXPECT_THAT(texts(), IsSupersetOf({"获得帮派威望值：", "260"}));
    // Each of the three fallback items shows its count of 5, so the text stands there three times.
    EXPECT_EQ(std::ranges::count(texts(), "5"), 3);
    tap("确定");
    EXPECT_FALSE(isOpen("CrossConflictResultView"));
}

TEST_F(CrossConflict, TheResultsSentenceStandsClearOfItsBannerAndLines) {
    // Both outcomes are laid out, as the sentence differs between them.
    for (const char* result : {"is_win: true exp: 500", "exp: 260"}) {
        SCOPED_TRACE(result);
        deliver<m_cross_familylol_round_result_toc>(result);
        const Node* banner = find("banner");
        const Node* message = find("message");
        const Node* lines = find("lines");
        ASSERT_TRUE(banner && message && lines);
        EXPECT_FALSE(message->getWorldBox().intersects(banner->getWorldBox()));
        EXPECT_FALSE(message->getWorldBox().intersects(lines->getWorldBox()));
        // Closes the panel, so that the next result opens a fresh one.
        tap("确定");
    }
}

TEST_F(CrossConflict, OnlyTheCampsBuildingsAreItsMonsters) {
    // The two ids are neighbours, so a bound that is off by one fails here.
    EXPECT_FALSE(CrossConflictModel::isConfilctMonster(30000904));
    EXPECT_TRUE(CrossConflictModel::isConfilctMonster(30000905));
}

/// The local server's week starts on a Wednesday, two days before the battles.
class CrossConflictInWorld : public WorldTest {
protected:
    // settle() lets the page open and the server answer before the button is tapped.
    void enterBattle() {
        openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = CHAMPIONSHIP_TAB});
        settle();
        tap("进入战场");
    }
    /// Enters from the page, and the battle's side panel stands on its map.
    void enterBattleOn(int64_t mapId, std::string_view sidePanel) {
        enterBattle();
        ASSERT_TRUE(advanceUntilOn(mapId));
        settle();
        EXPECT_TRUE(isOpen(sidePanel));
    }
};

/// The role leads a guild, so many days after the world's Wednesday.
template <int DAYS_ON>
class CrossConflictInAGuild : public CrossConflictInWorld {
protected:
    void SetUp() override {
        // Set before the world is started, so that the server begins on the wanted day: 2 days on
        // adds 172800 seconds and gives Friday, 3 days on gives Saturday.
        Clock::setManual(TEST_START_TIME + DAYS_ON * 24 * 3600);
        WorldTest::SetUp();
        // The guild needs its founder, so it comes after the world's own set-up has brought the
        // player in.
        domain<devserver::Peers>().foundGuild(player());
        settle();
    }
};

using CrossConflictOnFriday = CrossConflictInAGuild<2>;

TEST_F(CrossConflictInWorld, OnlyAGuildSignsUpAndNobodyEntersBeforeTheBattleDays) {
    openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = CHAMPIONSHIP_TAB});
    settle();
    tap("报名参赛");
    // No toast has come yet, so waiting for any toast is enough here.
    ASSERT_TRUE(advanceUntil([] { return !toasts().empty(); }, 5));
    EXPECT_EQ(lastToast(), "您还没有加入帮派");

    domain<devserver::Peers>().foundGuild(player());
    settle();
    tap("报名参赛");
    // The refusal's toast is already there, so this waits for the wording of the new one.
    ASSERT_TRUE(advanceUntil([] { return lastToast() == "报名成功"; }, 5));
    EXPECT_EQ(mailed(player()), Texts{"跨服帮派争霸赛报名成功"});
    EXPECT_EQ(devserver::Letters::inbox(player()).letters(0).text(),
              "亲爱的玩家，您的帮派已经成功报名跨服帮派争霸赛，请于周五20:00准时上线参赛，为帮派荣耀而战！");

    // Remembered to show that the refusal leaves the role where it stands. It is still Wednesday,
    // and having signed up does not open the battlefield.
    const int64_t here = gameGlobal().map.mapId;
    tap("进入战场");
    ASSERT_TRUE(advanceUntil([] { return lastToast() == "活动尚未开启"; }, 5));
    EXPECT_EQ(gameGlobal().map.mapId, here);
}

TEST_F(CrossConflictInWorld, OnlyARoleInAGuildIsRankedAndHasRewardsToClaim) {
    const auto& model = CrossConflictModel::getInstance();
    // Used before and after the guild is founded, so both looks at grade 1 take the same path
    // through the page.
    const auto showGradeOne = [] {
        openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = CHAMPIONSHIP_TAB});
        settle();
        tap("排名奖励");
        tap("王尊帮派");
        settle();
    };
    advance(4);  // the state that the client asks for after entering has come
    showGradeOne();
    EXPECT_FALSE(model.hasReward_Qu());
    EXPECT_FALSE(model.hasReward_Fu());
    EXPECT_TRUE(shows("我的帮派排名：未入榜"));
    EXPECT_TRUE(shows("[S5]赤焰殿1")) << "a role in no guild has no place of the ranking";
    // The page is opened anew for the second look, because the ranking on show was drawn without
    // the guild.
    closePanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW);

    domain<devserver::Peers>().foundGuild(player());
    // Both flags have to rise on their own within five seconds; nothing here asks for them.
    EXPECT_TRUE(advanceUntil([&] { return model.hasReward_Qu() && model.hasReward_Fu(); }, 5))
        << "the rewards of a guild joined in the game wait without a new login";
    showGradeOne();
    // The new guild stands fifth in the ranking, and 赤焰殿1, which was listed before, is gone from
    // it.
    EXPECT_TRUE(shows("我的帮派排名：5"));
    EXPECT_TRUE(shows("[S5]" + domain<devserver::Guilds>().guildOf(player())->family_name()));
    EXPECT_FALSE(shows("[S5]赤焰殿1"));
}

/// On a battle day the way in asks for a guild, as the sign-up does.
class CrossConflictOnFridayAlone : public CrossConflictInWorld {
protected:
    void SetUp() override {
        // Friday, as for the guild's cases, but no guild is founded, so the day cannot be the
        // reason for the refusal.
        Clock::setManual(TEST_START_TIME + 2 * 24 * 3600);
        WorldTest::SetUp();
    }
};

TEST_F(CrossConflictOnFridayAlone, ARoleInNoGuildIsRefusedTheBattlefield) {
    const int64_t here = gameGlobal().map.mapId;
    enterBattle();
    ASSERT_TRUE(advanceUntil([] { return lastToast() == "您还没有加入帮派"; }, 5));
    EXPECT_EQ(gameGlobal().map.mapId, here);
    // The server's idea of where the role is gets compared too, as the client's map alone would
    // not reveal a move made on the server.
    EXPECT_EQ(domain<devserver::Maps>().copyOf(player())->mapId, here);
}

// The local server's bracket put into each later round a guild of a server that had not fought for its box: "寒铁堂
// S2区" over the meeting of 寒铁堂 of S3 and 长风阁 of S4.
TEST_F(CrossConflictOnFriday, EachRoundsBoxHoldsOneOfTheTwoGuildsThatMetInTheRoundBefore) {
    m_cross_familylol_fight_toc bracket;
    // Listens before the page opens, since opening it asks for the bracket and the reply is kept
    // for the comparison.
    listen<EventType::UPDATE_CROSSCONFILCT_VIEW>(this,
                                                 [&](const m_cross_familylol_fight_toc& reply) { bracket = reply; });
    openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = CHAMPIONSHIP_TAB});
    // Waits for a bracket that has reached the third column, so there are two steps from round to
    // round to compare.
    ASSERT_TRUE(advanceUntil([&] { return bracket.round_3_size() > 0; }, 5));
    using Column = google::protobuf::RepeatedPtrField<std::string>;
    const Column* columns[] = {&bracket.round_1(), &bracket.round_2(), &bracket.round_3()};
    EXPECT_EQ(bracket.round_1_size(), 32) << "sixteen boxes, each its server and its guild";
    // Starts at the second column, as each is compared with the one before it; the messages count
    // rounds from 1.
    for (int column = 1; column < std::ssize(columns); ++column) {
        const Column& before = *columns[column - 1];
        const Column& after = *columns[column];
        // Asserted before any entry is read: with 16 entries after 32, the last box is 7 and reads
        // up to index 31 of the column before.
        ASSERT_EQ(after.size() * 2, before.size()) << column + 1;
        // A box takes two entries, server and guild, and is fed by two boxes of the column before.
        // Box 1 stands at 2 and 3, and its two candidates stand at 4, 5 and at 6, 7.
        for (int box = 0; box * 2 < after.size(); ++box) {
            const std::pair<std::string, std::string> winner{after[box * 2], after[box * 2 + 1]};
            const std::pair<std::string, std::string> first{before[box * 4], before[box * 4 + 1]};
            const std::pair<std::string, std::string> second{before[box * 4 + 2], before[box * 4 + 3]};
            EXPECT_TRUE(winner == first || winner == second)
                << "round " << column + 1 << ", box " << box + 1 << ": " << winner.second << " " << winner.first;
        }
    }
}

TEST_F(CrossConflictOnFriday, TheChosenTroopsBodyIsWornInTheBattleAndPutOffOnLeaving) {
    // A copy taken before the battle, as the player's own skin is about to change.
    const RoleSkin own = ElementsManager::getMyPlayer().mdata.skin;
    // Were the clothes 0 from the start, the later check that the transformation takes them off
    // would prove nothing.
    ASSERT_NE(own.clothes, 0);
    enterBattle();
    ASSERT_TRUE(advanceUntilOn(CROSS_CONFLICT_MAP_ID));
    settle();
    ASSERT_TRUE(isOpen("CrossConflictChooseView"));
    tap("card2");
    tap("变身对战");
    // Buff 70003 gives the body of the second card, and 70001 below that of the first.
    const int64_t soldier = gameconfig::buffVO().at(70003).body_skin();
    // The body changes when the server has answered, not on the tap, hence the wait.
    ASSERT_TRUE(advanceUntil([&] { return ElementsManager::getMyPlayer().mdata.skin.skinid == soldier; }, 5));
    const MyPlayer& me = ElementsManager::getMyPlayer();
    EXPECT_EQ(me.mdata.skin.clothes, 0);
    // The skin id alone does not show how the role is drawn; the body must also resolve to a
    // monster's.
    EXPECT_EQ(AnimationManager::appearanceOf(me.mdata.sex, me.mdata.skin).body.typeName,
              AnimationManager::TYPE_MONSTER);

    // A second choice, at the NPC, changes the body and still gives the own look back.
    openPanel(EventType::OPEN_CLOSE_CROSSCONFLICTCHOOSE_VIEW, {.data = 1});
    settle();
    tap("card1");
    tap("变身对战");
    const int64_t car = gameconfig::buffVO().at(70001).body_skin();
    ASSERT_TRUE(advanceUntil([&] { return ElementsManager::getMyPlayer().mdata.skin.skinid == car; }, 5));

    send::m_cross_server_quit_tos(CROSS_CONFLICT_MAP_ID);
    ASSERT_TRUE(advanceUntilOff(CROSS_CONFLICT_MAP_ID));
    settle();
    // After two transformations the look given back must be the one from before the first, not the
    // soldier's body that the second replaced.
    EXPECT_EQ(ElementsManager::getMyPlayer().mdata.skin.skinid, own.skinid);
    EXPECT_EQ(ElementsManager::getMyPlayer().mdata.skin.clothes, own.clothes);
}

TEST_F(CrossConflictOnFriday, TheLocalServerPlaysABattleToItsResultWhoseRewardComesByMailOnceADay) {
    // The whole round as a player goes through it. It runs twice, so it must end with the result
    // panel closed and hold no check on the mail.
    const auto playToTheResult = [this] {
        enterBattleOn(CROSS_CONFLICT_MAP_ID, "CrossConflictInfoView");
        EXPECT_TRUE(isOpen("CrossConflictChooseView"));
        tap("变身对战");
        // The battle is left to run, and the local server has to bring it to its end within 120
        // seconds.
        ASSERT_TRUE(advanceUntil([] { return isOpen("CrossConflictResultView"); }, 120));
        EXPECT_TRUE(shows("恭喜您所在的帮派在本轮跨服帮派争霸赛中获得胜利！"));
        EXPECT_TRUE(shows("500")) << "the winner's prestige";
        tap("确定");
        EXPECT_FALSE(isOpen("CrossConflictResultView"));
    };
    playToTheResult();
    // The letter's title followed by its items and their counts. The whole inbox is compared, so
    // an extra letter fails as well.
    const std::vector<std::string> paid{"跨服帮派争霸赛奖励 23501301×250 23501401×250"};
    EXPECT_EQ(mailed(player()), paid);
    EXPECT_EQ(devserver::Letters::inbox(player()).letters(0).text(),
              "本轮跨服帮派争霸赛已结束，感谢您为您的帮派付出的努力！");

    // The role has to be off the battle's map before it can enter again from the page.
    send::m_cross_server_quit_tos(CROSS_CONFLICT_MAP_ID);
    ASSERT_TRUE(advanceUntilOff(CROSS_CONFLICT_MAP_ID));
    playToTheResult();
    EXPECT_EQ(mailed(player()), paid) << "a guild plays one round a day: a second battle that day pays nothing more";
}

/// The final runs from Saturday at nine until the week ends.
class CrossConflictOnSaturdayNight : public CrossConflictInAGuild<3> {
protected:
    void SetUp() override {
        CrossConflictInAGuild::SetUp();
        // The command answers with an empty text when it succeeds. Five past nine is just after
        // the final has begun.
        ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "time 21:05"), "");
        settle();
    }
};

TEST_F(CrossConflictOnSaturdayNight, ARoleEntersTheFinalInTheOwnCamp) {
    enterBattleOn(CROSS_CONFLICT_FINAL_MAP_ID, "CrossConflictInfoView2");
    EXPECT_EQ(ElementsManager::getMyPlayer().mdata.battle_team, 1) << "the camp whose flags the map reads as ours";
}

TEST_F(CrossConflictOnSaturdayNight, TheFinalEndsWithItsTimeAndTheLeaguesRewardComesByMailOnceAWeek) {
    const auto playTheFinal = [this] {
        enterBattleOn(CROSS_CONFLICT_FINAL_MAP_ID, "CrossConflictInfoView2");
        // Three reports lead the own camp by 90 to 60; then the rest of the twenty minutes.
        const size_t before = mailed(player()).size();
        advance(35);
        EXPECT_EQ(mailed(player()).size(), before) << "nothing while the final is fought";
        // The whole twenty minutes, 1200 seconds, come on top of the 35 already played, so the end
        // is surely passed.
        skip(20 * 60);
        settle();
        EXPECT_EQ(textOf("time"), "00:00");
    };
    playTheFinal();
    // The final pays under its own title, with two items more than a round's letter.
    const std::vector<std::string> paid{"跨服帮派争霸赛联赛奖励 23501301×250 23501401×250 20000612×30 28800003×80"};
    EXPECT_EQ(mailed(player()), paid) << "the own camp's higher score wins the winner's reward";
    EXPECT_EQ(devserver::Letters::inbox(player()).letters(0).text(),
              "恭喜您的帮派在本次跨服争霸赛联赛中获得胜利，附件是奖励物品，请注意查收！");
    // Gives the server another turn after the end, when a reward paid on each turn would come a
    // second time.
    settle();
    EXPECT_EQ(mailed(player()), paid) << "an ended final pays no more";

    send::m_cross_server_quit_tos(CROSS_CONFLICT_FINAL_MAP_ID);
    ASSERT_TRUE(advanceUntilOff(CROSS_CONFLICT_FINAL_MAP_ID));
    playTheFinal();
    EXPECT_EQ(mailed(player()), paid) << "a second final that week pays nothing more";
}

/// The local server on its Wednesday, with the veteran and a role of no guild in the game, and the clock moved on by
/// the developer's commands.
class CrossConflictLetters : public VeteranOnServer {
protected:
    // Members are built before the constructor's body runs, so both the role and its connection
    // exist by now.
    CrossConflictLetters() { loner.play(alone); }

    /// Moves the clock to that day and time of the week (1 Monday) on or after today, and lets a second pass.
    void goTo(int weekday, const char* time) {
        const int today = server.calendar().weekday();
        // The remainder counts days forward, 0 to 6: from Wednesday (3) to Monday (1) it is (1 - 3
        // + 7) % 7 = 5. The same weekday gives 0, so the day stays and just the time of day
        // changes, backwards too if asked.
        const int day = server.calendar().serverDay() + (weekday - today + 7) % 7;
        ASSERT_EQ(server.domain<devserver::GameMaster>().run(veteran, fmt::format("day {}", day)), "");
        ASSERT_EQ(server.domain<devserver::GameMaster>().run(veteran, fmt::format("time {}", time)), "");
        Clock::advance(1);
        server.poll();
    }
    // Gives 0 for a sign-up that succeeded, the error code for a refusal and -1 when no reply
    // came. Any number of replies other than one is also reported as a failure.
    int signUp(devserver::LocalPeer& who) {
        who.send(m_cross_familylol_apply_tos{});
        const auto replies = who.take<m_cross_familylol_apply_toc>();
        if (replies.size() != 1) ADD_FAILURE() << replies.size() << " replies";
        return replies.empty() ? -1 : replies.back().succ() ? 0 : replies.back().error_code();
    }
    static std::vector<std::string> titles(devserver::Player& role) { return mailed(role); }

    devserver::Player& alone = server.domain<devserver::Accounts>().create("alone", {"独行客"});
    devserver::LocalPeer loner{server};
};

constexpr const char* SIGNED_UP = "跨服帮派争霸赛报名成功";
constexpr const char* SIGN_UP_OPEN = "跨服帮派争霸赛火热报名中";

TEST_F(CrossConflictLetters, AGuildSignsUpOnceAWeekWithinTheTablesWindowAndEachMemberIsSentItsLetter) {
    // Asked before the guild is founded, so the refusal is about the missing guild.
    EXPECT_EQ(signUp(peer), devserver::ERR_FAMILY_NOT_JOINED);
    const std::vector<devserver::Player*> guild = server.domain<devserver::Peers>().foundGuild(veteran);
    // The cases below need a second member who signs up for the same guild.
    ASSERT_GT(guild.size(), 1u);
    devserver::LocalPeer member{server};
    member.play(*guild.back());

    // The rows run in order on one clock, so each goes on from the day before it and letters is a
    // running total. Together they pin the window's edges: open from Monday 21:00, still open on
    // Thursday at 21:59, closed at 22:00.
    const struct {
        int weekday;
        const char* time;
        devserver::LocalPeer* who;
        int answer;
        size_t letters;  // each member's of the sign-up
    } cases[] = {
        {3, "12:00", &peer, 0, 1},
        {3, "12:05", &member, 0, 1},  // the guild stands signed up, whoever asks: no second letter
        {4, "21:59", &peer, 0, 1},
        {4, "22:00", &peer, devserver::ERR_ACTIVITY_NOT_OPEN, 1},  // the window has closed
        {5, "20:00", &peer, devserver::ERR_ACTIVITY_NOT_OPEN, 1},
        {1, "20:59", &member, devserver::ERR_ACTIVITY_NOT_OPEN, 1},  // the next week, before it opens
        {1, "21:00", &member, 0, 2},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("weekday {} {}", each.weekday, each.time));
        goTo(each.weekday, each.time);
        EXPECT_EQ(signUp(*each.who), each.answer);
        for (devserver::Player* role : guild)
            EXPECT_EQ(std::ranges::count(titles(*role), SIGNED_UP), each.letters) << role->name;
    }
    // The role without a guild was in the game throughout and must have received none.
    EXPECT_THAT(titles(alone), Not(Contains(SIGNED_UP)));
}

TEST_F(CrossConflictLetters, AGuildDismissedAndFoundedAgainSignsUpAnew) {
    server.domain<devserver::Peers>().foundGuild(veteran);
    EXPECT_EQ(signUp(peer), 0);
    // The sign-up must go with the guild it was made for: the same leader on the same day has to
    // sign up again, and a second letter proves that it was a new one.
    peer.send(m_family_dismiss_tos{});
    ASSERT_TRUE(peer.take<m_family_dismiss_toc>().back().succ());
    server.domain<devserver::Peers>().foundGuild(veteran);
    EXPECT_EQ(signUp(peer), 0);
    EXPECT_EQ(std::ranges::count(titles(veteran), SIGNED_UP), 2);
}

TEST_F(CrossConflictLetters, AsTheSignUpOpensEveryRoleInAGuildIsToldOnceAWeek) {
    const std::vector<devserver::Player*> guild = server.domain<devserver::Peers>().foundGuild(veteran);
    // Counts the opening's letters for three roles at once, in the same order as the expected
    // numbers in the table.
    const auto told = [&] {
        std::vector<long> counts;
        for (devserver::Player* role : {&veteran, guild.back(), &alone})
            counts.push_back(std::ranges::count(titles(*role), SIGN_UP_OPEN));
        return counts;
    };
    // The counts are running totals. Going back to 20:00 and over 21:00 again must not tell anyone
    // twice, while the Monday after Friday belongs to a new week and brings the second letter.
    const struct {
        int weekday;
        const char* time;
        std::vector<long> told;  // the veteran's, an offline member's, the loner's
    } cases[] = {
        {3, "23:00", {0, 0, 0}},  // the server began within the window: not told of an opening it did not see
        {1, "20:59", {0, 0, 0}}, {1, "21:00", {1, 1, 0}}, {1, "21:30", {1, 1, 0}},
        {1, "20:00", {1, 1, 0}},                                                    // back and on again within the week
        {1, "21:01", {1, 1, 0}}, {5, "21:00", {1, 1, 0}}, {1, "21:00", {2, 2, 0}},  // the next week's opening
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("weekday {} {}", each.weekday, each.time));
        goTo(each.weekday, each.time);
        EXPECT_EQ(told(), each.told);
    }
    EXPECT_EQ(devserver::Letters::inbox(veteran).letters(0).text(),
              "亲爱的玩家，您好！本周跨服帮派争霸赛正在火热报名中，请各帮派帮主或副帮主及时前往全民跨服-"
              "跨服争霸赛活动界面申请"
              "报名，并于周五20:00积极参与比赛！祝您游戏愉快！");
}

}  // namespace

}  // namespace crossConflictTest
