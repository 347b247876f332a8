/*
 * Checks the boss hall from the server's messages through to the model's lists, counts and
 * signals, and from client events back to the requests they send. The BossFB tests deliver replies
 * as text, often over small substituted tables, so that each expected number can be worked out
 * from the rows in the test. The FieldBossesInWorld tests run against the development server's
 * maps and calendar instead, where a boss is killed and the clock moved to its return. In both,
 * time passes only through the test's own calls, so delays are checked from either side.
 */
#include <fmt/format.h>

#include "devserver/domains/Maps.h"
#include "engine/Node.h"
#include "features/bosses/BossEvents.h"
#include "features/bosses/bossFB/BossFBController.h"
#include "features/bosses/bossFB/BossFBModel.h"
#include "features/bosses/bossScore/BossScoreModel.h"
#include "features/instances/InstanceEvents.h"
#include "features/inventory/exchange/ExchangeEvents.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "game/role/RoleModel.h"
#include "proto/boss_score.pb.h"
#include "proto/dabao_fb.pb.h"
#include "proto/team_boss.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/ClientTest.h"
#include "support/MonstersAsTheyStand.h"
#include "support/RoleStates.h"
#include "support/StandingMonsters.h"
#include "support/WorldTest.h"
#include "tables/bossInfo.h"
#include "tables/bossScore.h"
#include "tables/mapServerVO.h"
#include "tables/monsterVO.h"
#include "tables/teamBoss.h"
#include "ui/windows/PanelOpener.h"

namespace bossFBTest {

using namespace moxproto;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

namespace {

class BossFB : public ClientTest {
protected:
    static BossFBModel& model() { return BossFBModel::getInstance(); }

    // Keeps the order of the list, so that ElementsAre on the result checks the sorting as well as
    // the contents.
    static std::vector<int64_t> ids(const std::vector<FieldBossRecord>& bosses) {
        std::vector<int64_t> found;
        for (const auto& boss : bosses) found.push_back(boss.typeid_);
        return found;
    }

    /// Six bosses on two maps, of which the hall lists four.
    static void useFieldBosses() {
        // The id column gives the hall's order, so bosses 200, 300 and 100 come out in that order
        // although their bossIds do not rise. The last rows probe the excluded ranges: 21003001
        // and 10000309 are the ends of a range and drop out, while 21008002 and 10000300 lie one
        // step outside and stay.
        config::substitute(gameconfig::bossInfo,
                           "id,bossId\n3,100\n1,200\n2,300\n4,21003001\n5,10000309\n6,21008002\n"
                           "7,500\n8,10000300\n");
        // Boss 400 has a monster row but no bossInfo row, and 500 names map 9999, which the map
        // table lacks. Each fails a different condition of the filter. Bosses 200, 300 and
        // 10000300 share level 80 to exercise the tie rule.
        config::substitute(gameconfig::monsterVO,
                           "typeid,level,findMapName\n100,50,1001\n200,80,1001\n300,80,1002\n"
                           "21003001,90,1001\n10000309,90,1001\n21008002,10,1001\n400,99,1001\n"
                           "500,99,9999\n10000300,80,1001\n");
        // Map 1001 admits grades 0 to 2. Map 1002 admits higher grades but asks for super-VIP
        // level 1, which keeps boss 300 out of the fightable list throughout.
        config::substitute(gameconfig::mapServerVO,
                           "map_id,enter_reincarnation,enter_reincarnation_max,enter_level,enter_super_vip_level\n"
                           "1001,0,2,1,0\n1002,0,5,1,1\n");
    }

