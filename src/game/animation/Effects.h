#pragma once

#include "game/animation/AnimationView.h"
#include "runtime/screen/ScreenShaker.h"

class Animations;

namespace AnimationManager {

struct EffectOptions {
    Vec2 position;
    /// Otherwise the effect plays `times` times and removes itself.
    bool loop = true;
    int times = 1;
    /// The effect's own name when empty.
    std::string action;
    int dir = DIR_DOWN;
    int zOrder = 0;
    /// Adds its light to what lies behind.
    bool needblend = false;
    float scale = 1;
    double delay = 0;
    bool isFixFlipped = false;
    std::function<void()> timeoutCallBack, endCallBack;
};

/// `showEffect("shengji", icon, {.position = icon.getCenter(), .loop = false})`. The node is named after the effect.
AnimationView& showEffect(const std::string& name, Node& parent, EffectOptions options = {});
/// For a caller that places the effect itself.
std::unique_ptr<AnimationView> showEffect(const std::string& name, EffectOptions options = {});

struct Flight {
    Vec2 from, to;
    float seconds = 0;
    /// The effect's own name when empty.
    std::string action;
    int dir = DIR_DOWN;
    int zOrder = 0;
    std::function<void()> onArrival;
};

/// An effect that flies and is gone on arrival.
AnimationView& showBulletEffect(const std::string& name, Node& parent, Flight flight);
/// The same, with the picture's top turned the way it flies.
AnimationView& showBullet2Effect(const std::string& name, Node& parent, Flight flight);

/// A player who has just mounted or dismounted.
struct Rider {
    /// The mount's item id.
    int64_t oldmount = 0;
    int sex = 1;
    int dir = DIR_DOWN;
    Vec2 position;
};

/// The mount comes up and fades in, then `onArrival` lets the rider sit on it. False when there is nothing to show, and
/// then no call follows.
bool mountsOnEffect(const Rider& rider, Node& layer, std::function<void()> onArrival);
/// The mount runs off and fades.
void mountsDownEffect(const Rider& rider, Node& layer);
/// A mount's figure on its flight, fading in or out.
void showFuckMountsEffect(const std::string& skin, Node& parent, Flight flight, bool fadeIn);

struct Dash {
    /// Where the figure stands in the layer, which is on the cell `from`.
    Vec2 position;
    Cell from, to;
    int images = 4;
    /// Until the last image appears, and for each to fade.
    float seconds = 0.25f, fadeSeconds = 0.3f;
};

/// Afterimages of a figure along its dash.
void showCanYiEffect(const Animations& figure, Node& layer, const Dash& dash);

/// One shake at a time: a new one ends the one before.
void secreenShake(Node& target, ShakeOptions options = {});
/// A short jolt, as of something hit.
void shake(Node& node);

}  // namespace AnimationManager
