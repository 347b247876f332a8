/*
 * Shows the tiered discount shops: a column of tiers, the shown tier's goods in a table and one
 * button that buys what is left of them. A tap on a tier goes through updateChannel, which checks
 * the VIP level, records the tier, draws what the model holds and requests the list if the model
 * has none. When the model signals a change for the shown shop, updateData runs updateChannel
 * again, now with goods to draw. The shown tier and the last computed price are kept between these
 * steps, and the purchase of everything works from them.
 */
#include "features/recharge/daySpecial/DaySpecialView.h"

#include "base/Text.h"
#include "config/derived/Shops.h"
#include "features/inventory/shop/ShopController.h"
#include "features/recharge/daySpecial/DaySpecialController.h"
#include "features/recharge/daySpecial/DaySpecialModel.h"
#include "game/items/GoodsModel.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "tables/itemVO.h"
#include "ui/basics/Nodes.h"
#include "ui/basics/RedPoint.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/UIButton.h"
#include "ui/lists/TableView.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlUtil.h"
#include "ui/text/Labels.h"
#include "ui/text/MultiLabel.h"
#include "ui/text/StrikeThrough.h"
#include "ui/windows/AlertView.h"

namespace {

using DaySpecialViewModel = DaySpecialModel;

// DAY_SPECIAL_VIEW_PRICE_AMOUNT picks the part of the oneKeyPrice label that showGoods rewrites.
// build lists the number as the first part, ahead of the gold picture, so reordering those parts
// means changing this constant too.
constexpr int GOODS_A_ROW = 2, DAY_SPECIAL_VIEW_PRICE_AMOUNT = 1;
constexpr float DAY_SPECIAL_VIEW_ICON_SCALE = 0.8f;
constexpr const char* SILENCE_TAG = "onekeybuydayspecial";

DaySpecialViewModel& daySpecialViewModel() {
    return DaySpecialViewModel::getInstance();
}

std::string tierName(int tier) {
    return "tier" + std::to_string(tier);
}

bool mayShow(const DaySpecialTier& tier) {
    return myRole().super_vip_level() >= tier.vipLevel;
}

// goods.id finds the shop3 row, and that row's typeId finds the item for the name and colour. With
// no shop row the cell still gets a value in each field: typeId 0, an empty name, colour 1 and a
// list price of 0.
void fillGoods(TableCell& cell, const DaySpecialGoods& goods) {
    const auto* row = gameconfig::shop3().find(goods.id);
    const auto item = row ? gameconfig::itemVO().find(row->typeId()) : std::nullopt;
    // The icon is made once for a cell and only its model is set again on a later fill.
    cell.placeOnce("icon", [] { return Node::make<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true}); })
        .setModel(GoodsModel::create(row ? row->typeId() : 0));
    cell.get<GoodsItem>("icon").setScale(DAY_SPECIAL_VIEW_ICON_SCALE);
    cell.setText("name", item ? item->name() : "", ui::goodsColor(item ? item->color() : 1));
    ui::strikeThrough(cell.setText("listPrice", text::number(row ? row->price() : 0), ui::color::grey));
    cell.setText("price", text::number(DaySpecialViewModel::discountedPrice(goods.id)), ui::color::yellow);
    cell.setText("count", text::number(goods.sale_num), goods.sale_num > 0 ? ui::color::green : ui::color::red);
    // The button is placed on each fill because its callback captures this goods' id; one kept
    // from an earlier fill would buy the earlier goods. A tap buys a single piece, and does
    // nothing if the shop row is not found.
    auto& buy = cell.place("buy", ui::newYellow3Button("购   买", [id = goods.id] {
                               if (const auto* shopRow = gameconfig::shop3().find(id))
                                   ShopController::buyGoodsHandler(shopRow->shopId(), shopRow->goodsId(), 1);
                           }));
    buy.kind(ButtonKind::Buys).setGrey(goods.sale_num <= 0);
    buy.enable(goods.sale_num > 0);
}

}  // namespace

void DaySpecialView::build() {
    setTitleLabel("#daySpecial/title.png");
    for (int tier = 1; tier <= static_cast<int>(DAY_SPECIAL_TIERS.size()); ++tier) {
        auto& cell = place(tierName(tier), ui::newView("DaySpecialView.tier"));
        cell.setPicture("caption", fmt::format("#daySpecial/tier{}.png", tier));
        ui::onTap(cell, [this, tier] { updateChannel(tier); });
    }
    place("digit", ui::newLabelAtlas("1", {"number/daySpecial.png"}));
    place("oneKeyPrice", ui::newMultiLabel({{"0", ui::color::yellow}, {.picture = "#common/gold.png"}}));
    place("oneKey", ui::newRed1Button("一键购买", [this] { buyAll(); })).kind(ButtonKind::Buys);
    watch(daySpecialViewModel().listChanged, [this](int64_t shopId) { updateData(shopId); });
    // This comes last because updateChannel draws into the nodes placed above. If the role may not
    // see even the first tier, it returns early with a tip and tier_ keeps its initial 1.
    updateChannel(1);
}