    void deliverFieldBosses(const std::string& records) { deliver<m_dabao_fb_info_toc>(records); }
};

TEST_F(BossFB, AsksForTheHallsStateOnEnteringAndTheBossStatesHalfASecondLater) {
    enterGame();
    // Reading the requests also empties the record, so the second reading below holds only what
    // was sent after this one.
    const Texts first = requests();
    EXPECT_THAT(first, Contains("m_boss_score_info_tos"));
    EXPECT_THAT(first, Not(Contains("m_dabao_fb_info_tos")));
    // Just past the half second, so the delayed requests must have gone out.
    advance(0.6);
    const Texts later = requests();
    EXPECT_THAT(later, Contains("m_dabao_fb_info_tos"));
    EXPECT_THAT(later, Contains("m_team_boss_info_tos"));
}

TEST_F(BossFB, FieldBossesAreListedInHallOrderAndTheFightableOnesStrongestFirst) {
    useFieldBosses();
    setRole(100);
    int told = 0;
    model().allBossList.changed.connect(*this, [&] {
        ++told;
        // Whoever hears the news finds the living list counted already.
        EXPECT_EQ(model().getCurBossList().size(), 3u);
    });
    deliverFieldBosses(
        "boss_info { typeid: 100 state: 1 } boss_info { typeid: 200 state: 2 }"
        "boss_info { typeid: 300 state: 2 } boss_info { typeid: 21003001 state: 2 }"
        "boss_info { typeid: 10000309 state: 2 } boss_info { typeid: 21008002 state: 2 }"
        "boss_info { typeid: 400 state: 2 } boss_info { typeid: 500 state: 2 }"
        "boss_info { typeid: 10000300 state: 2 }");
    // One report makes one change, even though the fightable list is counted along with it.
    EXPECT_EQ(told, 1);
    // Without a bossInfo row (400) or a boss map (500), or within the excluded ranges, a boss is not listed.
    EXPECT_THAT(ids(model().getAllBossList()), ElementsAre(200, 300, 100, 21008002, 10000300));
    // The one not refreshed (100) and the one whose map wants a super-VIP level (300) are not fightable; of equal
    // levels the hall's order decides.
    EXPECT_THAT(ids(model().getCurBossList()), ElementsAre(200, 10000300, 21008002));

    // No new report arrives here. The changed grade alone makes the next read count again, and
    // grade 2 is still within map 1001's limits, so the three bosses remain.
    setGrade(2);
    EXPECT_EQ(model().getBossInfoTimes(), 3);
    setGrade(3);
    EXPECT_TRUE(model().getCurBossList().empty()) << "above the highest tier of map 1001";
}

TEST_F(BossFB, TheFieldBossReportFeedsTheFestivalsTheDiamondBossesAndTheThemeBoss) {
    int festival = 0, gold = 0, theme = 0;
    listen<EventType::FESTIVAL_BOSS_INFO>(this, [&](const m_dabao_fb_info_toc&) { ++festival; });
    listen<EventType::UPDATE_GOLDBOSS_STATE>(this, [&] { ++gold; });
    listen<EventType::THEME_BOSS_INFO>(this, [&](const p_dabao_boss& boss) { theme = boss.state(); });
    deliverFieldBosses("boss_info { typeid: 88000101 state: 2 } boss_info { typeid: 70000203 state: 1 }");
    // The festival and diamond events follow the report itself, whatever bosses it holds. The
    // theme event needs a matching boss, and neither of these is one, so theme keeps its 0.
    EXPECT_EQ(std::tie(festival, gold, theme), std::tuple(1, 1, 0));
    EXPECT_THAT(ids(model().getGoldBoss()), ElementsAre(88000101));

    deliverFieldBosses("boss_info { typeid: 87000101 state: 2 }");
    // The second report holds no diamond boss, yet the gold event is sent again and the list is
    // emptied, because a report replaces the list rather than adding to it.
    EXPECT_EQ(std::tie(festival, gold, theme), std::tuple(2, 2, 2));
    EXPECT_TRUE(model().getGoldBoss().empty());
}

TEST_F(BossFB, TheBossScoreDotShowsWhenTheNextLevelCanBeBought) {
    // Level 1 costs nothing and wants no grade, which separates the rule about having points from
    // the rule about affording the price. Level 2 wants grade 1, 100 points and 500 silver.
    config::substitute(gameconfig::bossScore, "level,needGrade,needScore,cost_silver\n0,0,0,0\n1,0,0,0\n2,1,100,500\n");
    auto& score = BossScoreModel::getInstance();
    auto& exchange = ExchangeShopModel::getInstance();
    // Exactly the silver that level 2 costs, so the last purchase check also shows that an equal
    // amount is enough.
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_silver(500); });
    EXPECT_EQ(BossFBModel::getBossScoreTimes(), 0) << "before the first report";

