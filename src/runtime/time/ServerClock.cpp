/*
 * Moves serverTime on by whole seconds of the device's ticks and watches for a new day.
 * countedUpTo_ marks the ticks already turned into seconds, and nowMs adds what lies beyond it.
 */
#include "runtime/time/ServerClock.h"

#include <algorithm>

#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/time/TimerManager.h"
#include "runtime/util/Dates.h"

void ServerClock::init() {
    countedUpTo_ = getTimer();
    every(this, 0, &ServerClock::tick);
}

void ServerClock::correct(std::int64_t serverTime) {
    auto& current = gameGlobal().serverTime;
    // At 100, the values 99 to 101 are ignored and 102 is taken.
    if (serverTime > 0 && (serverTime > current + 1 || serverTime < current - 1)) current = serverTime;
}

std::int64_t ServerClock::nowMs() {
    // The clock moves first in a frame, so what is left over is less than a second.
    const std::int64_t fraction = std::clamp<std::int64_t>(getTimer() - getInstance().countedUpTo_, 0, 999);
    return gameGlobal().serverTime * 1000 + fraction;
}

void ServerClock::tick() {
    const auto seconds = (getTimer() - countedUpTo_) / 1000;
    // After 2300 ms this moves by 2000 and leaves 300 for later frames. It also moves before
    // login, so that waiting time is not added once serverTime is set.
    countedUpTo_ += seconds * 1000;
    GameGlobal& game = gameGlobal();
    if (game.serverTime == 0) return;
    game.serverTime += seconds;

    const auto today = GameUtil::getPassDay(0);
    // The first day seen only fills day_ and raises nothing.
    const bool isNewDay = day_ && today > *day_;
    day_ = today;
    if (isNewDay && game.alreadyEnterGame) dispatchEvent<EventType::SERVER_DAY_CHANGE>();
}
