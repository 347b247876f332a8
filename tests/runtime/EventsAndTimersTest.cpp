/*
 * Checks how events reach their listeners and how timers, cool-downs and deadlines keep time,
 * along with the order in which features start. Listeners and timer handlers append to one string,
 * heard, so a single comparison shows what ran, how often and in which order. Registrations belong
 * to an owner object and end with it. Time moves by frame(), skip() and advance(), and what a
 * handler adds or removes while it runs is part of what is tested.
 */
#include "base/Clock.h"
#include "base/Inbox.h"
#include "runtime/Controller.h"
#include "runtime/ControllerManager.h"
#include "runtime/events/RuntimeEvents.h"
#include "runtime/state/Developer.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/time/CoolingManager.h"
#include "runtime/time/Deadline.h"
#include "runtime/time/FrameWatch.h"
#include "runtime/util/Dates.h"
#include "support/ClientTest.h"

namespace {

// The default floor is what a listener reads when a panel is opened by name or closed, as neither
// passes options.
struct Destination {
    int floor = 1;
};

}  // namespace

DECLARE_PANEL_OPTIONS(OPEN_CLOSE_MOXTEST_VIEW, Destination);

// An event that a feature declares in its own folder.
FEATURE_EVENT(OWNED, MOXTEST_FLOOR_REACHED);
DECLARE_EVENT(MOXTEST_FLOOR_REACHED, int);

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Has a member function as its listener, so that the same function can be registered for two
// different objects.
struct KeyCounter : Listening<Owner> {
    void onKey(int code) { codes.push_back(code); }
    std::vector<int> codes;
};

class Events : public ClientTest {
    void SetUp() override { boot(); }

protected:
    static constexpr auto KEY = EventType::KEYBOARD_RELEASE;
    std::string heard;
};

// An event takes exactly the arguments that its owner declared.
constexpr auto& RAISE_KEY = dispatchEvent<EventType::KEYBOARD_RELEASE>;
// Checked by the compiler: one int is accepted, while no argument or a string is refused. The
// error event in turn refuses an int.
static_assert(std::is_invocable_v<decltype(RAISE_KEY), int>);
static_assert(!std::is_invocable_v<decltype(RAISE_KEY)> && !std::is_invocable_v<decltype(RAISE_KEY), std::string>);
static_assert(!std::is_invocable_v<decltype(dispatchEvent<EventType::ON_ERROR_MSG>), int>);

TEST_F(Events, NamesLeadBackToTheirEvent) {
    EXPECT_GT(allEvents().size(), 870u);
    // The round trip fails if two events share a name, since a lookup can give back only one of
    // them.
    for (const EventType event : allEvents()) EXPECT_EQ(findEvent(EventName(event)), event);
    EXPECT_FALSE(findEvent("skillLv"));
    EXPECT_EQ(findEvent("MOXTEST_FLOOR_REACHED"), events::MOXTEST_FLOOR_REACHED);
    EXPECT_EQ(EventName(events::OPEN_CLOSE_BAG_VIEW), "OPEN_CLOSE_BAG_VIEW");
}

TEST_F(Events, AFeaturesOwnEventCarriesItsArguments) {
    int heardFloor = 0;
    listen<events::MOXTEST_FLOOR_REACHED>(this, [&](int floor) { heardFloor = floor; });
    dispatchEvent<events::MOXTEST_FLOOR_REACHED>(7);
    EXPECT_EQ(heardFloor, 7);
    static_assert(kindOf(events::MOXTEST_FLOOR_REACHED) == EventKind::Owned);
    static_assert(kindOf(EventType::OPEN_CLOSE_BAG_VIEW) == EventKind::Panel);
}