    deliver<m_boss_score_info_toc>("level: 0");
    EXPECT_EQ(BossFBModel::getBossScoreTimes(), 0) << "boss points unknown, though level 1 costs none";
    // A known score of 0 would cover level 1's price of 0, but the dot still stays off until the
    // role holds some points.
    exchange.setScore({ScoreType::BOSSSCORE, 0});
    EXPECT_EQ(BossFBModel::getBossScoreTimes(), 0) << "no boss points";
    exchange.setScore({ScoreType::BOSSSCORE, 100});
    EXPECT_EQ(BossFBModel::getBossScoreTimes(), 1);
    EXPECT_TRUE(ActivityIcons::ruleOf("speboss").redDot());
    // Only tab 2 carries the score count; the other tab answers 0 while the dot is on.
    EXPECT_EQ(BossFBModel::getTipNum(2), 1);
    EXPECT_EQ(BossFBModel::getTipNum(1), 0);

    deliver<m_boss_score_level_up_toc>("level: 1");
    EXPECT_EQ(score.getCurrLevel(), 1);
    EXPECT_EQ(BossFBModel::getBossScoreTimes(), 0) << "level 2 wants tier 1";
    // With 100 points and 500 silver already held, the grade was the last condition missing for
    // level 2.
    setGrade(1);
    EXPECT_EQ(BossFBModel::getBossScoreTimes(), 1);
    // The table ends at level 2, so there is no next row to buy and the dot goes out although
    // points and silver remain.
    deliver<m_boss_score_info_toc>("level: 2");
    EXPECT_EQ(BossFBModel::getBossScoreTimes(), 0) << "at the last level";
    EXPECT_EQ(BossScoreModel::getMaxLevel(), 2);
    EXPECT_FALSE(BossScoreModel::getNextLevelData(2));

    // The reply carries level 0 next to its error code, so storing it would show as a drop from 2
    // to 0.
    deliver<m_boss_score_info_toc>("err_code: 5 level: 0");
    EXPECT_EQ(score.getCurrLevel(), 2) << "a refusal stores nothing";
}

TEST_F(BossFB, TheScoreBonusAddsUpTheLevelsAtTheRolesClass) {
    config::substitute(
        gameconfig::bossScore,
        "level,attack,defence,mofang,power\n0,0,0,0,0\n1,50,17,17,670\n2,56,19,19,750\n3,60,20,20,800\n");
    // The class decides which of the first three slots receives the attack. Class 2 fills the
    // second, and the other two stay empty rather than 0.
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_category(2); });
    const auto values = BossScoreModel::getAttrValues(2);
    EXPECT_FALSE(values[0]);
    // The sum covers levels 1 and 2 but not 3: attack 50 + 56 = 106, both defences 17 + 19 = 36,
    // and power 670 + 750 = 1420.
    EXPECT_EQ(values[1], 106);
    EXPECT_FALSE(values[2]);
    EXPECT_EQ(std::tuple(values[3], values[4], values[5]), std::tuple(36, 36, 1420));
    EXPECT_EQ(BossScoreModel::getAttrValues(0)[5], 0);
}

TEST_F(BossFB, OnlyBossPointsAndRoleChangesRecountTheDots) {
    int recounts = 0;
    model().rewardNotice.connect(*this, [&] { ++recounts; });
    // A neighbouring score type stands for points of another kind, which do not bear on the hall's
    // dots.
    dispatchEvent<EventType::EXCHARGE_SCORE_CHANGE>({ScoreType::BOSSSCORE + 1, 5});
    EXPECT_EQ(recounts, 0);
    dispatchEvent<EventType::EXCHARGE_SCORE_CHANGE>({ScoreType::BOSSSCORE, 5});
    dispatchEvent<EventType::ROLE_LEVEL_CHANGED>({});
    // One recount for the boss points and one for the level change.
    EXPECT_EQ(recounts, 2);
}

