/*
 * Runs small scripts, written inline as text, against a sandboxed server and reads the messages a
 * played role gets back. A script is swapped in and checked before the role enters the world,
 * because entering can already push state messages. Replies are taken from the peer once, so each
 * reading holds just what came since the one before, and leftovers from entering have to be
 * dropped where a test counts exactly. Time stands still until a test moves the clock or the
 * calendar, and timed rules show their effect at the poll that follows.
 */
#include "devserver/core/Scripts.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/Clock.h"
#include "devserver/core/LocalPeer.h"
#include "devserver/core/ScriptRule.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Payments.h"
#include "devserver/domains/Roles.h"
#include "proto/example.pb.h"
#include "support/FullBag.h"
#include "support/Sandbox.h"

namespace scriptsTest {

namespace {

using namespace devserver;
using namespace testing;
using Info = moxproto::m_example_info_toc;
using Fetched = moxproto::m_example_fetch_toc;

// The script texts below spell these two ids out as plain numbers, so a change here has to be made
// there as well.
constexpr int64_t SCRIPTS_TEST_TICKET = 22700101, OTHER_TICKET = 22700102;

/// A new role, played by a peer, enters the world of a server in its first day that has one script.
class ScriptVerbs : public Test {
protected:
    // Clearing first leaves this script alone in charge, without the ones the server comes with.
    // The check comes before the role plays, so a text that does not fit throws here instead of
    // showing up later as a missing reply.
    void enter(const std::string& script) {
        server_.scripts().clear();
        server_.scripts().add("test", script);
        server_.scripts().checkAll();
        peer_.play(player_);
    }

    /// The error codes of the replies to a claim.
    std::vector<int> fetch() {
        // A claim that goes through yields 0 and a refusal its error code. The list is empty when
        // the script answers with another message, as the draw's rule does.
        peer_.send(moxproto::m_example_fetch_tos());
        std::vector<int> codes;
        for (const Fetched& reply : peer_.take<Fetched>()) codes.push_back(reply.err_code());
        return codes;
    }
    /// The numbers that the state messages carried since last asked.
    std::vector<int64_t> states() {
        // Taking removes the messages, so a second call in a row gives an empty list.
        std::vector<int64_t> numbers;
        for (const Info& info : peer_.take<Info>()) numbers.push_back(info.end_time());
        return numbers;
    }
    // Advancing alone runs nothing: the poll is what lets timed rules fall due. With 0 it just
    // polls, which is how a calendar set by hand is made to take effect.
    void passSeconds(int64_t seconds) {
        Clock::advance(static_cast<double>(seconds));
        server_.poll();
    }