TEST_F(Events, AFunctionIsRegisteredOncePerObjectOrOnceAtAll) {
    // The manager's own key listener has to go, or hasListener() below would still find one.
    stopListening(&ControllerManager::getInstance(), KEY);
    KeyCounter first, second;
    first.listen<KEY>(&KeyCounter::onKey);
    // The repeat for the same object is ignored, so first hears the 1 once, while second counts as
    // another object.
    first.listen<KEY>(&KeyCounter::onKey);
    second.listen<KEY>(&KeyCounter::onKey);
    dispatchEvent<KEY>(1);
    stopListening(&first, KEY);
    // Starting a new life drops what the object listened to, just as stopListening() does for
    // first.
    second.restartLife();
    EXPECT_FALSE(Dispatcher::hasListener(KEY));

    const Texts& log = logLines();
    Dispatcher::addEventListener<KEY>(&KeyCounter::onKey, &first);
    // Through Dispatcher directly a function counts once whatever its object: this call is refused
    // with a log line, so second never hears the 2.
    Dispatcher::addEventListener<KEY>(&KeyCounter::onKey, &second);
    dispatchEvent<KEY>(2);
    // Removal goes by the function alone, without naming the object, so nobody hears the 3.
    Dispatcher::removeEventListener(KEY, &KeyCounter::onKey);
    dispatchEvent<KEY>(3);

    EXPECT_THAT(first.codes, ElementsAre(1, 2));
    EXPECT_THAT(second.codes, ElementsAre(1));
    EXPECT_THAT(log, ElementsAre(HasSubstr("已经定义过了，本次监听无效")));
}

TEST_F(Events, ChangesDuringADispatchSkipNobody) {
    auto leaving = std::make_unique<Owner>();
    Owner later;
    listen<KEY>(leaving.get(), [&] {
        heard += "a";
        // Destroys the owner of the very listener that is running; the lambda and its captures
        // must last until it returns.
        leaving.reset();
        later.endLife();
        // Added during a dispatch, so it is first heard in the next one.
        listen<KEY>(this, [&] { heard += "n"; });
    });
    listen<KEY>(this, [&](int code) {
        heard += "b";
        if (code == 2) dispatchEvent<KEY>(3);
    });
    listen<KEY>(&later, [&] { heard += "c"; });

    dispatchEvent<KEY>(1);
    // The "c" is missing because later ended its life before its turn came.
    EXPECT_EQ(heard, "ab");
    dispatchEvent<KEY>(2);
    // The second dispatch adds "b", then the nested one runs in full as "bn", then the outer one
    // goes on with "n".
    EXPECT_EQ(heard, "abbbnn");
}

TEST_F(Events, AFailingListenerIsReportedAndTheOthersStillRun) {
    ExpectedFailures failures;
    listen<EventType::ON_ERROR_MSG>(this, [&](const std::string& text) { heard += text; });
    listen<KEY>(this, [] { throw std::out_of_range("no such row"); });
    listen<KEY>(this, [&] { heard += " and on"; });
    dispatchEvent<KEY>(1);
    // The exception's text comes first, led by the event's name: it is reported at once, before
    // the next listener runs.
    EXPECT_EQ(heard, "KEYBOARD_RELEASE: no such row and on");
}

TEST_F(Events, ASlowListenerIsTimedOnlyForTheDeveloper) {
    const Texts& log = logLines();
    // Pretends to be slow by moving the clock that the dispatcher measures with, so no real time
    // is spent.
    listen<KEY>(this, [](int milliseconds) { Clock::advance(milliseconds / 1000.0); });
    dispatchEvent<KEY>(150);
    selfDev().justformox = true;
    dispatchEvent<KEY>(80);
    dispatchEvent<KEY>(150);
    // The first 150 came before the developer flag was set and the 80 is too short to be logged,
    // so one line is left.
    EXPECT_THAT(log, ElementsAre(HasSubstr("--\tKEYBOARD_RELEASE\t############\t150")));
}

TEST_F(Events, APanelGetsItsOptionsOrTheirDefaults) {
    constexpr auto PANEL = EventType::OPEN_CLOSE_MOXTEST_VIEW;
    // Nobody listens to the panel yet, so there is nothing to open and the answer is false.
    EXPECT_FALSE(openPanelByName("OPEN_CLOSE_MOXTEST_VIEW"));
    listenPanel(this, PANEL, [&](const OpenCloseRequest& request) {
        heard += fmt::format("{}:{}:{} ", request.opens(), request.index.value_or(0), optionsOf<PANEL>(request).floor);
    });

    openPanel<PANEL>({.floor = 7}, {.index = 2});
    EXPECT_TRUE(openPanelByName("OPEN_CLOSE_MOXTEST_VIEW", {.index = 3}));
    closePanel(PANEL);
    // Opening by name carries the index 3 but no options, hence floor 1; closing carries neither,
    // hence 0 and 1.
    EXPECT_EQ(heard, "true:2:7 true:3:1 false:0:1 ");

    listen<KEY>(this, [] { FAIL() << "raised with arguments of another type"; });
    // The name exists but its event is no panel. By name that gives false; passing the event
    // itself throws.
    EXPECT_FALSE(openPanelByName("KEYBOARD_RELEASE"));
    EXPECT_THROW(openPanel(KEY), std::invalid_argument);
}

