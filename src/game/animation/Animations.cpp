/*
 * Builds a figure from up to five AnimationView children and moves them as one. A look given by
 * worn items, by a word or as ready parts becomes an Appearance, and `dress` compares it with the
 * layers so that only changed ones get a new view. The body alone is given the action and
 * direction; weapon, mount and wings follow its frames, while the light plays by itself. Action,
 * direction and callback are kept here, so they outlast a change of body and can be set before
 * there is one.
 */
#include "game/animation/Animations.h"

namespace {

/// The z-orders of the layers, with the body at 0, for the directions 0 (seen from behind) to 4.
struct Stacking {
    int weapon, mount, wing;
};
constexpr Stacking STACKING[] = {{-1, -2, 2}, {1, -2, 2}, {1, -1, -2}, {1, -1, -2}, {1, 2, -2}};
constexpr int LIGHT_Z = -3;

}  // namespace

Animations::Animations(std::string typeName) : typeName_(std::move(typeName)) {}

std::unique_ptr<Animations> Animations::create(std::string typeName) {
    return make<Animations>(std::move(typeName));
}

void Animations::setBaseInfo(int sex, int category) {
    sex_ = sex;
    category_ = category;
}

void Animations::updateSkin(const RoleSkin& skin) {
    if (typeName_ != AnimationManager::TYPE_PLAYER) {
        const bool boss =
            typeName_ == AnimationManager::TYPE_MONSTER && skin.stone_effect == AnimationManager::MONSTER_SKIN_BOSS;
        return dress({.body = {std::to_string(skin.skinid),
                               boss ? std::to_string(AnimationManager::MONSTER_SKIN_BOSS) : "", typeName_}});
    }
    const AnimationManager::Appearance appearance = AnimationManager::appearanceOf(sex_, skin);
    // A role's weapon and wings would hang in the air beside a monster's body.
    dress(appearance.body.typeName == AnimationManager::TYPE_PLAYER
              ? appearance
              : AnimationManager::Appearance{.body = appearance.body});
}

void Animations::updateSkin(const std::string& skinName) {
    dress({.body = {skinName.empty() ? "default" : skinName, "", typeName_}});
}

bool Animations::dress(Layer& layer, const AnimationManager::PartSkin& skin) {
    // Equal means the same name, fallback and type; such a layer keeps its view and goes on
    // playing.
    if (layer.skin == skin) return false;
    if (layer.view) layer.view->remove();
    layer = {.skin = skin};
    if (skin) layer.view = addChild(AnimationView::create(skin.typeName, skin.name, skin.fallback));
    return true;
}

void Animations::dress(const AnimationManager::Appearance& appearance) {
    dress(weapon_, appearance.weapon);
    dress(mount_, appearance.mount);
    dress(wing_, appearance.wing);
    // The light's action bears the name of its skin, and it is started only when new, so a change
    // of clothes does not restart it.
    if (dress(light_, appearance.light) && light_.view) light_.view->startPlay(light_.skin.name);
    if (dress(body_, appearance.body)) {
        body_.view->onFrame = [this] { keepInStep(); };
        body_.view->timeoutCallBack = [this] {
            // The callback is taken out before it is called, so it can start another play with a
            // callback of its own without losing that one.
            if (const auto onEnd = std::exchange(onEnd_, nullptr)) onEnd();
        };
        playBody();
    }
    bodyBox_ = body_.view->boxOf(AnimationManager::ACTION_STAND, AnimationManager::DIR_DOWN);
    if (mount_.view)
        bodyBox_ = bodyBox_.united(mount_.view->boxOf(AnimationManager::ACTION_STAND, AnimationManager::DIR_DOWN));
    // A new wing view has not heard of an earlier call to hide the wings.
    setWingVisible(wingVisible_);
    stackLayers();
    // A new body is a new leader, so even the unchanged layers have to be told whom to follow.
    keepInStep();
}

void Animations::setActionInfo(std::string_view action, int dir, bool loop) {
    if (loop && loop_ && action == action_) return setDirection(dir);
    startPlay(action, dir, loop);
}

void Animations::startPlay(std::string_view action, int dir, bool loop, std::function<void()> onEnd) {
    action_ = action;
    dir_ = dir;
    loop_ = loop;
    onEnd_ = std::move(onEnd);
    stackLayers();
    playBody();
}

// Without a body nothing plays yet; `dress` calls this again when it has made one.
void Animations::playBody() {
    if (body_.view) body_.view->startPlay(action_, dir_, loop_);
}

void Animations::setDirection(int dir) {
    if (std::exchange(dir_, dir) == dir) return;
    stackLayers();
    if (body_.view) body_.view->setDirection(dir);
}

void Animations::setWingVisible(bool visible) {
    wingVisible_ = visible;
    if (wing_.view) wing_.view->setVisible(visible);
}

double Animations::durationOf(std::string_view action) const {
    return body_.view ? body_.view->durationOf(action, dir_) : 0;
}

void Animations::stackLayers() {
    // Negative values are wrapped first, then directions past DIR_DOWN share the row of their
    // mirror image. With 8 directions, -1 becomes 7 and reads row 8 - 7 = 1.
    const int dir = (dir_ % AnimationManager::DIRECTION_COUNT + AnimationManager::DIRECTION_COUNT) %
                    AnimationManager::DIRECTION_COUNT;
    const Stacking order = STACKING[dir > AnimationManager::DIR_DOWN ? AnimationManager::DIRECTION_COUNT - dir : dir];
    for (const auto& [layer, z] :
         {std::pair{&weapon_, order.weapon}, {&mount_, order.mount}, {&wing_, order.wing}, {&light_, LIGHT_Z}}) {
        if (layer->view && layer->view->getZOrder() != z) layer->view->setZOrder(z);
    }
}

void Animations::keepInStep() {
    for (const Layer* layer : {&weapon_, &mount_, &wing_}) {
        if (layer->view) layer->view->follow(*body_.view);
    }
}
