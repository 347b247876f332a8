/*
 * Keeps a role's record and derives its outfit, head tag, pace and cell entry from it. updateData
 * takes in a new record and redraws, upon which dress and updateHead read mdata afresh.
 * awaitsMount_ ties showMountChange to dress: while it is set, the role is drawn without its
 * mount, until the effect's callback clears it and redraws.
 */
#include "game/scene/elements/PlayerElement.h"

#include "config/codes/RoleConstants.h"
#include "game/animation/Animations.h"
#include "game/animation/Effects.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/SceneView.h"
#include "game/scene/elements/ElementHeadCharacterNode.h"
#include "proto/map.pb.h"
#include "runtime/state/GameGlobal.h"
#include "ui/basics/Colors.h"

namespace {

/// Changes of speed.
constexpr int SLOWEST_PERCENT = -80, FASTEST_PERCENT = 200, MOUNT_PERCENT = 20;

}  // namespace

void PlayerElement::updateData(const moxproto::p_map_role& role, bool keepPlace) {
    const Cell standing = mdata.pos;
    const int64_t oldmount = mdata.skin.mounts;
    id = role.role_id();
    mdata = ElementData::of(role);
    // The new record brings its own place. The old one is put back at once, so it survives when
    // the place is kept, and otherwise placeAt makes the move.
    const Cell told = std::exchange(mdata.pos, standing);
    if (keepPlace) {
        if (oldmount != mdata.skin.mounts && hasAppeared() && isInView() && !isHidden()) showMountChange(oldmount);
    } else {
        // Health of 0 out of 500 means dead, but 0 out of 0 does not, so a record without a
        // maximum leaves the role alive.
        isDead = mdata.hp <= 0 && mdata.max_hp > 0;
        awaitsMount_ = false;
        face(role.pos().dir());
        placeAt(told);
    }
    redraw();
}

void PlayerElement::showMountChange(int64_t oldmount) {
    Node& layer = SceneView::getInstance().highLayer();
    AnimationManager::Rider rider{.oldmount = oldmount, .sex = mdata.sex, .dir = dir, .position = getPosition()};
    awaitsMount_ = false;
    if (!isOnHorse()) return AnimationManager::mountsDownEffect(rider, layer);
    // The field is used for both directions: the mount left when getting down, the new one when
    // getting on.
    rider.oldmount = mdata.skin.mounts;
    // If this gives false, the redraw that follows in updateData shows the mount at once.
    awaitsMount_ = AnimationManager::mountsOnEffect(rider, layer, guard([this] {
                                                        awaitsMount_ = false;
                                                        redraw();
                                                    }));
}

void PlayerElement::updateNeigong(int64_t neigong) {
    mdata.neigong = neigong;
    if (hasAppeared()) updateHead();
}

void PlayerElement::dress() {
    auto fixed = ElementsManager::getMapFixSkin(mdata.skin, gameGlobal().map.mapId, mdata.category, mdata.sex,
                                                mdata.battle_team);
    // The map's fixed outfit is passed over when it is empty, and for the own role also when
    // changeMySelf is off.
    const bool keepsOwnLook = fixed.skin == RoleSkin() || (isMe() && !fixed.changeMySelf);
    RoleSkin skin = keepsOwnLook ? mdata.skin : std::move(fixed.skin);
    // Only the copy loses the mount. mdata keeps it, so isOnHorse and pace count it already.
    if (awaitsMount_) skin.mounts = 0;
    Animations& body = figureOf(AnimationManager::TYPE_PLAYER);
    body.setBaseInfo(mdata.sex, mdata.category);
    body.updateSkin(skin);
    showState();
}

void PlayerElement::updateHead() {
    ElementHeadCharacterNode& head = *headCharacterNode;
    const std::optional<Color> side = callHook(sceneHooks().sideColourOf, id);
    head.showName(mdata.role_name,
                  side.value_or(mdata.pk_point > RED_NAME_PK_POINTS ? ui::color::red : ui::color::white));
    head.showFamily(mdata.family_name, side.value_or(ElementHeadCharacterNode::FAMILY_COLOR));
    head.showTitle(mdata.title_id);
    head.showLife(mdata.hp, mdata.max_hp, isMe() ? ui::color::green : ui::color::blue);
    head.showNeigong(mdata.neigong, mdata.max_neigong);
    head.applyPlayerShowStrategy(mdata);
}

float PlayerElement::pace() const {
    // A smaller result is a faster role: move_speed 30 on a mount makes 50, so the plain pace is
    // multiplied by 100/150. Clamping at -80 keeps the divisor at 20 or more.
    const int percent =
        std::clamp(mdata.move_speed, SLOWEST_PERCENT, FASTEST_PERCENT) + (isOnHorse() ? MOUNT_PERCENT : 0);
    return AnimationManager::DEFAULT_MOVE_SPEED / 1000.f * 100 / static_cast<float>(100 + percent);
}

const char* PlayerElement::walkAction() const {
    return AnimationManager::ACTION_RUN;
}

void PlayerElement::onLeaveCell(Cell left) {
    if (ElementsManager::alreadyHavePlayer(id) != this) return;
    // The old cell is cleared only while this role is still entered there, as another may have
    // taken it since.
    if (ElementsManager::getRoleByPos(left) == id) ElementsManager::descell(left);
    ElementsManager::inccell(mdata.pos, id);
}
