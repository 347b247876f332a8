/*
 * Draws one button and decides when a press on it counts. `show` fills the slot and `clear`
 * empties it; the cool-down and the count of uses hang under the icon, so they go when it goes. A
 * touch runs `press`, which animates, then `release`, which calls the handler if the slot acts and
 * is not cooling.
 */
#include "features/mainScreen/skillBar/ShortcutSlot.h"

#include "base/Text.h"
#include "engine/TextureCache.h"
#include "game/animation/Effects.h"
#include "ui/basics/Nodes.h"
#include "ui/text/Labels.h"

namespace {

constexpr float SHORTCUT_SLOT_PRESS_SECONDS = 0.2f;
constexpr int Z_BADGE = 10;
constexpr int64_t MOST_USES_SHOWN = 99;

}  // namespace

ShortcutSlot::ShortcutSlot(SlotLook look, std::function<void(int64_t)> onPress)
    : Sprite(look.frame), look_(std::move(look)), onPress_(std::move(onPress)) {
    setTouchHandler({.began =
                         [this](const Touch&) {
                             press();
                             return true;
                         },
                     .ended = [this](const Touch& touch) { release(ui::isTap(touch) || hitTest(touch.location)); },
                     .cancelled = [this](const Touch&) { release(false); }});
}

void ShortcutSlot::clear() {
    for (const Handle<Node>& part : {btnImg_, lockSpr_, glow_}) ui::removeSelf(part);
    id_ = 0;
    acts_ = false;
}

void ShortcutSlot::show(int64_t id, const std::string& icon, bool locked) {
    clear();
    if (!TextureCache::exists(icon)) return;
    id_ = id;
    acts_ = !locked;

    Sprite& image = ui::addCentered(*this, ui::newSpr(icon));
    // With the default margin of 12, a slot 92 high draws an icon 100 high at scale 0.8. The floor
    // of 1 avoids a division by zero.
    image.setScale((getHeight() - look_.iconMargin) / std::max(1.f, image.getHeight()));
    image.setGrey(locked);
    btnImg_ = image;
    overlay_ = ui::addCentered(image, ProgressTimer::create(COOLING, ProgressTimer::Kind::CounterClockwise));
    overlay_->setScale(image.getWidth() / std::max(1.f, overlay_->getWidth()));
    overlay_->setName("cooling");
    if (locked) lockSpr_ = ui::addCentered(*this, ui::newSpr(LOCK), Z_BADGE);
}

void ShortcutSlot::showUses(int64_t uses) {
    if (!btnImg_) return;
    if (!numLab_) {
        numLab_ = ui::addChild(*btnImg_, ui::newLabel("", {.fontSize = 22, .color = ui::color::def1, .outline = 2}),
                               {btnImg_->getWidth() / 2, -6}, anchor::BOTTOM, Z_BADGE);
    }
    numLab_->setString(text::number(std::min(uses, MOST_USES_SHOWN)));
}

void ShortcutSlot::showCooling(int64_t totalMs, int64_t goneMs) {
    if (!overlay_) return;
    // A cool-down of 2000 ms with 500 gone starts at 75 percent and runs out in 1.5 seconds. Time
    // beyond the end counts as nothing left.
    const float left = std::max<int64_t>(0, totalMs - goneMs);
    const float percentage = totalMs > 0 ? 100 * left / totalMs : 0;
    overlay_->stopAllActions();
    overlay_->setPercentage(percentage);
    overlay_->runAction(act::progressFromTo(left / 1000, percentage, 0));
}

void ShortcutSlot::showSwitchedOn(bool on) {
    if (!on) return ui::removeSelf(glow_);
    if (glow_) return;
    glow_ = AnimationManager::showEffect("skillopeneffect", *this,
                                         {.position = {getWidth() / 2, -3}, .dir = 0, .scale = 0.8f});
}

void ShortcutSlot::press() {
    if (!btnImg_) return;
    stopAllActions();
    setScale(1);
    // A locked slot gets past this and still animates; it is `release` that refuses it.
    if (acts_ && isCooling()) return;
    runAction(act::scaleTo(SHORTCUT_SLOT_PRESS_SECONDS, look_.pressedScale));
    AnimationManager::showEffect(look_.pressEffect, *this, {.position = getCenter(), .loop = false, .dir = 0});
}

void ShortcutSlot::release(bool inside) {
    stopAllActions();
    runAction(act::scaleTo(SHORTCUT_SLOT_PRESS_SECONDS, 1));
    // Cooling is asked about again, as a cool-down may have begun while the finger was down.
    if (inside && acts_ && !isCooling()) onPress_(id_);
}
