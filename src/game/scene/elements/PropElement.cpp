/*
 * Shows a map object from its record: updateData stores the name and skin, and its redraw passes
 * them to the figure and the head tag.
 */
#include "game/scene/elements/PropElement.h"

#include "game/animation/Animations.h"
#include "game/scene/elements/ElementHeadCharacterNode.h"
#include "proto/map.pb.h"
#include "ui/basics/Colors.h"
#include "ui/basics/Nodes.h"

void PropElement::updateData(const moxproto::p_map_prop& prop) {
    id = prop.id();
    label_ = prop.name();
    // A name that fails isPlainName is dropped; a flag then falls back on its standard skin, other
    // kinds keep an empty name.
    skinName_ = ui::isPlainName(prop.skin()) ? prop.skin() : "";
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
