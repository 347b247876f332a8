/*
 * Checks the event at two levels. The first fixture delivers hand-written server replies and looks
 * at the model, the panels, the toasts and the requests sent, so each rule can be tried with exact
 * numbers. The second runs the role in a world with the local development server, where beasts
 * spawn by the clock, hunts lead into an instance and rewards are really paid. There, one helper
 * plays a whole hunt for the tests that only care about its outcome, and time moves only as far as
 * a test advances it or waits for a condition.
 */
#include "config/ActIconConstant.h"
#include "config/derived/Festivals.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "engine/Stage.h"
#include "features/festival/cheer/HolidayCheerModel.h"
#include "features/festival/cheer/PurchaseTabs.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/SceneHooks.h"
#include "proto/jieri2.pb.h"
#include "proto/jieri2.send.h"
#include "proto/main_ui.pb.h"
#include "runtime/state/GameGlobal.h"
#include "support/BagFixture.h"
#include "support/ClientTest.h"
#include "support/FullBag.h"
#include "support/RoleStates.h"
#include "support/WorldTest.h"

namespace holidayCheerTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::Not;

constexpr int64_t ICON = ActIconConstant::ICON_HOLIDAYCHEER;
constexpr int64_t ITEM_A = 22700101, ITEM_B = 22700102;

HolidayCheerModel& model() {
    return HolidayCheerModel::getInstance();
}

class HolidayCheer : public BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        // The panel opens only while the event's icon is on, so it is switched on before each test
        // of this fixture.
        deliver<m_icon_switch_toc>(fmt::format("icon_id: {} op_type: 1", ICON));
        requests();
    }
};

