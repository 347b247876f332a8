/*
 * Shows a thing on the ground as an icon with a line of text above it. `updateData` stores the
 * message, places the element and asks for a redraw; `dress` and `updateHead` then read the stored
 * message.
 */
#include "game/scene/elements/DropElement.h"

#include <fmt/format.h>

#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "game/scene/elements/ElementHeadCharacterNode.h"
#include "tables/itemVO.h"
#include "ui/basics/Colors.h"

namespace {

constexpr float ICON_SIDE = 34;

// Tries the ground picture, then the item's own, and takes the first that is named and exists. An
// unknown item or a missing picture ends at the common one.
std::string pictureOf(const moxproto::p_map_dropthing& drop) {
    if (drop.ismoney()) return "#common/silver.png";
    if (const auto item = gameconfig::itemVO().find(drop.goodstypeid())) {
        for (const std::string& name : {item->groundPicId(), item->itemPicTempName()}) {
            std::string path = "icon/goods/" + name + ".png";
            if (!name.empty() && TextureCache::exists(path)) return path;
        }
    }
    return "#common/1.png";
}

}  // namespace

void DropElement::updateData(const moxproto::p_map_dropthing& drop) {
    dropInfo = drop;
    id = drop.id();
    placeAt(cellOf(drop.pos()));
    redraw();
}

Rect DropElement::bodyBox() const {
    return {-ICON_SIDE / 2, -ICON_SIDE / 2, ICON_SIDE, ICON_SIDE};
}

void DropElement::dress() {
    if (icon_) icon_->removeFromParent();
    icon_ = addChild(Sprite::create(pictureOf(dropInfo)), Z_FIGURE);
    icon_->setContentSize(ICON_SIDE, ICON_SIDE);
    // Starts 50 above its place and bounces down to it in 0.45 seconds.
    icon_->setPositionY(50);
    icon_->runAction(act::eased(Ease::BounceOut, act::moveTo(0.45f, {0, 0})));
}

void DropElement::updateHead() {
    if (dropInfo.ismoney()) {
        headCharacterNode->showFamily(fmt::format("{}元宝", dropInfo.num()), ui::color::yellow);
    } else if (const auto item = gameconfig::itemVO().find(dropInfo.goodstypeid())) {
        headCharacterNode->showFamily(item->name(), ui::goodsColor(item->color()));
    }
}
