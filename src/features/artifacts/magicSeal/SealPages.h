#pragma once

#include <memory>

#include "config/CellValues.h"
#include "game/items/GoodsModel.h"

class GoodsItem;
class Markup;

/// What the upgrade and recast pages of the magic-seal panel both show of a seal.
namespace sealPages {

/// A seal's icon, whose tap shows its tip without buttons.
std::unique_ptr<GoodsItem> iconOf(GoodsPtr goods);
bool isWorn(const GoodsModel& seal);
GoodsList joined(GoodsList first, const GoodsList& second);
/// "held/needed" of a material.
Markup countText(const config::Item& material);

}  // namespace sealPages
