#include "runtime/time/FrameWatch.h"

#include "engine/Stage.h"
#include "runtime/Hook.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/Developer.h"
#include "runtime/state/GameGlobal.h"

namespace {

constexpr double LONG_FRAME = 1;
constexpr double FPS_WATCH_WINDOW = 5;
/// Frame times are single precision, so a steady 20 a second may add up to a hair less.
constexpr double FPS_LOW_THRESHOLD = 20 - 1e-4;
/// The frame under way when a hold-up is reported, and the next, whose length holds the hold-up.
constexpr long FRAMES_HELD_AFTER_RESTART = 2;

}  // namespace

void FrameWatch::follow(Stage& stage) {
    stage.enteredBackground.connect(*this, [this] { hidden_ = true; });
    stage.enteredForeground.connect(*this, [this] {
        hidden_ = false;
        restart();
    });
}

void FrameWatch::restart() {
    heldUntil_ = counted_ + FRAMES_HELD_AFTER_RESTART;
}

bool FrameWatch::isHeld() {
    if (hidden_ || callHook(isLoadingMap)) restart();
    return counted_ <= heldUntil_;
}

void FrameWatch::countFrame(double dt) {
    const bool inWorld = gameGlobal().alreadyEnterGame;
    if (dt > LONG_FRAME && inWorld) {
        if (const auto progress = callHook(getNowProgress)) moxprint("{}_{}--{}", progress->index, progress->value, dt);
    }

    ++counted_;
    if (isHeld()) {
        seconds_ = 0;
        frames_ = 0;
        return;
    }
    seconds_ += dt;
    ++frames_;
    if (seconds_ < FPS_WATCH_WINDOW) return;
    const double rate = frames_ / seconds_;
    seconds_ = 0;
    frames_ = 0;
    if (rate < FPS_LOW_THRESHOLD && inWorld) dispatchEvent<EventType::HIDE_SCENE_ALL>();
}
