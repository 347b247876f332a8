/*
 * Counts the carried actions now running, so that work put off by a touch still counts as the
 * player's.
 */
#include "runtime/events/PlayerIntent.h"

#include "base/Failure.h"
#include "base/Singleton.h"
#include "engine/Stage.h"

namespace PlayerIntent {
namespace {

struct Carried : Singleton<Carried> {
    int running = 0;
};

}  // namespace

bool isActing() {
    return Stage::getInstance().isAnsweringTap() || Carried::getInstance().running > 0;
}

std::function<void()> carry(std::function<void()> action) {
    // This is decided when `carry` is called: with no touch or carried action under way, the
    // action comes back unwrapped.
    if (!action || !isActing()) return action;
    return [action = std::move(action)] {
        ++Carried::getInstance().running;
        guarded("the player's order", action);
        --Carried::getInstance().running;
    };
}

}  // namespace PlayerIntent