TEST_F(BossFB, TeamBossCountsRequestsAndNews) {
    // Boss 1 is the only one that counts for this role. Boss 4 would be open to it and offers 9
    // challenges, so including it would show plainly in the total.
    config::substitute(gameconfig::teamBoss,
                       "fbID,openDay,level,grade,dailyTimes\n1,1,80,0,2\n2,1,100,3,2\n4,1,1,0,9\n");
    setRole(100);
    EXPECT_EQ(model().getTeamBossTimes(), 0) << "before the day's counts";
    int timesTold = 0;
    listen<EventType::TEAM_BOSS_FB_TIMES>(this, [&](const m_team_boss_info_toc&) { ++timesTold; });
    // A reply of type 5 brings the day's counts. Boss 1 allows 2 and has used 3, which gives 2 - 3
    // = -1.
    deliver<m_team_boss_info_toc>("type: 5 fb_times { key: 1 val: 3 }");
    // Boss 2 wants tier 3, and boss 4 lies past the gap at 3; the count goes below 0.
    EXPECT_EQ(model().getTeamBossTimes(), -1);
    EXPECT_EQ(timesTold, 1);

    std::vector<int> news;
    model().teamRoomNews.connect(*this, [&](const m_team_boss_info_toc& reply) { news.push_back(reply.type()); });
    int roomOpened = 0;
    listenPanel(this, EventType::OPEN_TEAM_BOSS_SUB_VIEW,
                [&](const OpenCloseRequest& request) { roomOpened = request.index.value_or(0); });
    // Type 7 is sent to show that a kind the room panel does not know is not passed on. Type 5 is
    // left out here because it was delivered above and goes to its own event.
    for (int type : {1, 2, 3, 4, 6, 7}) deliver<m_team_boss_info_toc>(fmt::format("type: {}", type));
    EXPECT_THAT(news, ElementsAre(1, 2, 3, 4, 6));
    EXPECT_EQ(roomOpened, 2);

    requests();  // the bounty asks for its list on the first level change of a run
    dispatchEvent<EventType::REQUEST_TEAM_BOSS_CREATE>({.fb_id = 2, .auto_start = true, .password = "12", .power = 9});
    dispatchEvent<EventType::REQUEST_TEAM_BOSS_OP>({.fb_id = 2, .op_type = TeamBossOperation::START, .role_id = 7});
    // The whole list is compared, so each event must send exactly one request, in order and with
    // its fields carried over. START goes out as 4.
    EXPECT_EQ(requests(), (Texts{"m_team_boss_create_tos fb_id: 2 auto_start: true password: \"12\" power: 9",
                                 "m_team_boss_op_tos fb_id: 2 op_type: 4 role_id: 7"}));

    // The id of some other member: only a kick that names the player's own role shows the message,
    // as the last lines check.
    deliver<m_team_boss_kick_toc>("role_id: 12345");
    std::vector<int64_t> finished;
    model().rollFinished.connect(*this, [&](int64_t id) { finished.push_back(id); });
    // A reply of type 1 leaves the roll open, so id 3 must not appear among the finished ones.
    // Giving up (id 4) and the server's finish message (id 5) both end a roll.
    deliver<m_team_boss_roll_toc>("type: 1 id: 3");
    deliver<m_team_boss_roll_toc>("type: 2 id: 4");
    deliver<m_team_boss_roll_finish_toc>("id: 5");
    EXPECT_THAT(finished, ElementsAre(4, 5));
    EXPECT_THAT(toasts(), Contains("你放弃了摇骰子机会"));
    EXPECT_THAT(toasts(), Not(Contains("你被请出了队伍！"))) << "another member was put out";
    deliver<m_team_boss_kick_toc>(fmt::format("role_id: {}", myRole().role_id()));
    EXPECT_THAT(toasts(), Contains("你被请出了队伍！"));
}

TEST_F(BossFB, TheInviteLockLastsFifteenSeconds) {
    int ended = 0;
    model().inviteState.connect(*this, [&] { ++ended; });
    model().lockTeamBossInviteState();
    advance(10);
    // A second call ten seconds in must not extend the lock. At 15.5 seconds the first timer has
    // run out and the lock is open, though the second call would have held it until 25.
    model().lockTeamBossInviteState();
    EXPECT_TRUE(model().getTeamBossInviteState());
    advance(5.5);
    EXPECT_FALSE(model().getTeamBossInviteState());
    // Runs on to 25.5 seconds, past the second timer, which must not signal a second end.
    advance(10);
    EXPECT_EQ(ended, 1);
}

