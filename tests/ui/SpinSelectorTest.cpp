/*
 * Drives a selector that steps through numbered slots on a simulated clock and checks where it
 * stops, how many steps it takes and how long it runs. The fixture hands each selector a callback
 * that logs the slots it shows, and a helper spins to a target and derives its counts from that
 * log. The last test checks the pointer's angles directly, without a spin.
 */
#include "ui/WidgetTest.h"
#include "ui/controls/SpinSelector.h"

namespace {

class Spinning : public WidgetTest {
protected:
    SpinSelector& ring(SpinPace pace, int slots = 8, bool fromFirst = false) {
        return show(ui::newSpinSelector({.slots = slots,
                                         .pace = std::move(pace),
                                         .show = [this](int slot) { shown.push_back(slot); },
                                         .fromFirst = fromFirst}));
    }
    /// Spins and counts the moves, the ticks and the seconds until the selector rests.
    struct Run {
        int moves = 0, ticks = 0;
        double seconds = 0;
    };
    // Empties the log first, so slots shown earlier, as by `showAt`, don't count. The 30 second
    // cap makes a spin that never finishes fail instead of hanging.
    Run spin(SpinSelector& selector, int target) {
        shown.clear();
        bool done = false;
        EXPECT_TRUE(selector.spinTo(target, [&] { done = true; }));
        Run run;
        for (; !done && run.seconds < 30; run.seconds += STEP) advance(STEP);
        EXPECT_TRUE(done);
        run.ticks = static_cast<int>(shown.size());
        int at = -1;
        // A repeated slot is a tick but no move, and the first entry only sets `at`: 1, 1, 2 gives
        // three ticks and one move.
        for (const int slot : shown) run.moves += at != -1 && slot != at, at = slot;
        return run;
    }

    static constexpr double STEP = 0.01;
    std::vector<int> shown;
};

TEST_F(Spinning, ASteadyPointerMakesAtLeastTwentyMovesAndGoesOnFromWhereItStopped) {
    auto& dial = ring(SpinPace::steady());
    // From 1, 20 moves end on 5. From 5, 20 moves reach 1, so stopping on 5 again takes 24.
    const struct { int target, moves; } draws[] = {{5, 20}, {5, 24}, {1, 20}};
    for (const auto& [target, moves] : draws) {
        const Run run = spin(dial, target);
        EXPECT_EQ(run.moves, moves) << target;
        EXPECT_EQ(shown.back(), target);
        EXPECT_EQ(dial.place(), target);
    }
    dial.showAt(6);
    const Run afterSkip = spin(dial, 8);
    EXPECT_EQ(shown.front(), 1) << "a skipped draw leaves the stepping where it was";
    EXPECT_EQ(afterSkip.moves, 23);
}

TEST_F(Spinning, TheEasingWheelTurnsFourTimesBeforeItMayStop) {
    auto& wheel = ring(SpinPace::easing());
    const Run same = spin(wheel, 1);
    EXPECT_EQ(same.ticks, 56);
    // Four laps of 8 slots; slot 8 lies 7 further, hence 39 below.
    EXPECT_EQ(same.moves, 32);
    const Run longest = spin(wheel, 8);
    EXPECT_EQ(longest.moves, 39);
    EXPECT_EQ(longest.ticks, 106);
}

TEST_F(Spinning, TheSlowingHighlightStartsAtOneAndStopsOnlyOnceItIsSlow) {
    auto& board = ring(SpinPace::slowing(), 12, true);
    const Run run = spin(board, 2);
    EXPECT_EQ(shown.front(), 2);
    // The first slot shown is already the target, and one lap of 12 moves returns to it.
    EXPECT_GT(run.moves, 12) << "it passes the target while still quick";
    EXPECT_GT(run.seconds, 2.4);
    EXPECT_LT(run.seconds, 2.8 + 12 * 0.25);
    EXPECT_EQ(shown.back(), 2);
    spin(board, 12);
    EXPECT_EQ(shown.front(), 2) << "every spin counts from the first slot";
}

TEST_F(Spinning, PhasesSpeedUpAndSlowDownByTheClock) {
    auto& elements =
        ring(SpinPace::phased({{.interval = 0.15, .seconds = 0.9}, {.interval = 0.09, .seconds = 0.8}}), 5);
    const Run run = spin(elements, 3);
    // The two phases last 0.9 + 0.8 = 1.7 seconds together.
    EXPECT_GT(run.seconds, 1.7);
    EXPECT_EQ(shown.back(), 3);
}

TEST_F(Spinning, ATargetOffTheRingShowsTheResultAtOnceAndASecondSpinWaits) {
    auto& board = ring(SpinPace::slowing(), 12);
    for (const int target : {0, 13, -1}) {
        Texts results;
        EXPECT_TRUE(board.spinTo(target, [&] { results.push_back("result"); }));
        // No time has been advanced, so the callback must have run inside `spinTo`.
        EXPECT_EQ(results, Texts{"result"}) << target;
        EXPECT_FALSE(board.isSpinning());
    }
    board.showAt(13);
    EXPECT_TRUE(shown.empty());

    int finished = 0;
    board.spinTo(4, [&] { ++finished; });
    // Adding 10 rather than 1 would tell in `finished` which callback ran.
    EXPECT_FALSE(board.spinTo(5, [&] { finished += 10; }));
    advance(1);
    board.removeFromParent();
    advance(10);
    EXPECT_EQ(finished, 0) << "a spin ends with its selector, without its result";
}

TEST_F(Spinning, APointerTurnsAnEqualShareOfTheCircleASlot) {
    Node& pointer = show(ui::newNode({4, 40}));
    const struct {
        int slots;
        float firstAngle;
        int slot;
        float angle;
    } cases[] = {{8, 22.5f, 1, 22.5f}, {8, 22.5f, 8, 337.5f}, {8, 0, 5, 180}, {10, 0, 3, 72}};
    // The expected angle is `firstAngle` + (slot - 1) * 360 / slots: 22.5 + 7 * 45 = 337.5 for
    // slot 8 of 8.
    for (const auto& [slots, firstAngle, slot, angle] : cases) {
        turning(pointer, slots, firstAngle)(slot);
        EXPECT_FLOAT_EQ(pointer.getRotation(), angle) << slots << " " << slot;
    }
}

}  // namespace