// Tiers count from 1 and the array from 0, hence the subtraction; tier 1 reads element 0.
int64_t DaySpecialView::shownShop() const {
    return DAY_SPECIAL_TIERS.at(tier_ - 1).shopId;
}

void DaySpecialView::updateChannel(int tier) {
    const DaySpecialTier& shown = DAY_SPECIAL_TIERS.at(tier - 1);
    // The check stands before tier_ is changed, so a tap on a barred tier leaves the current tier,
    // its goods and its price as they were.
    if (!mayShow(shown)) return ui::showTip("VIP等级不足，无法查看");
    tier_ = tier;
    setPicture("desc", fmt::format("#daySpecial/desc{}.png", tier));
    refreshTiers();
    // Until the tier's list comes, nothing of another tier's goods or price stands for it.
    showGoods();
    // The list is requested only when the model has none. updateData calls this method on each
    // change of the shown shop, so an unconditional request would be sent again for each list that
    // arrives.
    if (!daySpecialViewModel().getDaySpecialShopItemList(shown.shopId))
        DaySpecialController::requestDaySpecialItem(shown.shopId);
}

void DaySpecialView::updateData(int64_t shopId) {
    // The red points cover all tiers, so they are redrawn whichever shop changed; the goods only
    // when it is the shown one.
    refreshTiers();
    if (shopId == shownShop()) updateChannel(tier_);
}

void DaySpecialView::refreshTiers() {
    for (int tier = 1; tier <= static_cast<int>(DAY_SPECIAL_TIERS.size()); ++tier) {
        const DaySpecialTier& shown = DAY_SPECIAL_TIERS.at(tier - 1);
        auto& cell = get<BaseLayer>(tierName(tier));
        cell.get<Node>("caption").setGrey(!mayShow(shown));
        cell.setShown({"selected"}, tier == tier_);
        // A shop whose number is not known yet counts as 0, and a negative number is raised to 0.
        ui::changeRedPoint(
            cell, std::max<int64_t>(0, daySpecialViewModel().getDaySpecialShopItemNum(shown.shopId).value_or(0)));
    }
}

void DaySpecialView::showGoods() {
    const auto* list = daySpecialViewModel().getDaySpecialShopItemList(shownShop());
    // The price is set before the early return below, so a tier without a list does not keep the
    // price of the tier shown before it, and buyAll does not ask with that old amount.
    oneKeyPrice_ = daySpecialViewModel().oneKeyPrice(shownShop());
    get<MultiLabel>("oneKeyPrice").setString(text::number(oneKeyPrice_), DAY_SPECIAL_VIEW_PRICE_AMOUNT);
    auto* table = find<TableView>("goods");
    // An empty tier hides the table instead of removing it; the next tier with goods shows the
    // same table again.
    if (!list || list->empty()) {
        if (table) table->setVisible(false);
        return;
    }
    const auto count = static_cast<int>(list->size());
    if (!table) {
        table = &place("goods",
                       ui::newSimpleTableview({.cell = "DaySpecialView.entry",
                                               .columns = GOODS_A_ROW,
                                               .gap = 6,
                                               .updateCell = [this](TableCell& cell, int index) {
                                                   // The list is looked up at each cell update, not
                                                   // captured, because the one table serves whichever
                                                   // tier is shown. Indexes count from 1, and the bound
                                                   // check covers a list that has become shorter than
                                                   // the count the table was last given.
                                                   const auto* shown =
                                                       daySpecialViewModel().getDaySpecialShopItemList(shownShop());
                                                   if (shown && index <= static_cast<int>(shown->size()))
                                                       fillGoods(cell, shown->at(index - 1));
                                               }}));
    }
    table->setVisible(true);
    table->flushView(count);
    table->scrollToIndex(1);
}

void DaySpecialView::buyAll() {
    if (oneKeyPrice_ <= 0) return;
    ui::confirm(
        HtmlUtil::format("确定消耗{}钻石一键购买所有商品？", oneKeyPrice_),
        [shop = shownShop()] { DaySpecialController::requestOneKeyBuy(shop); }, SILENCE_TAG);
}