TEST_F(BossFB, CommonInstancesAreEnteredAndLeftByEvent) {
    auto& controller = BossFBController::getInstance();
    dispatchEvent<EventType::REQUEST_COMMON_FB_ENTER>({620007});
    dispatchEvent<EventType::REQUEST_COMMON_FB_ENTER>({620008});
    dispatchEvent<EventType::REQUEST_COMMON_FB_QUIT>();
    EXPECT_EQ(requests(), (Texts{"m_common_fb_enter_tos fb_map_id: 620007", "m_common_fb_enter_tos fb_map_id: 620008",
                                 "m_common_fb_quit_tos"}));
    // The controller keeps the map asked for last, and the request to leave does not clear it.
    EXPECT_EQ(controller.curMapId, 620008);
}

TEST_F(BossFB, TheRebirthBossInfoCountsTheDotsOnlyWhenTheChallengesChange) {
    // Before the first report one challenge is assumed.
    EXPECT_EQ(model().getGradeBossTipNum(), 1);
    int recounts = 0;
    model().rewardNotice.connect(*this, [&] { ++recounts; });
    // The first report recounts even with 0 challenges left. The next changes only the map and is
    // silent, and the third goes from 0 to 1 and recounts, which makes 2.
    model().setGradeBossInfo({620007, 0});
    model().setGradeBossInfo({620008, 0});
    model().setGradeBossInfo({620008, 1});
    EXPECT_EQ(recounts, 2);
    EXPECT_EQ(model().getGradeBossTimes(), 1);
}

TEST_F(BossFB, ThePrerogativeBossesAreThoseOfTheGradeOrTheOneBelow) {
    // This test reads the game's own table: 51 has no row and takes that of 50, while for 60
    // neither 60 nor 59 has one.
    setGrade(51);
    EXPECT_EQ(BossFBModel::getPrerogativeBossConfig().value().grade(), 50);
    setGrade(60);
    EXPECT_FALSE(BossFBModel::getPrerogativeBossConfig());
    EXPECT_TRUE(BossFBModel::isMonthBoss(81001101));
    EXPECT_TRUE(BossFBModel::isMonthBoss(81001405));
    // One past the end of the first range, in the gap before the second.
    EXPECT_FALSE(BossFBModel::isMonthBoss(81001108));
}

}  // namespace

class FieldBossesInWorld : public WorldTest {
protected:
    /// What the boss hall holds of a boss, as the field-boss outline's opening asks the server: 0 when not listed.
    static int stateOf(int64_t typeId) {
        // Opening the panel sends the question, and settling lets the answer reach the model. It
        // is closed again so that the next call opens it afresh and asks anew instead of reading
        // an old report.
        openPanel(EventType::OPEN_CLOSE_DABAOOUTLINE_VIEW);
        settle();
        closePanel(EventType::OPEN_CLOSE_DABAOOUTLINE_VIEW);
        for (const auto& boss : BossFBModel::getInstance().getAllBossList()) {
            if (boss.typeid_ == typeId) return boss.state;
        }
        // Differs from both real states, 1 and 2, so a boss missing from the list cannot pass for
        // a dead one.
        return 0;
    }
};

