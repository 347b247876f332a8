/*
 * Carries a server report forward on the client. start() sets the time left and the store and
 * begins a deadline, whose callbacks lead to countTo(), which steps both values and tells the
 * hooks. A new report overrides whatever was counted.
 */
#include "features/quests/idleExp/PracticeCount.h"

#include "base/Capped.h"
#include "config/IdlePractice.h"
#include "game/role/RoleModel.h"
#include "tables/levelVO.h"

int64_t PracticeCount::allowance() {
    return idlePractice::allowance(myRole().vip_level());
}

int64_t PracticeCount::maxExp() {
    return idlePractice::maxExp();
}

int64_t PracticeCount::stepExp() {
    const auto row = gameconfig::levelVO().find(myRole().level());
    return row ? row->onlinePracticeExp() : 0;
}

void PracticeCount::start(const IdleState& state) {
    // The old count is stopped first, because the paths below that return early start no new one
    // to replace it.
    count_.stop();
    // What the role practised today comes from the server: the time left, which the count below steps through second
    // by second, is never more than the day's allowance.
    const int64_t allowed = allowance();
    // The cap holds the practised time within 0 and the allowance: of 3600 allowed, a reported
    // 4000 leaves 0 and a negative time leaves 3600.
    remaining_ = allowed - capped(state.time, {.most = allowed});
    exp_ = state.exp;
    if (hooks_.onChange) hooks_.onChange();
    if (isFull()) {
        if (hooks_.onFull) hooks_.onFull();
        return;
    }
    if (remaining_ <= 0) return;
    count_.lasting(static_cast<double>(remaining_),
                   {.onSecond = [this](int64_t left) { countTo(left); }, .onEnd = [this] { countTo(0); }});
}

void PracticeCount::countTo(int64_t left) {
    // A call may have several seconds to catch up on, and each is taken singly so that no step
    // between them is missed.
    while (remaining_ > left) {
        // A step falls due on leaving a multiple of six: from 8 to 0 only 6 is left behind, which
        // gives one step.
        if (remaining_ % idlePractice::STEP_SECONDS == 0 && !isFull()) {
            exp_ += stepExp();
            if (hooks_.onStep) hooks_.onStep(stepExp());
        } else if (isFull()) {
            // The step that fills the store still takes its own second; the next pass ends here
            // and the time stands still. If leaving 12 fills it, 11 remains.
            count_.stop();
            if (hooks_.onChange) hooks_.onChange();
            if (hooks_.onFull) hooks_.onFull();
            return;
        }
        --remaining_;
    }
    if (hooks_.onChange) hooks_.onChange();
}
