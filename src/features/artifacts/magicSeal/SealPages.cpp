/*
 * Helpers that turn a seal or a material into what the upgrade and recast pages display: icons,
 * lists and counts. They keep no state of their own.
 */
#include "features/artifacts/magicSeal/SealPages.h"

#include "game/items/BagModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/tip/GoodsTip.h"
#include "ui/text/HtmlUtil.h"

namespace sealPages {

namespace {

void tipWithoutButtons(const GoodsPtr& goods) {
    // Tests the type id rather than the goods id, so an icon made from a type alone, such as a
    // material, can still open its tip.
    if (goods && goods->typeId() != 0) GoodsTip::showGoodsTip(goods, {.hideButtons = true, .noCompare = true});
}

}  // namespace

std::unique_ptr<GoodsItem> iconOf(GoodsPtr goods) {
    return std::make_unique<GoodsItem>(std::move(goods),
                                       GoodsItemOptions{.clickEnable = true, .clickCallback = tipWithoutButtons});
}

bool isWorn(const GoodsModel& seal) {
    // A seal without a goods id counts as not worn, whatever its load position says.
    return seal.id() != 0 && seal.p_goods().loadposition != 0;
}

GoodsList joined(GoodsList first, const GoodsList& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Markup countText(const config::Item& material) {
    const int64_t held = BagModel::getInstance().getKindOfGoodsModelByTypeid(material.typeid_)->num();
    // With 12 held and 5 needed this reads "12/5".
    return HtmlUtil::format("{}/{}", held, material.num);
}

}  // namespace sealPages