TEST_F(FieldBossesInWorld, EveryBossThatItsMapPlacesIsReportedUpUntilItDiesAndAgainAfterItsRebirthTime) {
    constexpr int64_t DEATH_KING = 73000303, DEATH_KING_MAP = 730002, GARGOYLE = 77000303;
    constexpr int64_t DEATH_KING_RETURNS = 1800;
    advance(1.5);
    EXPECT_EQ(stateOf(DEATH_KING), FieldBossRecord::REFRESHED) << "it stands on its map";
    EXPECT_EQ(stateOf(GARGOYLE), FieldBossRecord::REFRESHED) << "every boss of the hall that its map places";

    // The kill is made in the map's copy that holds the player, so the role has to travel there
    // first.
    world().goTo(DEATH_KING_MAP);
    ASSERT_TRUE(advanceUntilOn(DEATH_KING_MAP));
    settle();
    devserver::MapCopy* copy = domain<devserver::Maps>().copyOf(player());
    ASSERT_TRUE(copy);
    killOnServer(*copy, DEATH_KING);
    // Seconds since midnight, the form that setTimeOfDay takes. The cast drops less than a second,
    // which the added second in the later check makes up for.
    const auto killedAt = static_cast<int>(server().calendar().now() - server().calendar().midnight());
    EXPECT_EQ(stateOf(DEATH_KING), FieldBossRecord::NOT_REFRESHED) << "killed";
    EXPECT_EQ(stateOf(GARGOYLE), FieldBossRecord::REFRESHED) << "another boss";

    // Five seconds early leaves room for the 1.5 seconds advanced next, so the boss is still due
    // to be away when it is asked about.
    server().calendar().setTimeOfDay(killedAt + DEATH_KING_RETURNS - 5);
    advance(1.5);
    EXPECT_EQ(stateOf(DEATH_KING), FieldBossRecord::NOT_REFRESHED) << "before its rebirth time";
    server().calendar().setTimeOfDay(killedAt + DEATH_KING_RETURNS + 1);
    advance(1.5);
    EXPECT_EQ(stateOf(DEATH_KING), FieldBossRecord::REFRESHED) << "back";
}

// The map's copy closes behind the last role to leave: its boss stands again as it stood, with its id, cell and hit
// points, when the map opens again; one killed there stays away, opening or not, until its rebirth time.
TEST_F(FieldBossesInWorld, ABossStandsAgainAsItStoodWhenItsMapOpensAgainAndAKilledOneOnlyOnItsReturn) {
    constexpr int64_t DEATH_KING = 73000303, DEATH_KING_MAP = 730002, DEATH_KING_RETURNS = 1800;
    world().goTo(DEATH_KING_MAP);
    ASSERT_TRUE(advanceUntilOn(DEATH_KING_MAP));
    settle();
    devserver::MapCopy* copy = domain<devserver::Maps>().copyOf(player());
    ASSERT_TRUE(copy);
    for (auto& [id, monster] : copy->monsters)
        if (monster.typeid_() == DEATH_KING) monster.set_hp(monster.max_hp() / 3);
    // Taken after the wound to a third of its hit points, so a newly made boss at full health
    // would not match this record.
    const MonstersByIds before = standingOn(*copy, {DEATH_KING});
    ASSERT_EQ(before.size(), 1U);

    // The earlier copy has closed by now, so the pointer is replaced by that of the copy opened on
    // return.
    copy = comeBackAfterItCloses(DEATH_KING_MAP);
    ASSERT_TRUE(copy);
    EXPECT_EQ(standingOn(*copy, {DEATH_KING}), before) << "the same boss on its cell, and no second one";
    EXPECT_EQ(shownStanding({DEATH_KING}), before) << "as the client shows it, wounds and all";

    killOnServer(*copy, DEATH_KING);
    const auto killedAt = static_cast<int>(server().calendar().now() - server().calendar().midnight());
    advance(2);
    // The map opens again while the boss is still due to be away, so opening alone must not bring
    // it back.
    ASSERT_TRUE(comeBackAfterItCloses(DEATH_KING_MAP));
    EXPECT_FALSE(standing(DEATH_KING)) << "not before its rebirth time";
    EXPECT_EQ(stateOf(DEATH_KING), FieldBossRecord::NOT_REFRESHED);
    ASSERT_TRUE(comeBackAfterItCloses(DEATH_KING_MAP,
                                      [&] { server().calendar().setTimeOfDay(killedAt + DEATH_KING_RETURNS + 1); }));
    // The map and the hall's report are checked separately, since the boss could stand on one and
    // still be missing from the other.
    EXPECT_TRUE(standing(DEATH_KING)) << "back on its map at its rebirth time";
    EXPECT_EQ(stateOf(DEATH_KING), FieldBossRecord::REFRESHED);
}

}  // namespace bossFBTest