using Timers = Events;

TEST_F(Timers, TimeoutsFireOnceAndBeforeRepeatingTimers) {
    every(this, 2, [&] { heard += "timer "; });
    const Timer timeout = after(this, 2, [&](double waited) { heard += fmt::format("timeout {} ", waited); });
    after(this, 1, [&] { heard += "stopped "; }).stop();
    // The temporary owner dies at the end of this statement, and its timeout with it.
    after(std::make_unique<Owner>().get(), 1, [&] { heard += "orphan "; });

    for (int i = 0; i < 3; ++i) skip(0.5);
    EXPECT_EQ(heard, "");
    for (int i = 0; i < 5; ++i) skip(0.5);
    // Both are due at 2 s, and the timeout goes first although it was added second. The repeating
    // timer fires again at 4 s.
    EXPECT_EQ(heard, "timeout 2 timer timer ");
    EXPECT_FALSE(timeout.running());
}

TEST_F(Timers, OvershootIsDroppedAndAStartOffsetCounts) {
    const auto note = [&](double waited) { heard += fmt::format("{:.2f} ", waited); };
    // The interval is 1 s and 0.75 s of it count as already waited, so the first step of 0.7
    // reaches 1.45 and fires.
    TimerManager::addTimer(this, "beat", note, 1, 0.75);
    TimerManager::addTimer(
        this, "beat", [](double) { FAIL() << "the name was taken"; }, 0);
    for (int i = 0; i < 5; ++i) skip(0.7);
    // Waiting starts from zero after a call: the 0.45 s too much are not carried over, so it takes
    // two more steps, 1.40 s, to fire again.
    EXPECT_EQ(heard, "1.45 1.40 1.40 ");
}

TEST_F(Timers, HandlersMayChangeTheTimers) {
    // Declared before the first handler because that one captures it by reference and stops it
    // before its turn.
    Timer victim;
    after(this, 0, [&] {
        victim.stop();
        after(this, 0, [&] { heard += "next "; });
        every(this, 0, [&] { heard += "tick "; });
    });
    victim = after(this, 0, [&] { heard += "victim "; });
    TimerManager::addTimer(
        this, "renewed",
        [&](double) {
            // Clears its own name from inside its handler, which frees the name for the new timer
            // at once.
            TimerManager::clearTimer("renewed");
            TimerManager::addTimer(
                this, "renewed", [&](double) { heard += "renewed "; }, 1, 0.9);
        },
        0);

    frame();
    // Timers made during a frame wait for the next one, even those with no delay, and the victim
    // was stopped in time.
    EXPECT_EQ(heard, "");
    skip(0.1);
    // The renewed timer began at 0.9 of its 1 s, so this step of 0.1 completes it.
    EXPECT_EQ(heard, "next tick renewed ");
}

// The socket's news is read at the start of a frame, before the timers: a time set from it counts from the next frame.
TEST_F(Timers, ATimeSetFromTheSocketsNewsCountsFromTheNextFrame) {
    // With a delay of zero, nothing but the wait for the next frame holds the handler back.
    Inbox::post([&] { after(this, 0, [&] { heard += "login "; }); });
    frame();
    EXPECT_EQ(heard, "");
    frame();
    EXPECT_EQ(heard, "login ");
}

TEST_F(Timers, ALowFrameRateHidesTheSceneOnlyInTheWorld) {
    listen<EventType::HIDE_SCENE_ALL>(this, [&] { heard += "hide"; });
    // Plays five seconds at the given rate: at 10 that is 50 frames of 0.1 s.
    const auto runWindow = [](int rate) {
        for (int i = 0; i < 5 * rate; ++i) skip(1.0 / rate);
    };
    runWindow(10);
    gameGlobal().alreadyEnterGame = true;
    runWindow(20);
    EXPECT_EQ(heard, "");
    runWindow(10);
    EXPECT_EQ(heard, "hide");
}

TEST_F(Timers, ALongFrameInTheWorldLogsTheDownloadsProgress) {
    const Texts& log = logLines();
    std::optional<FrameWatch::DownloadProgress> progress;
    FrameWatch::getInstance().getNowProgress = [&] { return progress; };
    gameGlobal().alreadyEnterGame = true;
    skip(1.5);
    progress = FrameWatch::DownloadProgress{.index = 3, .value = 0.5};
    skip(0.5);
    skip(1.5);
    gameGlobal().alreadyEnterGame = false;
    skip(1.5);
    // Of three long frames one counts: the first had no progress to report and the last came
    // outside the world. The 0.5 s frame was too short.
    EXPECT_THAT(log, Contains("3_0.5--1.5").Times(1));
    EXPECT_THAT(log, Not(Contains(HasSubstr("--0.5"))));
}