    // The peer and the role are both made from the server, so it has to be declared before them
    // and is destroyed after them.
    Server server_{{.openingDay = 1}};
    LocalPeer peer_{server_};
    Player& player_ = server_.domain<Accounts>().create("scripted", {"照本"});
};

TEST_F(ScriptVerbs, AClaimADayIsKeptAndRefusedUntilMidnightAndItsStateFollows) {
    enter(R"(
        state { request { m_example_info_tos {} } }
        rule { when { m_example_info_tos {} } send { m_example_info_toc { end_time: $daily.claims } } }
        rule { when { m_example_fetch_tos {} } limit { daily: "claims" most: 1 } give: "22700101|2|1"
               send { m_example_fetch_toc {} } })");
    // Entering the world pushes the state by itself, before any request: no claim yet, so 0.
    EXPECT_THAT(states(), ElementsAre(0));
    EXPECT_THAT(fetch(), ElementsAre(0));
    // The state request is run again after a claim that succeeds, and now reads 1. The refused
    // claim below changes nothing and pushes nothing.
    EXPECT_THAT(states(), ElementsAre(1));
    EXPECT_THAT(fetch(), ElementsAre(19));
    EXPECT_THAT(states(), IsEmpty());
    EXPECT_EQ(Bag::count(player_, SCRIPTS_TEST_TICKET), 2);

    // A save and load in memory: the count has to be part of the text. The clock is not restored
    // with it, so it is set by hand before the day's count is read.
    const auto again = Player::parse(player_.serialize());
    again->clock = &server_.calendar();
    EXPECT_EQ(again->daily("claims"), 1);
    // Lands exactly on the first second of the next day, where the count starts anew: 2 tickets
    // from yesterday and 2 from today make 4.
    passSeconds(server_.calendar().tomorrow() - server_.calendar().now());
    EXPECT_THAT(fetch(), ElementsAre(0));
    EXPECT_EQ(Bag::count(player_, SCRIPTS_TEST_TICKET), 4);
}

// Daily counts and marks belong to the day they were made on and are not wiped when the day
// changes. Days 1 and 2 each take one claim and refuse the second, in whatever order the clock
// visits them, and day 3 is still open.
TEST_F(ScriptVerbs, AClaimOfADayStaysClaimedWhenTheClockIsTurnedBackToThatDay) {
    enter(R"(
        rule { when { m_example_fetch_tos {} } limit { daily: "claims" most: 1 } set_today: "claimed"
               send { m_example_fetch_toc {} } })");
    GameMaster& master = server_.domain<GameMaster>();
    EXPECT_THAT(fetch(), ElementsAre(0));
    ASSERT_EQ(master.run(player_, "day 2"), "");
    EXPECT_FALSE(player_.hasMark("claimed"));
    EXPECT_THAT(fetch(), ElementsAre(0));
    ASSERT_EQ(master.run(player_, "day 1"), "");
    // The mark was gone on day 2 and is back on day 1, so it is looked up by day.
    EXPECT_TRUE(player_.hasMark("claimed"));
    EXPECT_THAT(fetch(), ElementsAre(19));
    ASSERT_EQ(master.run(player_, "day 2"), "");
    EXPECT_THAT(fetch(), ElementsAre(19));
    ASSERT_EQ(master.run(player_, "day 3"), "");
    EXPECT_THAT(fetch(), ElementsAre(0));
}

TEST_F(ScriptVerbs, ACostIsTakenFromTheMoneyAndTheBagOrRefusedWithTheCodeOfWhatLacks) {
    enter(R"(
        rule { when { m_example_fetch_tos {} } cost { money: 1 num: 100 } cost { item: 22700101 num: 1 }
               gift { money: 3 num: 7 } gift { item: 22700102 num: 1 } send { m_example_fetch_toc {} } })");
    // The role has no gold yet, and the money is the first cost to be found short.
    EXPECT_THAT(fetch(), ElementsAre(4));
    server_.domain<Roles>().addMoney(player_, MONEY_TYPE_GOLD, 150);
    EXPECT_THAT(fetch(), ElementsAre(8));
    ASSERT_TRUE(server_.domain<Bag>().add(player_, SCRIPTS_TEST_TICKET, 1));
    // The gold sufficed in the claim refused for the missing ticket, yet all 150 are still there:
    // every cost is checked before the first is taken. Otherwise a refused claim would cost the
    // role 100.
    EXPECT_EQ(Roles::money(player_, MONEY_TYPE_GOLD), 150);
    EXPECT_THAT(fetch(), ElementsAre(0));
    EXPECT_EQ(Roles::money(player_, MONEY_TYPE_GOLD), 50);
    EXPECT_EQ(Bag::count(player_, SCRIPTS_TEST_TICKET), 0);
    EXPECT_EQ(Roles::money(player_, MONEY_TYPE_SILVER), 7);
    EXPECT_EQ(Bag::count(player_, OTHER_TICKET), 1);
    // Gold paid as a script's cost counts as spent for the day, and the two refused claims add
    // nothing to it.
    EXPECT_EQ(player_.daily(Payments::SPENT_GOLD), 100);
}

TEST_F(ScriptVerbs, AGiftOfItemsThatAFullBagHasNoRoomForComesByMail) {
    enter(R"(rule { when { m_example_fetch_tos {} } gift { item: 22700102 num: 2 } send { m_example_fetch_toc {} } })");
    // The helper makes fatal assertions of its own, which would end just the helper; the wrapper
    // stops this test too, since a bag with room left would prove nothing.
    ASSERT_NO_FATAL_FAILURE(fillBag(server_.domain<Bag>(), player_, {OTHER_TICKET}));
    EXPECT_THAT(fetch(), ElementsAre(0));
    EXPECT_EQ(Bag::count(player_, OTHER_TICKET), 0);
    // The claim still succeeds with code 0, and both tickets come in one mail, not one mail each.
    EXPECT_THAT(mailed(player_), ElementsAre("活动奖励 22700102×2"));
}

TEST_F(ScriptVerbs, ADrawGivesOneOfThePoolAndSaysWhichWhileACountGrows) {
    enter(R"(
        rule { when { m_example_fetch_tos {} } draw: "22700101|1|1" draw: "22700102|1|1" add: "draws"
               send { m_example_info_toc { end_time: $drawn } } send { m_example_info_toc { end_time: $total.draws } } })");
    std::map<int64_t, int64_t> drawn;
    for (int64_t draw = 1; draw <= 6; ++draw) {
        // The codes are ignored because this rule replies with two state messages: first the place
        // drawn, then the running total.
        fetch();
        const auto numbers = states();
        // Has to be fatal, as the next lines index into the list.
        ASSERT_THAT(numbers, SizeIs(2));
        ++drawn[numbers[0]];
        EXPECT_EQ(numbers[1], draw);
    }
    // The drawn word gives the place in the pool, counted from 1, and not the item's id.
    EXPECT_THAT(drawn, Each(Key(AnyOf(1, 2))));
    // A place that never came up reads as 0 here, which is also what the bag then holds, so the
    // test passes for any run of luck.
    EXPECT_EQ(Bag::count(player_, SCRIPTS_TEST_TICKET), drawn[1]);
    EXPECT_EQ(Bag::count(player_, OTHER_TICKET), drawn[2]);
}

TEST_F(ScriptVerbs, NewsPushesTheStatesThatFollowItAndARuleWaitsForItsDays) {
    enter(R"(
        state { request { m_example_info_tos {} } after: "recharge" }
        rule { when { m_example_info_tos {} } send { m_example_info_toc { end_time: $total.recharge.gold } } }
        rule { when { m_example_fetch_tos {} } open { first_day: 2 last_day: 3 from: "10:00" }
               send { m_example_fetch_toc {} } })");
    EXPECT_THAT(states(), ElementsAre(0));
    server_.domain<Payments>().recharge(player_, 2);
    // No request was sent: the news of the recharge alone made the server push the state, already
    // with the new total.
    EXPECT_THAT(states(), ElementsAre(10000));

    // The rule needs days 2 to 3 and an hour from 10:00 on. Day 1 fails on the day; day 2 at noon
    // passes; 9:00 of day 2 fails on the hour; day 4 at noon fails on the day again. Each refusal
    // has the same code.
    EXPECT_THAT(fetch(), ElementsAre(23));
    server_.calendar().setServerDay(2);
    EXPECT_THAT(fetch(), ElementsAre(0));
    server_.calendar().setTimeOfDay(9 * 3600);
    EXPECT_THAT(fetch(), ElementsAre(23));
    server_.calendar().setServerDay(4);
    server_.calendar().setTimeOfDay(12 * 3600);
    EXPECT_THAT(fetch(), ElementsAre(23));
}

// The script is kept once for the whole server, so its words have to be filled in at each answer.
// Were the first role's id or the first second kept with it, the second peer or the later question
// would get stale numbers.
TEST_F(ScriptVerbs, EachRoleAndEachSecondReadTheScriptWithTheirOwnValues) {
    enter(R"(
        rule { when { m_example_info_tos {} }
               send { m_example_info_toc { end_time: $role_id } } send { m_example_info_toc { end_time: $now } } })");
    LocalPeer otherPeer{server_};
    Player& other = server_.domain<Accounts>().create("scripted too", {"另本"});
    otherPeer.play(other);
    // The fixture's own reader knows one peer only, so this one takes the peer as an argument.
    const auto ask = [](LocalPeer& peer) {
        peer.send(moxproto::m_example_info_tos());
        std::vector<int64_t> numbers;
        for (const Info& info : peer.take<Info>()) numbers.push_back(info.end_time());
        return numbers;
    };
    const int64_t now = server_.calendar().now();
    EXPECT_THAT(ask(peer_), ElementsAre(player_.id, now));
    EXPECT_THAT(ask(otherPeer), ElementsAre(other.id, now));
    passSeconds(5);
    EXPECT_THAT(ask(peer_), ElementsAre(player_.id, now + 5));
    EXPECT_THAT(ask(otherPeer), ElementsAre(other.id, now + 5));
}

TEST_F(ScriptVerbs, TheCycleWordsReadTheCalendarsCycleOfTheirDaysAndAnAbsurdLengthIsNoWord) {
    enter(R"(
        rule { when { m_example_info_tos {} }
               send { m_example_info_toc { end_time: $cycle_day.7 } } send { m_example_info_toc { end_time: $cycle_start.7 } }
               send { m_example_info_toc { end_time: $cycle_start.7-1 } } send { m_example_info_toc { end_time: $cycle_left.3 } } })");
    Calendar& calendar = server_.calendar();
    // Day 9 is the second day of its seven-day cycle, which began on day 8: the day word gives 2
    // and the start is yesterday's midnight.
    calendar.setServerDay(9);
    // Drops what entering the world pushed, so the four numbers below come from the one request.
    peer_.take<Info>();
    peer_.send(moxproto::m_example_info_tos());
    const Calendar::Cycle week = calendar.cycle(7);
    EXPECT_THAT(states(), ElementsAre(2, week.start, week.start - 1, calendar.cycle(3).left));
    EXPECT_EQ(week.start, calendar.midnight() - Calendar::SECONDS_A_DAY);

    // In turn: a length of zero, one too long, one that is no number, an unknown word, and zero
    // again for the merge's words. They fail as the script is parsed, not when a rule is answered.
    for (const char* absurd :
         {"$cycle_left.0", "$cycle_left.99999", "$cycle_left.x", "$cycle_soon.7", "$merge_left.0"}) {
        const std::string source = fmt::format("rule {{ send {{ m_example_info_toc {{ end_time: {} }} }} }}", absurd);
        EXPECT_THROW(parseScript("absurd", source, {player_, calendar}), std::runtime_error) << absurd;
    }
}

TEST_F(ScriptVerbs, TheMergesWordsCountTheSameCyclesFromTheMergesDay) {
    Calendar& calendar = server_.calendar();
    // Set before the role enters. With the merge on day 7, day 8 is the second day of the four-day
    // cycle; two whole days follow today, so it ends 3 days after today's midnight, less one
    // second.
    calendar.setServerDay(8);
    calendar.setMergeDay(7);
    enter(R"(
        rule { when { m_example_info_tos {} }
               send { m_example_info_toc { end_time: $merge_day.4 } } send { m_example_info_toc { end_time: $merge_end.4 } } })");
    peer_.take<Info>();
    peer_.send(moxproto::m_example_info_tos());
    EXPECT_THAT(states(), ElementsAre(2, calendar.midnight() + 3 * Calendar::SECONDS_A_DAY - 1));
}

// One way of naming an end: its day's or cycle's last second, which the end words give and cannot be moved from. An
// end on the next day's first second is refused, wherever in a reply it stands and whichever word it is written with;
// a time of day, a moment from now and a number that is no time pass.
TEST_F(ScriptVerbs, AnEndIsTheLastSecondOfItsDaysOrCycleAndNeverTheFirstOfTheNext) {
    Calendar& calendar = server_.calendar();
    calendar.setServerDay(9);
    calendar.setMergeDay(8);
    enter(R"(
        rule { when { m_example_info_tos {} }
               send { m_example_info_toc { end_time: $days_end.0 } } send { m_example_info_toc { end_time: $days_end.1 } }
               send { m_example_info_toc { end_time: $days_end.7 } } })");
    peer_.take<Info>();
    peer_.send(moxproto::m_example_info_tos());
    // The number counts days with today as the first: 1 ends tonight, 7 ends six nights later, and
    // 0 is the second before today began.
    EXPECT_THAT(states(), ElementsAre(calendar.midnight() - 1, calendar.tomorrow() - 1,
                                      Calendar::lastSecondOf(calendar.midnight(), 7)));

    // These already fail in parsing, so no role or check is needed to find them.
    for (const char* moved : {"$cycle_end.7+1", "$merge_end.4+1", "$days_end.1+1", "$days_end.2-86400", "$days_end.x",
                              "$days_end.99999", "$days_end"}) {
        const std::string source = fmt::format("rule {{ send {{ m_example_info_toc {{ end_time: {} }} }} }}", moved);
        EXPECT_THROW(parseScript("moved", source, {player_, calendar}), std::runtime_error) << moved;
    }
    // These parse well and are caught by the separate check of ends. 604800 is 7 times 86400, so
    // today's midnight plus that is a midnight again.
    for (const char* late : {"$tomorrow", "$today+604800", "$cycle_start.7+604800", "$opened"}) {
        server_.scripts().clear();
        server_.scripts().add("late", fmt::format("rule {{ send {{ m_example_info_toc {{ end_time: {} }} }} }}", late));
        // The message leads with the script's name, then the reply and the field, so the place can
        // be found among many scripts.
        EXPECT_THAT([&] { server_.scripts().checkEnds(); },
                    ThrowsMessage<std::runtime_error>(StartsWith("late: m_example_info_toc.end_time")))
            << late;
    }
    // The 79200 seconds after midnight make 22:00, well inside the day.
    for (const char* inTime : {"$cycle_end.7", "$merge_end.4", "$days_end.1", "$days_end.0", "$today+79200", "$now+600",
                               "86400", "$cycle_left.7"}) {
        server_.scripts().clear();
        server_.scripts().add("inTime",
                              fmt::format("rule {{ send {{ m_example_info_toc {{ end_time: {} }} }} }}", inTime));
        EXPECT_NO_THROW(server_.scripts().checkEnds()) << inTime;
    }
}

TEST_F(ScriptVerbs, TimedRulesComeEveryFewSecondsAtATimeOfDayAndAfterAStay) {
    enter(R"(
        rule { every: 30 send { m_example_info_toc { end_time: 30 } } }
        rule { at: "13:00" send { m_example_info_toc { end_time: 1300 } } }
        rule { after: 100 send { m_example_info_toc { end_time: 100 } } })");
    // Polled once before time moves, so the rules have a starting point to count from.
    server_.poll();
    passSeconds(29);
    EXPECT_THAT(states(), IsEmpty());
    passSeconds(1);
    EXPECT_THAT(states(), ElementsAre(30));
    passSeconds(75);
    // At 105 seconds the rounds of 60 and 90 are both past, but one message comes: missed rounds
    // are not made up for. The stay of 100 seconds is over as well.
    EXPECT_THAT(states(), UnorderedElementsAre(30, 100));
    // Brings the clock to 12:59:59. The messages of the way there are dropped, and two more
    // seconds cross 13:00.
    passSeconds(3600 - 105 - 1);  // the clock started at 12:00
    states();
    passSeconds(2);
    EXPECT_THAT(states(), Contains(1300));
}

TEST_F(ScriptVerbs, TimedRulesKeepTheirTimesOverADayChangeAndFollowAScriptThatChanges) {
    enter(R"(
        rule { every: 30 send { m_example_info_toc { end_time: 30 } } }
        rule { at: "13:00" unless: "quiet" send { m_example_info_toc { end_time: 1300 } } })");
    server_.poll();
    passSeconds(30);
    EXPECT_THAT(states(), ElementsAre(30));

    // The developer's day: the clock leaps a day on, past one 13:00, at 12:00:30 still.
    server_.calendar().setServerDay(2);
    // No seconds pass, so what comes is owed to the leap alone: each rule answers once for the
    // whole day skipped, and the next round is due 30 seconds from here.
    passSeconds(0);
    EXPECT_THAT(states(), UnorderedElementsAre(30, 1300));
    passSeconds(29);
    EXPECT_THAT(states(), IsEmpty());
    passSeconds(1);
    EXPECT_THAT(states(), ElementsAre(30));
    // And its time of day: to a minute before 13:00, then over it.
    server_.calendar().setTimeOfDay(13 * 3600 - 60);
    passSeconds(0);
    states();
    passSeconds(59);
    // It is 12:59:59 now; the next second is the one the rule names.
    EXPECT_THAT(states(), Not(Contains(1300)));
    passSeconds(1);
    EXPECT_THAT(states(), Contains(1300));

    // A rule's `unless` is the role's as it is when the rule falls due.
    player_.marks.insert("quiet");
    server_.calendar().setServerDay(3);
    passSeconds(0);
    EXPECT_THAT(states(), Not(Contains(1300)));

    // A script replaced: its new times hold, the old ones are gone.
    server_.scripts().add("test", R"(rule { every: 7 send { m_example_info_toc { end_time: 7 } } })");
    // Adding under a name already in use replaces that script. Six seconds are one short of the
    // new interval.
    passSeconds(6);
    EXPECT_THAT(states(), IsEmpty());
    passSeconds(1);
    EXPECT_THAT(states(), ElementsAre(7));
    server_.scripts().clear();
    passSeconds(7);
    EXPECT_THAT(states(), IsEmpty());
}

TEST(ScriptReading, AScriptIsKeptInLittleMoreThanItsTextAndABlockHoldsOneMessage) {
    Server server{{.openingDay = 1}};
    // Parsing needs a role to read words by, but this one never enters a world.
    Player nobody;
    std::string source;
    for (int rule = 1; rule <= 100; ++rule) {
        source += fmt::format(
            "rule {{ when {{ m_example_info_tos {{}} }} send {{ m_example_info_toc {{ end_time: {} }} }} }}\n", rule);
    }
    // Kept for as long as its text stays the same, with each of its 200 blocks of a message.
    const auto script = parseScript("many", source, {nobody, server.calendar()});
    // For 100 rules this allows 1024 bytes each, or about 512 for each message block.
    EXPECT_LT(script->SpaceUsedLong(), 100 * 1024);

    EXPECT_THAT(
        [&] {
            parseScript("two", "\nrule { send { m_example_info_toc {} m_example_fetch_toc {} } }",
                        {nobody, server.calendar()});
        },
        ThrowsMessage<std::runtime_error>(StartsWith("two:2")));
}

}  // namespace

}  // namespace scriptsTest
