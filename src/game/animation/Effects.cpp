/*
 * Puts passing effects on the scene: plain effects, bullets, mounts that run up or away,
 * afterimages of a dash, and shakes. Bullets and mounts are AnimationViews with a move action
 * whose last step, `arrive`, removes the view and then reports to the caller. The afterimages are
 * still pictures taken from the figure's body, each with a timed action that shows, fades and
 * removes it. Directions are turned into pixels through a table of steps and the size of a cell.
 */
#include "game/animation/Effects.h"

#include "base/Log.h"
#include "game/animation/Animations.h"
#include "game/util/Angles.h"

namespace AnimationManager {
namespace {

constexpr Vec2 CELL{60, 30};
constexpr Vec2 STEPS[DIRECTION_COUNT] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
constexpr int MOUNT_RUN_CELLS = 7;
constexpr float MOUNT_RUN_SECONDS = 0.7f;
constexpr int AFTERIMAGE_OPACITY = 150;
constexpr int SHAKE_TAG = 0x5ae;

Vec2 pixelsOf(Vec2 cells) {
    return {cells.x * CELL.x, cells.y * CELL.y};
}

/// Where the mount is at the far end of its run: ahead of the rider for 1, behind him for -1.
Vec2 farEnd(const Rider& rider, float side) {
    // Wraps negative directions into the table too. For direction 2 the step is (1, 0), so from
    // (500, 300) the far end is 7 * 60 = 420 to the right, at (920, 300), or at (80, 300) behind.
    const Vec2 step = STEPS[(rider.dir % DIRECTION_COUNT + DIRECTION_COUNT) % DIRECTION_COUNT];
    return rider.position + pixelsOf(step) * (side * MOUNT_RUN_CELLS);
}

// Empty means that no mount is to be seen running: a costume has no figure of its own, and an item
// may have no picture. A mount drawn as one with its rider uses that joint skin.
std::string mountSkinOf(const Rider& rider) {
    if (isCostumeMount(rider.oldmount)) return {};
    return CheckRoleAndHorseInOne(rider.oldmount, rider.sex).value_or(pictureOfItem(rider.oldmount));
}

// Meant as the last step of a sequence run by the view itself, since the view is held by
// reference. The caller is told only once the view is gone.
Action arrive(AnimationView& view, std::function<void()> onArrival) {
    return act::call([&view, onArrival = std::move(onArrival)] {
        const auto call = onArrival;  // removing the view ends this action
        view.remove();
        if (call) call();
    });
}

struct RunningShake : Singleton<RunningShake> {
    std::optional<ScreenShaker> shaker;
};

}  // namespace

std::unique_ptr<AnimationView> showEffect(const std::string& name, EffectOptions options) {
    auto view = getAnimation(TYPE_EFFECT, name);
    view->setPosition(options.position);
    view->setZOrder(options.zOrder);
    view->setScale(options.scale);
    view->setAdditive(options.needblend);
    view->isFixFlipped = options.isFixFlipped;
    view->timeoutCallBack = std::move(options.timeoutCallBack);
    view->endCallBack = std::move(options.endCallBack);
    // Everything else is set before the start, so no frame or callback can come ahead of its
    // settings. Without an action, the effect's own name serves as one.
    view->startPlay(options.action.empty() ? name : options.action, options.dir, options.loop,
                    {.times = options.times, .delay = options.delay});
    return view;
}

AnimationView& showEffect(const std::string& name, Node& parent, EffectOptions options) {
    return parent.addChild(showEffect(name, std::move(options)));
}

AnimationView& showBulletEffect(const std::string& name, Node& parent, Flight flight) {
    auto& view = showEffect(
        name, parent, {.position = flight.from, .action = flight.action, .dir = flight.dir, .zOrder = flight.zOrder});
    view.runAction(act::sequence(act::moveTo(flight.seconds, flight.to), arrive(view, std::move(flight.onArrival))));
    return view;
}

AnimationView& showBullet2Effect(const std::string& name, Node& parent, Flight flight) {
    // The angle is taken before the flight is moved away.
    const float degrees = GameUtil::calculateRotateAngle(flight.from, flight.to);
    auto& view = showBulletEffect(name, parent, std::move(flight));
    view.setRotation(degrees);
    return view;
}

void showFuckMountsEffect(const std::string& skin, Node& parent, Flight flight, bool fadeIn) {
    auto& view = parent.addChild(AnimationView::create(TYPE_PLAYER, skin, FALLBACK_MOUNT), flight.zOrder);
    view.setPosition(flight.from);
    view.setOpacity(fadeIn ? 0 : 255);
    view.startPlay(flight.action.empty() || view.fileName() != skin ? ACTION_RUN : flight.action, flight.dir);
    view.runAction(act::sequence(
        act::parallel(act::moveTo(MOUNT_RUN_SECONDS, flight.to), act::fadeTo(MOUNT_RUN_SECONDS, fadeIn ? 255 : 0)),
        arrive(view, std::move(flight.onArrival))));
}

bool mountsOnEffect(const Rider& rider, Node& layer, std::function<void()> onArrival) {
    const std::string skin = mountSkinOf(rider);
    // On false `onArrival` is never called, so the caller has to carry on by itself.
    if (skin.empty()) return false;
    showFuckMountsEffect(
        skin, layer,
        {.from = farEnd(rider, 1), .to = rider.position, .dir = rider.dir, .onArrival = std::move(onArrival)}, true);
    return true;
}

void mountsDownEffect(const Rider& rider, Node& layer) {
    const std::string skin = mountSkinOf(rider);
    if (!skin.empty())
        showFuckMountsEffect(skin, layer, {.from = rider.position, .to = farEnd(rider, -1), .dir = rider.dir}, false);
}

void showCanYiEffect(const Animations& figure, Node& layer, const Dash& dash) {
    if (dash.from == dash.to) return gprint("===== attacker dis is no enough");
    AnimationView* costume = figure.fashionAnimate();
    if (!costume) return gprint("===== attacker.mc.fashionAnimate is nil");
    // The dash is measured in cells whose y grows downwards, while node positions grow upwards, so
    // y is turned round.
    const Vec2 cells{dash.to.x - dash.from.x, dash.from.y - dash.to.y};
    // Rounded to the nearest eighth of a turn; 350 degrees rounds to 8, which wraps to 0.
    const int dir = static_cast<int>(std::lround(GameUtil::calculateRotateAngle({}, cells) / 45)) % DIRECTION_COUNT;
    for (int image = 0; image < dash.images; ++image) {
        auto still = costume->getCurrentInfo(ACTION_STAND, dir);
        if (!still) return;
        // The images start at the beginning and stop short of the end: five of them over 240
        // pixels stand at 0, 48, 96, 144 and 192. The same share of the time delays each, so they
        // appear as the figure passes.
        const float along = static_cast<float>(image) / static_cast<float>(dash.images);
        // The still already has the offset that puts its feet at the node's origin, so the dash is
        // added to it, not put in its place.
        still->setPosition(still->getPosition() + dash.position + pixelsOf(cells) * along);
        still->setOpacity(AFTERIMAGE_OPACITY);
        still->setVisible(false);
        still->runAction(act::sequence(act::delay(dash.seconds * along), act::show(), act::fadeOut(dash.fadeSeconds),
                                       act::removeSelf()));
        layer.addChild(std::move(still));
    }
}

void secreenShake(Node& target, ShakeOptions options) {
    // `emplace` destroys the shaker of an earlier call before the new one runs, so there is one at
    // a time.
    RunningShake::getInstance().shaker.emplace(target, options).run();
}

void shake(Node& node) {
    // A second shake during the first would take the displaced position for home and leave the
    // node there.
    if (node.hasAction(SHAKE_TAG)) return;
    const Vec2 home = node.getPosition();
    node.runAction(act::sequence(act::bezierBy(0.1f, {15, 15}, {-15, -15}, {7, 7}),
                                 act::call([&node, home] { node.setPosition(home); })),
                   SHAKE_TAG);
}

}  // namespace AnimationManager