TEST_F(Timers, TheServerClockRunsAndAnnouncesMidnight) {
    listen<EventType::SERVER_DAY_CHANGE>(this, [&] { heard += "day"; });
    advance(2);
    // A server time of zero means that none has been received, so the clock does not run yet.
    EXPECT_EQ(gameGlobal().serverTime, 0);

    gameGlobal().serverTime = TEST_START_TIME;
    gameGlobal().alreadyEnterGame = true;
    advance(3);
    EXPECT_EQ(gameGlobal().serverTime, TEST_START_TIME + 3);
    // Stops one second short of midnight, where the event must not have been raised yet.
    skip(GameUtil::getTodayLeftTime() - 1);
    EXPECT_EQ(heard, "");
    advance(3);
    EXPECT_EQ(heard, "day");
}

TEST_F(Timers, ACoolDownEndsOnTheMillisecond) {
    listen<EventType::SKILL_CD_START>(this, [&](const CoolingStart& start) {
        heard = fmt::format("{} {} {}", start.sid, start.hasGoTime, start.totalTime);
    });
    // Of 3000 ms 2000 are already gone, so one second is left.
    CoolingManager::startSkillCooling(7, 3000, 2000);
    EXPECT_EQ(heard, "7 2000 3000");

    skip(0.75);
    EXPECT_TRUE(CoolingManager::isCoolingByName("skill7"));
    skip(0.25);
    // At exactly 1000 ms the cool-down is over for the plain question below, but with 1 as the
    // second argument it still counts.
    EXPECT_TRUE(CoolingManager::isCoolingByName("skill7", 1));
    EXPECT_FALSE(CoolingManager::isCoolingByName("skill7"));
    EXPECT_FALSE(CoolingManager::getCoolingByName("skill7"));
}

TEST_F(Timers, ADeadlineKeepsToTheServersClockThroughALongFrame) {
    gameGlobal().serverTime = TEST_START_TIME;
    Deadline deadline;
    const DeadlineOptions options{.onSecond = [&](int64_t left) { heard += fmt::format("{} ", left); },
                                  .onEnd = [&] { heard += "end"; }};
    deadline.until(TEST_START_TIME + 30, options);
    EXPECT_EQ(heard, "30 ");
    EXPECT_EQ(deadline.secondsLeft(), 30);
    advance(2);
    // One long frame from 28 to 1: the seconds in between are not made up, only the current one is
    // said.
    skip(27);
    EXPECT_EQ(heard, "30 29 28 1 ");
    // At 29.9 s the deadline still runs; the 0.2 s after it pass 30, and the end comes without a
    // zero.
    advance(0.9);
    EXPECT_TRUE(deadline.running());
    advance(0.2);
    EXPECT_EQ(heard, "30 29 28 1 end");
    EXPECT_EQ(deadline.secondsLeft(), 0);
    skip(5);
    EXPECT_EQ(heard, "30 29 28 1 end");

    // The server's word moves it too; a time that has passed ends in the next frame.
    heard.clear();
    deadline.until(TEST_START_TIME + 100, options);
    // About 35 s have passed since the start time, 30.1 up to the end and 5 after it, which leaves
    // 65 of the 100.
    EXPECT_EQ(heard, "65 ");
    gameGlobal().serverTime += 100;
    frame();
    EXPECT_EQ(heard, "65 end");
    // One that has passed as it starts says no second at all, only its end.
    heard.clear();
    deadline.until(TEST_START_TIME, options);
    EXPECT_EQ(heard, "");
    frame();
    EXPECT_EQ(heard, "end");

    // A first line of its own form is said in place of the first second.
    heard.clear();
    deadline.until(gameGlobal().serverTime + 3, {.onSecond = options.onSecond, .onStart = [&](int64_t left) {
                                                     heard += fmt::format("[{}] ", left);
                                                 }});
    advance(1.1);
    EXPECT_EQ(heard, "[3] 2 ");
    // One that has passed as it starts says no first line either.
    heard.clear();
    deadline.until(TEST_START_TIME, {.onStart = [&](int64_t) { heard += "start"; }, .onEnd = options.onEnd});
    frame();
    EXPECT_EQ(heard, "end");
}

