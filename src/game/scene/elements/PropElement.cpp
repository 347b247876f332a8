#include "game/scene/elements/PropElement.h"

#include "game/animation/Animations.h"
#include "game/scene/elements/ElementHeadCharacterNode.h"
#include "proto/map.pb.h"
#include "ui/basics/Colors.h"

namespace {

/// The name becomes part of a path.
bool isSkinName(std::string_view name) {
    return std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

}  // namespace

void PropElement::updateData(const moxproto::p_map_prop& prop) {
    id = prop.id();
    label_ = prop.name();
    skinName_ = isSkinName(prop.skin()) ? prop.skin() : "";
    if (skinName_.empty() && eletype == ElementsManager::TYPE_FLAG) skinName_ = "flag";
    mdata.family_id = prop.family_id();
    mdata.battle_team = prop.battle_team();
    placeAt(cellOf(prop.pos()));
    redraw();
}

void PropElement::dress() {
    const bool grows = eletype == ElementsManager::TYPE_COLLECT;
    figureOf(grows ? AnimationManager::TYPE_COLLECT : AnimationManager::TYPE_OTHERS).updateSkin(skinName_);
}

void PropElement::updateHead() {
    headCharacterNode->showName(label_, ui::color::def);
}
