/*
 * Rains petals by a tick every tenth of a second, which starts one petal, then only clears away
 * finished ones, and at last tells the controller that the rain is over. Each petal is a sprite
 * falling in random steps. While it falls it is kept in live_ under its serial; when its fall ends
 * it moves to pool_, from which startPetal takes sprites before making new ones.
 */
#include "features/festival/petals/FlowerEffectView.h"

#include <fmt/format.h>

#include <map>

#include "base/Random.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "features/festival/Swaying.h"
#include "features/festival/petals/FlowerEffectController.h"
#include "features/mainScreen/chat/ChatEvents.h"
#include "ui/basics/Nodes.h"

namespace {

constexpr int IMAGES = 11;
/// The images that sway as they fall; the others fall straight.
constexpr int SWAYING[] = {5, 7, 10, 11};
constexpr double TICK = 0.1;
// The length of a whole fall, however many steps it is split into.
constexpr double FALL_SECONDS = 10, SWAY_FALL_SECONDS = 5;
constexpr double EARLY_FINISH = 0.5;
constexpr int64_t LEFTMOST = 10;
constexpr int MOST_STEPS = 4;
constexpr int64_t STRAIGHT_DRIFT = 120, SWAY_DRIFT = 60;
constexpr float SMALL = 0.5f, LARGE = 0.8f;

bool sways(int image) {
    return std::ranges::count(SWAYING, image) > 0;
}

}  // namespace

FlowerEffectView::FlowerEffectView(const OpenCloseRequest& request) : BaseLayer({.layout = "FlowerEffectView"}) {
    const auto options = optionsOf<EventType::OPEN_CLOSE_FLOWER_EFFECT_VIEW>(request);
    kind_ = options._type > 0 ? options._type : DEFAULT_KIND;
    finishTime_ = options.time > 0 ? static_cast<double>(options.time) : DEFAULT_SECONDS;
    // Leaves the last petals time to fall. The default 30 seconds start petals until 20 and close
    // at 29.5; a request of 10 seconds or less starts none.
    genTime_ = finishTime_ - FALL_SECONDS;
    earlyFinishTime_ = finishTime_ - EARLY_FINISH;
    setContentSize(Stage::getInstance().getVisibleSize());
}

FlowerEffectView::~FlowerEffectView() {
    // Drops all eleven pictures, whichever kind was drawn.
    for (int image = 1; image <= IMAGES; ++image) TextureCache::getInstance().removeTextureForKey(petalPicture(image));
}

const std::vector<int>& FlowerEffectView::petalKinds(int64_t kind) {
    // Repeats are weights: kind 409 lists 6 three times among five, so three petals in five use
    // it. Both statics outlive the call, as a reference to them is returned.
    static const std::map<int64_t, std::vector<int>> kinds{
        {408, {5, 7}},         {409, {5, 6, 7, 6, 6}}, {410, {4, 5, 6, 7, 4, 6}}, {411, {5, 7}},
        {412, {5, 6, 7}},      {413, {4, 5, 6, 7}},    {423, {4, 5, 6, 7, 4, 6}}, {424, {8, 9, 10, 11}},
        {428, {8, 9, 10, 11}}, {431, {8, 9, 10, 11}},
    };
    static const std::vector<int> none;
    const auto found = kinds.find(kind);
    return found == kinds.end() ? none : found->second;
}

std::string FlowerEffectView::petalPicture(int image) {
    return fmt::format("moduleImgs/flower/{}.png", image);
}

void FlowerEffectView::build() {
    every(TICK, [this](double elapsed) { tick(elapsed); });
}

void FlowerEffectView::tick(double elapsed) {
    if (ended_) return;
    clock_ += elapsed;
    if (clock_ >= earlyFinishTime_) {
        // Set before the call, so that a further tick cannot report the end twice. Nothing of the
        // view is touched after the call, since closing may destroy it.
        ended_ = true;
        return FlowerEffectController::getInstance().effectEnded();
    }
    if (clock_ <= genTime_) return startPetal();
    // No more petals start: the finished ones are let go.
    for (Sprite* sprite : pool_) ui::removeSelf(Handle<Node>(*sprite));
    pool_.clear();
}

void FlowerEffectView::startPetal() {
    const auto& images = petalKinds(kind_);
    if (images.empty()) return;
    const int image = Random::pick(images);
    const bool swaying = sways(image);
    const Size screen = getContentSize();
    const Vec2 start{static_cast<float>(Random::between(LEFTMOST, static_cast<int64_t>(screen.width))), screen.height};
    const int steps = static_cast<int>(Random::between(1, MOST_STEPS));
    // A straight petal with 4 steps takes 2.5 seconds for each quarter of the height; with 1 step
    // it falls in a single 10-second move.
    const float stepTime = static_cast<float>((swaying ? SWAY_FALL_SECONDS : FALL_SECONDS) / steps);
    const float stepDrop = screen.height / static_cast<float>(steps);
    const int64_t drift = swaying ? SWAY_DRIFT : STRAIGHT_DRIFT;

    Sprite* sprite = nullptr;
    if (!pool_.empty()) {
        sprite = pool_.back();
        pool_.pop_back();
        // Scaling and swaying repeat forever and outlast the fall, so they must stop before the
        // sprite is set upright and used again.
        sprite->stopAllActions();
        sprite->setOpacity(255);
        holiday::standUpright(*sprite);
        sprite->setVisible(true);
        sprite->setPicture(petalPicture(image));
        sprite->setPosition(start);
    } else {
        auto made = ui::newSpr(petalPicture(image));
        made->setPosition(start);
        sprite = &addChild(std::move(made));
    }
    const int serial = ++serial_;
    live_[serial] = sprite;

    std::vector<Action> fall;
    for (int step = 1; step <= steps; ++step) {
        // Drift is measured from the starting x, not from the last step, so it does not add up: a
        // straight petal from 300 stays within 180 and 420.
        const auto x = static_cast<float>(
            Random::between(static_cast<int64_t>(start.x) - drift, static_cast<int64_t>(start.x) + drift));
        fall.push_back(act::moveTo(stepTime, {x, screen.height - stepDrop * static_cast<float>(step)}));
    }
    fall.push_back(act::hide());
    // Follows the hide, so a sprite is out of sight before it can be reused.
    fall.push_back(act::call([this, serial] { finish(serial); }));
    sprite->runAction(act::sequence(std::move(fall)));
    sprite->runAction(act::repeatForever(act::sequence(act::scaleTo(stepTime, SMALL), act::scaleTo(stepTime, LARGE))));
    if (swaying) sprite->runAction(holiday::swaying());
}

// The sprite stays a hidden child of the view; only its record moves from live_ to pool_. An
// unknown serial is ignored.
void FlowerEffectView::finish(int serial) {
    const auto found = live_.find(serial);
    if (found == live_.end()) return;
    pool_.push_back(found->second);
    live_.erase(found);
}