TEST_F(HolidayCheer, RedDotsFollowEachSubActivitysRule) {
    EXPECT_FALSE(model().isNotice());
    // These three records have nothing to claim: a `wait_gain` of 0, a bare score, and a hunt
    // count below its limit, which is no reason for a dot either.
    deliver<m_jieri2_info_toc>("list { id: 1 has_gained: 100 wait_gain: 0 max_gain: 500 }");
    deliver<m_jieri2_treasure_info_toc>("list { id: 3 cur_score: 900 }");
    deliver<m_jieri2_nianshou_info_toc>("list { id: 8 today_kill_times: 1 kill_times_limit: 5 }");
    EXPECT_FALSE(model().isNotice());

    // Fireworks: every cost held and times left, or without limit; stored in ascending sort.
    hold(1, ITEM_A, 5);
    // With five of ITEM_A held, no row gives a dot: the first is affordable but has 0 times left,
    // the second needs 9, and the third also needs an ITEM_B. The rows are sent as 3, 1, 2 so that
    // the sorting shows.
    deliver<m_jieri2_yanhua_info_toc>(
        "list { id: 7 data_list { key: 3 sort: 3 costs_str: '22700101,3|22700102,1' last_times: -1 } "
        "data_list { key: 1 sort: 1 costs_str: '22700101,3' last_times: 0 } "
        "data_list { key: 2 sort: 2 costs_str: '22700101,9' last_times: 4 } }");
    std::vector<int32_t> sorts;
    for (const auto& row : model().fireworks(7)->data_list()) sorts.push_back(row.sort());
    EXPECT_EQ(sorts, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_FALSE(model().isNotice(7));
    hold(2, ITEM_B, 1);
    // One ITEM_B completes the third row's costs, and its `last_times` of -1 means no limit, so
    // the dot comes on for the sub-activity and for the event.
    EXPECT_TRUE(model().isNotice(7));
    EXPECT_TRUE(model().isNotice());
    // The dot belongs to fireworks alone and does not spread to double gold.
    EXPECT_FALSE(model().isNotice(1));

    // Value replacement: the kinds of a deduction cell.
    const struct {
        // Kind 1 is paid from `bound` only, kind 2 from `gold` only, and kind 3 from both
        // together: 300 + 200 covers 500, 300 + 199 does not. Kind 4 names an item and a count,
        // and relies on the five ITEM_A still held from above. An unknown kind or an empty cell
        // cannot be paid, whatever the role has.
        int64_t gold, bound;
        const char* cell;
        bool payable;
    } cells[] = {
        {0, 500, "1,500", true},    {0, 499, "1,500", false},     {500, 0, "1,500", false},
        {0, 500, "2,500", false},   {500, 0, "2,500", true},      {300, 200, "3,500", true},
        {300, 199, "3,500", false}, {0, 0, "4,22700101,5", true}, {0, 0, "4,22700101,6", false},
        {9999, 9999, "5,1", false}, {9999, 9999, "", false},
    };
    for (const auto& c : cells) {
        setDiamonds(c.gold, c.bound);
        EXPECT_EQ(HolidayCheerModel::valueReplacementItem(c.cell), c.payable) << c.cell << " " << c.gold;
    }
}

TEST_F(HolidayCheer, ThePanelOpensFromItsIconWhileItIsOnWithTabsInTheirOrder) {
    // Without an icon id the request is dropped silently: no panel and no toast.
    openPanel(EventType::OPEN_CLOSE_HOLIDAYCHEER_PANEL);
    EXPECT_THAT(panels(), Not(Contains("HolidayCheerPanel")));
    EXPECT_THAT(toasts(), Not(Contains("活动未开启")));

    // With the icon named but off, the refusal is told to the player.
    deliver<m_icon_switch_toc>(fmt::format("icon_id: {} op_type: 0", ICON));
    openPanel(EventType::OPEN_CLOSE_HOLIDAYCHEER_PANEL, {.iconid = ICON});
    EXPECT_THAT(toasts(), Contains("活动未开启"));
    EXPECT_THAT(panels(), Not(Contains("HolidayCheerPanel")));

    deliver<m_icon_switch_toc>(fmt::format("icon_id: {} op_type: 1", ICON));
    // Tab 9 is beyond the three tabs that come below, so the panel must fall back to the first.
    openPanel(EventType::OPEN_CLOSE_HOLIDAYCHEER_PANEL, {.index = 9, .iconid = ICON});
    frame();
    EXPECT_THAT(requests(), Contains("m_jieri2_all_info_act_tos"));
    // Sent in the order 3, 1, 2 of `val1`, so the tabs come out right only if the panel sorts
    // them. The keys are the sub-activity ids.
    deliver<m_jieri2_all_info_act_toc>(
        "act_list { key: '8' val1: 3 val2: 'C' } act_list { key: '1' val1: 1 val2: 'A' } "
        "act_list { key: '3' val1: 2 val2: 'B' }");
    frame();
    const Texts shown = texts();
    // Gives a label's position among the texts shown, which stands for the order of the tabs.
    const auto at = [&](const char* label) { return std::ranges::find(shown, label) - shown.begin(); };
    EXPECT_LT(at("A"), at("B"));
    EXPECT_LT(at("B"), at("C"));
    EXPECT_TRUE(shows("当前可领取：0/0"));  // the first tab, double gold

    // The record arrives while its page is open, and the page must follow it without being opened
    // again.
    deliver<m_jieri2_info_toc>("list { id: 1 has_gained: 100 wait_gain: 50 max_gain: 500 }");
    EXPECT_TRUE(shows("当前可领取：50/500"));
    tap("receive");
    EXPECT_THAT(requests(), Contains("m_jieri2_receive_tos id: 1"));
    // A refused claim answers with an error code, which reaches the player as a message.
    deliver<m_jieri2_receive_toc>("err_code: 19");
    EXPECT_THAT(toasts(), Contains("奖励已经领取过了"));

    // Switching the icon off must close a panel that is already open, within the second and a half
    // given here.
    deliver<m_icon_switch_toc>(fmt::format("icon_id: {} op_type: 0", ICON));
    advance(1.5);
    EXPECT_THAT(panels(), Not(Contains("HolidayCheerPanel")));
}

TEST_F(HolidayCheer, TheHuntIsOfferedOnlyBelowTheDailyLimit) {
    // No hunt record has come yet, so today's count is unknown and the question is not asked.
    openPanel(EventType::OPEN_CLOSE_NIAN_SHOU_ALERT, {.id = 77});
    EXPECT_FALSE(shows("是否立即进入副本狩猎年兽？"));

    // 5 of 5 hunts is already the limit. The question gives way to a toast, while 4 of 5 below
    // still allows one more hunt.
    deliver<m_jieri2_nianshou_info_toc>("list { id: 8 today_kill_times: 5 kill_times_limit: 5 }");
    openPanel(EventType::OPEN_CLOSE_NIAN_SHOU_ALERT, {.id = 77});
    EXPECT_THAT(toasts(), Contains("您今天的怪物击杀数量已达上限，无法进入副本"));
    EXPECT_FALSE(shows("是否立即进入副本狩猎年兽？"));

    deliver<m_jieri2_nianshou_info_toc>("list { id: 8 today_kill_times: 4 kill_times_limit: 5 }");
    openPanel(EventType::OPEN_CLOSE_NIAN_SHOU_ALERT, {.id = 77});
    tap("confirm");
    // The id the alert was opened with travels unchanged into the enter request.
    EXPECT_THAT(requests(), Contains("m_jieri2_nianshou_fb_enter_tos monster_id: 77"));

    // A reply with an error code must not be stored, even though it carries an end time: the model
    // keeps 0 until the good reply brings 99.
    deliver<m_jieri2_nianshou_fb_enter_toc>("err_code: 17 act_end_time: 99");
    EXPECT_EQ(model().getHuntNianShouFbInfo().act_end_time(), 0);
    deliver<m_jieri2_nianshou_fb_enter_toc>("act_end_time: 99 cur_monster: '66001030'");
    EXPECT_EQ(model().getHuntNianShouFbInfo().act_end_time(), 99);
    // Without an instance panel the finish changes nothing.
    deliver<m_jieri2_nianshou_fb_finish_toc>("secs: 10");
    // Eleven seconds outlast the ten announced, so a countdown started by mistake would have sent
    // its quit request by now.
    advance(11);
    EXPECT_THAT(requests(), Not(Contains("m_copy_quit_tos")));
}

TEST_F(HolidayCheer, TheDailyPurchaseOpensOnTheDayThatCanBeActedOn) {
    const int64_t now = gameGlobal().serverTime;
    // Builds a record from pairs of state and seconds until the end, numbering the days from 1.
    // `initialDay` is static and is given the time, so no panel is needed.
    const auto dayOf = [now](std::initializer_list<std::pair<int, int64_t>> days) {
        p_jieri2_daily_gift info;
        int number = 0;
        for (const auto& [state, endsIn] : days) {
            auto& day = *info.add_data_list();
            day.set_day(++number);
            day.set_state(state);
            day.set_end_date(now + endsIn);
        }
        return DailyPurchaseView::initialDay(info, now);
    };
    // Days 1 and 2 have ended, and day 3 in state 1 is chosen before day 4 in state 0.
    EXPECT_EQ(dayOf({{3, -10}, {3, -5}, {1, 100}, {0, 200}}), 3);
    // No day is in state 1 or 2 here, and the choice is day 1, which has not ended.
    EXPECT_EQ(dayOf({{3, 100}, {0, 200}, {0, 300}}), 1);
    // When every day is over, the page still needs a day to show and takes the first.
    EXPECT_EQ(dayOf({{0, -10}, {0, -5}}), 1);
    // Day 2 in state 2 wins over day 1 in state 0, though day 1 is still running.
    EXPECT_EQ(dayOf({{0, 100}, {2, 200}}), 2);
}

TEST_F(HolidayCheer, EveryDayOfTheDailyPurchaseShowsItsStateMark) {
    openPanel(EventType::OPEN_CLOSE_HOLIDAYCHEER_PANEL, {.iconid = ICON});
    frame();
    // The only tab is the daily purchase, so its page is the one that opens.
    deliver<m_jieri2_all_info_act_toc>("act_list { key: '4' val1: 1 val2: '每日限购' }");
    frame();
    const int64_t now = gameGlobal().serverTime;
    const auto days = [now](int state) {
        return fmt::format("list {{ id: 4 data_list {{ day: 1 state: {} end_date: {} }} }}", state, now + 100);
    };
    // A received day has its mark and the claimed sign, and no buy button.
    deliver<m_jieri2_daily_gift_info_toc>(days(DailyPurchaseView::RECEIVED));
    frame();
    EXPECT_NE(find("mark"), nullptr) << "a received day is marked";
    EXPECT_NE(find("claimed"), nullptr);
    EXPECT_EQ(find("buy"), nullptr);

    // The same day in another state: the open page must redraw from the new record, now with a
    // reward to claim.
    deliver<m_jieri2_daily_gift_info_toc>(days(DailyPurchaseView::BOUGHT));
    frame();
    EXPECT_NE(find("mark"), nullptr);
    EXPECT_TRUE(shows("可领取"));

    // The mark stands clear of the day's bonus stamp: before, "已购买" lay over half of "超值".
    deliver<m_jieri2_daily_gift_info_toc>(
        fmt::format("list {{ id: 4 data_list {{ day: 1 state: {} gold_show: 'bonus1' end_date: {} }} }}",
                    static_cast<int>(DailyPurchaseView::BOUGHT), now + 100));
    frame();
    ASSERT_NE(find("mark"), nullptr);
    ASSERT_NE(find("bonus"), nullptr);
    const Rect mark = find("mark")->getWorldBox(), bonus = find("bonus")->getWorldBox();
    // Two boxes are clear of each other if one lies wholly below, above, left or right of the
    // other. Touching edges pass.
    EXPECT_TRUE(mark.top() <= bonus.y || mark.y >= bonus.top() || mark.right() <= bonus.x || mark.x >= bonus.right());
}

TEST_F(HolidayCheer, TheOldPriceIsStruckThroughAcrossItsDigitsWhateverTheirCount) {
    openPanel(EventType::OPEN_CLOSE_HOLIDAYCHEER_PANEL, {.iconid = ICON});
    frame();
    deliver<m_jieri2_all_info_act_toc>("act_list { key: '4' val1: 1 val2: '每日限购' }");
    frame();
    // The second price has two more digits than the first, so a line of fixed length could not fit
    // both.
    for (const int64_t cents : {64800, 6480000}) {
        SCOPED_TRACE(cents);
        deliver<m_jieri2_daily_gift_info_toc>(
            fmt::format("list {{ id: 4 data_list {{ day: 1 state: {} old_rmb: {} rmb: 12800 end_date: {} }} }}",
                        static_cast<int>(DailyPurchaseView::TO_BUY), cents, gameGlobal().serverTime + 100));
        frame();
        const Node* price = find("oldPrice");
        const Node* strike = find("strikeThrough");
        ASSERT_NE(price, nullptr);
        ASSERT_NE(strike, nullptr);
        // World boxes put the label and the line in the same coordinates, whatever their parents
        // are.
        const Rect digits = price->getWorldBox(), line = strike->getWorldBox();
        // Both ends are compared, within one unit: a line of the right length in the wrong place
        // fails too.
        EXPECT_NEAR(line.x, digits.x, 1);
        EXPECT_NEAR(line.right(), digits.right(), 1);
    }
}

TEST_F(HolidayCheer, ALoginDayReceivedAlreadyOffersNoReceiving) {
    openPanel(EventType::OPEN_CLOSE_HOLIDAYCHEER_PANEL, {.iconid = ICON});
    frame();
    deliver<m_jieri2_all_info_act_toc>("act_list { key: '2' val1: 1 val2: '登录有礼' }");
    frame();
    // Both days are sent as received, so neither the day the page opens at nor day 2 after the tap
    // may offer the button.
    deliver<m_jieri2_denglu_info_toc>("list { id: 2 data_list { key: '1' val: 2 } data_list { key: '2' val: 2 } }");
    frame();
    EXPECT_EQ(find("receive"), nullptr);
    tap("day2");
    EXPECT_EQ(find("receive"), nullptr);
    EXPECT_TRUE(find("received")->isVisible());
}

class HolidayCheerHunt : public WorldTest {
protected:
    void huntTheBeast();
};

TEST_F(HolidayCheerHunt, TheBeastsComeAtEachWavesTimeAndAgainWhenTheClockGoesBackBeforeIt) {
    constexpr int64_t FIELD = 100002;
    constexpr int64_t BEAST = 66001030;
    constexpr int FIRST_WAVE = 20 * 3600;
    // Counts afresh at each call, by monster type, since every beast on the field has an id of its
    // own.
    const auto beasts = [&] {
        return std::ranges::count_if(domain<devserver::Maps>().shared(FIELD).monsters,
                                     [](const auto& each) { return each.second.typeid_() == BEAST; });
    };
    // The clock starts at 19:59:57. Two seconds later the wave is still one second away, and two
    // more bring it to 20:00:01, just past the spawn.
    server().calendar().setTimeOfDay(FIRST_WAVE - 3);
    advance(2);
    EXPECT_EQ(beasts(), 0);
    advance(2);
    EXPECT_EQ(beasts(), 5) << "the wave's 50, as many as the local server lets stand on the field";
    // The next wave is five minutes on; a developer sets the clock back before this one, whose beasts go with the
    // clock, and which comes again.
    server().calendar().setTimeOfDay(FIRST_WAVE - 3);
    advance(2);
    EXPECT_EQ(beasts(), 0);
    advance(2);
    EXPECT_EQ(beasts(), 5);
    // By then the first waves' beasts are past their dead line, and leave.
    server().calendar().setTimeOfDay(FIRST_WAVE + 5 * 60 - 10);
    // From 20:04:50 this reaches 20:04:58, when the old beasts are gone and the next wave is not
    // yet due. Four more seconds pass 20:05:00 and bring its five.
    advance(8);
    EXPECT_EQ(beasts(), 0);
    advance(4);
    EXPECT_EQ(beasts(), 5);
}

// The beast is tapped on the field, as a player does, beside it; the question stands while the player reads it. The
// role leaves the beast be meanwhile: one that walked up and struck it would kill it on the field, and the answer
// would be refused.
TEST_F(HolidayCheerHunt, ABeastOfTheEveningsWaveTappedOnTheFieldLeadsIntoItsHunt) {
    constexpr int64_t BEAST = 66001030;
    constexpr Cell BESIDE_THE_FIELD{76, 58};
    server().calendar().setTimeOfDay(20 * 3600 + 60);
    advance(3);
    // The question is asked only when the model knows today's hunts, so the record is fetched
    // before the tap.
    send::m_jieri2_nianshou_info_tos();
    settle();
    // This is the id of one beast, as opposed to its type in BEAST. Any beast of the wave will do,
    // and the last one found is kept.
    int64_t beast = 0;
    for (const auto& [id, monster] : domain<devserver::Maps>().shared(gameGlobal().map.mapId).monsters)
        if (monster.typeid_() == BEAST) beast = id;
    ASSERT_NE(beast, 0);
    domain<devserver::Maps>().place(player(), BESIDE_THE_FIELD);
    advance(2);
    // The guild boss's call of 20:00 stands in front; the player puts it away first.
    ASSERT_TRUE(shows("20:00-20:30"));
    // While the call is in front, the tap would not be a tap on the field.
    Stage::getInstance().pressKey(Key::Back);
    frame();
    SceneElement* element = ElementsManager::alreadyHaveMonster(beast);
    ASSERT_TRUE(element);
    const Rect body = element->bodyBox();
    // The tap goes to the centre of the drawn body, turned from the element's own coordinates into
    // the stage's.
    Stage::getInstance().tap(element->convertToWorldSpace(body.center()));
    frame();
    ASSERT_TRUE(shows("是否立即进入副本狩猎年兽？"));
    // Five seconds of reading time, in which the role must not send a single attack.
    advance(5);
    EXPECT_THAT(requests(), Not(Contains(testing::StartsWith("m_fight_attack_tos"))));
    tap("confirm");
    // The hunt may take place on any map of this set, so the test asks for membership and not for
    // one map id.
    EXPECT_TRUE(advanceUntil([] { return gameconfig::jieri2_shoulienianshouMaps().contains(gameGlobal().map.mapId); }))
        << testing::PrintToString(toasts());
}

TEST_F(HolidayCheerHunt, TheNianBeastIsHuntedInItsInstanceUntilItIsKilled) {
    ASSERT_NO_FATAL_FAILURE(huntTheBeast());
    // The optional has a value here because the helper asks for the hunt info before it enters.
    EXPECT_EQ(model().getTodayKillTimes()->today_kill_times, 1);
}

TEST_F(HolidayCheerHunt, AWonHuntsRewardThatAFullBagHasNoRoomForComesByMail) {
    // Preparing the bag must succeed first, or the mail below would prove nothing about a full
    // one.
    ASSERT_NO_FATAL_FAILURE(fillBag(domain<devserver::Bag>(), player(), {ITEM_A}));
    ASSERT_NO_FATAL_FAILURE(huntTheBeast());
    // None of the reward is in the bag, and the mail holds both pieces: nothing is lost and
    // nothing is paid twice.
    EXPECT_EQ(devserver::Bag::count(player(), ITEM_A), 0);
    EXPECT_THAT(mailed(player()), testing::ElementsAre("狩猎年兽奖励 22700101×2"));
}

/// Leads the role from the field into a beast's hunt, kills the beast and waits for the role to be out again.
void HolidayCheerHunt::huntTheBeast() {
    // The developer command puts a beast on the field at once, so the hunt does not depend on the
    // time of day. A fatal check in this helper ends only the helper, which is why callers wrap it
    // in ASSERT_NO_FATAL_FAILURE.
    domain<devserver::GameMaster>().run(player(), "nianshou");
    settle();
    auto& field = domain<devserver::Maps>().shared(gameGlobal().map.mapId);
    int64_t beast = 0;
    for (const auto& [id, monster] : field.monsters)
        if (monster.typeid_() == 66001030) beast = id;
    ASSERT_NE(beast, 0);

    // Without today's count the alert below would not show its question, and there would be
    // nothing to confirm.
    send::m_jieri2_nianshou_info_tos();
    settle();
    openPanel(EventType::OPEN_CLOSE_NIAN_SHOU_ALERT, {.id = beast});
    tap("confirm");
    ASSERT_TRUE(advanceUntil([] { return gameconfig::jieri2_shoulienianshouMaps().contains(gameGlobal().map.mapId); }));
    settle();
    EXPECT_TRUE(shows("倒计时："));
    EXPECT_TRUE(shows("年兽"));
    // A clock at zero would mean that the instance's end time never reached the view.
    EXPECT_NE(textOf("clock"), "00:00:00");
    // The way out is told only once the beast is dead, asked for or not.
    send::m_jieri2_nianshou_fb_finish_tos();
    settle();
    EXPECT_FALSE(shows("秒后退出副本"));

    auto& hunt = *domain<devserver::Maps>().copyOf(player());
    // The loop walks a copy of the monsters, because killing one may change the instance's own map
    // during the walk.
    for (const auto& [id, monster] : std::map(hunt.monsters)) {
        domain<devserver::Monsters>().provoke(id, player());
        domain<devserver::Monsters>().kill(hunt, id);
    }
    settle();
    EXPECT_TRUE(shows("10秒后退出副本"));
    // The limit of 15 leaves room for the ten seconds announced.
    ASSERT_TRUE(
        advanceUntil([] { return !gameconfig::jieri2_shoulienianshouMaps().contains(gameGlobal().map.mapId); }, 15));
    settle();
    // The countdown belongs to the instance and must be gone once the role is back outside.
    EXPECT_FALSE(shows("倒计时："));
}

}  // namespace

namespace {

TEST_F(HolidayCheerHunt, TheInfosThatTheClientNeverAsksForComeOnEnteringTheWorldAndAfterAClaim) {
    // Nothing is requested before this point, so the records checked next can only have been sent
    // by the server unasked.
    settle();
    ASSERT_NE(model().doubleGold(1), nullptr);
    EXPECT_EQ(model().doubleGold(1)->wait_gain(), 200);
    ASSERT_NE(model().fireworks(7), nullptr);
    EXPECT_TRUE(model().isNotice(1));
    send::m_jieri2_receive_tos(1);
    // The claim is the only request sent. The fall from 200 to 0, which also puts out the dot,
    // comes with the record that follows it.
    settle();
    EXPECT_EQ(model().doubleGold(1)->wait_gain(), 0);
    EXPECT_FALSE(model().isNotice(1));
}

}  // namespace

}  // namespace holidayCheerTest