TEST_F(Timers, ADeadlineThatShowsZeroHoldsItForItsWholeSecondAndEndsAfterIt) {
    gameGlobal().serverTime = TEST_START_TIME;
    Deadline deadline;
    const DeadlineOptions options{.onSecond = [&](int64_t left) { heard += fmt::format("{} ", left); },
                                  .onEnd = [&] { heard += "end"; },
                                  .showsZero = true};
    deadline.until(TEST_START_TIME + 2, options);
    EXPECT_EQ(heard, "2 ");
    EXPECT_EQ(deadline.secondsLeft(), 2) << "the time left is still to the deadline itself";
    // The deadline is passed by 0.1 s. The zero holds until 3 s from the start, so 2.9 s is still
    // within it and 3.1 s is not.
    advance(2.1);
    EXPECT_EQ(heard, "2 1 0 ") << "the zero is heard at the deadline";
    EXPECT_TRUE(deadline.running());
    EXPECT_EQ(deadline.secondsLeft(), 0);
    advance(0.8);
    EXPECT_EQ(heard, "2 1 0 ") << "and stays for its second";
    advance(0.2);
    EXPECT_EQ(heard, "2 1 0 end");

    // Started within the zero's second, it shows the zero at once; started after it, only its end.
    struct Case {
        double sinceDeadline;
        const char* heard;
    };
    // One second is the border: 0 and 0.5 s after the deadline still show the zero, while exactly
    // 1 s is too late and brings the end in the next frame.
    for (const Case& c : {Case{0, "0 "}, Case{0.5, "0 "}, Case{1, ""}, Case{3, ""}}) {
        heard.clear();
        deadline.lasting(-c.sinceDeadline, options);
        EXPECT_EQ(heard, c.heard) << c.sinceDeadline;
        frame();
        EXPECT_EQ(heard, std::string(c.heard) + (c.sinceDeadline >= 1 ? "end" : "")) << c.sinceDeadline;
    }
}

TEST_F(Timers, ADeadlineMayBeStoppedOrStartedAgainFromItsOwnEnd) {
    Deadline deadline;
    int ends = 0;
    // Before the login it counts on the device's clock, to the millisecond.
    deadline.lasting(1.5, {.onSecond = [&](int64_t left) { heard += fmt::format("{} ", left); },
                           .onEnd =
                               [&] {
                                   ++ends;
                                   // Replaces the options whose onEnd is running, so the deadline
                                   // must not depend on them after the call.
                                   deadline.lasting(1, {.onEnd = [&] { ++ends; }});
                               }});
    // Seconds are rounded up: 1.5 left is said as 2, 0.9 as 1, and 0.05 is still 1 and so not
    // repeated.
    EXPECT_EQ(heard, "2 ");
    skip(0.6);
    skip(0.85);
    EXPECT_EQ(heard, "2 1 ");
    EXPECT_EQ(ends, 0);
    skip(0.1);
    EXPECT_EQ(ends, 1);
    skip(1);
    EXPECT_EQ(ends, 2);

    deadline.lasting(10, {.onEnd = [&] { heard += "end"; }});
    skip(3);
    deadline.stop();
    skip(20);
    // Stopping freezes the time left: 10 less the 3 that had passed, whatever time goes by
    // afterwards.
    EXPECT_EQ(deadline.secondsLeft(), 7);
    EXPECT_FALSE(deadline.running());
    EXPECT_EQ(heard, "2 1 ");
}

TEST(FeatureList, EachStartsOnceAndTheFixedOrderComesLast) {
    // Static, so that the lambdas can use it without a capture and it outlives the test, as the
    // list is a singleton. It is cleared in case the test runs twice.
    static std::string started;
    started.clear();
    FeatureList& list = FeatureList::getInstance();
    // The second argument is the fixed order for the end: system and role wait for the others
    // although role is listed first, and absent is passed over because no feature has that name.
    list.assign({{"role", [] { started += "role "; }},
                 {"bag", [] { started += "bag "; }},
                 {"system", [] { started += "system "; }},
                 {"chat", [] { started += "chat "; }}},
                {"system", "absent", "role"});
    EXPECT_TRUE(list.loadNext());
    EXPECT_EQ(started, "bag ");
    list.init();
    // The repeat starts nothing, and bag, already started by loadNext(), is not started again
    // either.
    list.init();
    EXPECT_EQ(started, "bag chat system role ");
}

}  // namespace
