/*
 * Shows the member's guild contribution and the goods on sale, and requests a purchase once it is
 * confirmed. The panel reads everything from the shared FamilyModel: building it asks for the
 * member's record and the goods, and the watches redraw when either changes. A cell's button
 * passes only the good's id, so a tap is judged by the price and stock that the model holds at
 * that moment.
 */
#include "features/guild/familyShop/FamilyShopView.h"

#include "base/Text.h"
#include "features/guild/FamilyController.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/family/FamilyModel.h"
#include "game/util/Names.h"
#include "game/widgets/goods/RewardStrip.h"
#include "ui/controls/ButtonKind.h"
#include "ui/lists/TableView.h"
#include "ui/windows/AlertView.h"

namespace {

FamilyModel& familyShopViewModel() {
    return FamilyModel::getInstance();
}

void buy(int64_t itemId) {
    const auto& goods = familyShopViewModel().getFamilyShopGoods();
    const auto entry = std::find_if(goods.begin(), goods.end(), [&](const auto& each) { return each.id() == itemId; });
    if (entry == goods.end()) return;
    // Stock comes first, so a sold-out good is reported as such even to a member who could not pay
    // for it.
    if (entry->num() <= 0) return ui::showTip("物品已经没有库存了！");
    const auto* mine = familyShopViewModel().getFamilyMyinfo();
    if (!mine) return;
    // A price equal to the contribution passes: with 300, a good at 300 can be bought and one at
    // 301 cannot.
    if (entry->price() > mine->family_contribution()) return ui::showTip("贡献度不足！");
    ui::confirm(
        HtmlUtil::format("确定使用{}贡献度购买{}吗？", entry->price(), GameUtil::getItemName(itemId)),
        [itemId] { dispatchEvent<EventType::REQUEST_BUY_FAMILY_SHOP_ITEM>({itemId}); }, "bugfmlgoods");
}

void fillGoods(TableCell& cell, const FamilyShopGoodsRecord& entry) {
    cell.placeOnce("icon", [] { return ui::newGoodsIcon(config::Item{}); }).setModel(GoodsModel::create(entry.id(), 1));
    cell.setText("name", GameUtil::getItemName(entry.id()));
    cell.setText("price", "消耗贡献度：" + text::number(entry.price()));
    cell.setText("stock", "剩余：" + text::number(entry.num()) + "个", ui::color::red);
    cell.place("buy", ui::newYellow3Button("购 买", [id = entry.id()] { buy(id); })).kind(ButtonKind::Buys);
}

}  // namespace

FamilyShopView::FamilyShopView(const OpenCloseRequest&) : BasePanel({.style = 1}) {}

void FamilyShopView::build() {
    setTitleTxt("帮派商店");
    // Stands until the model has the member's record, since showContribution leaves the text alone
    // without one.
    setText("contribution", "贡献度：0");
    watch(familyShopViewModel().familyInfo, &FamilyShopView::showContribution);
    watch(familyShopViewModel().selfPage, &FamilyShopView::showContribution);
    watch(familyShopViewModel().shopGoods, &FamilyShopView::showGoods);
    // Only to refresh the contribution: the guild panel, pushed over the shop, would hide it.
    FamilyController::getInstance().refreshFamily();
    dispatchEvent<EventType::REQUEST_FAMILY_SHOP_ITEM>();
}

void FamilyShopView::onCloseClickedHandler() {
    closePanel(EventType::OPEN_CLOSE_FAMILY_SHOP_VIEW);
}

void FamilyShopView::showContribution() {
    if (const auto* mine = familyShopViewModel().getFamilyMyinfo())
        setText("contribution", "贡献度：" + text::number(mine->family_contribution()));
}

void FamilyShopView::showGoods() {
    auto* list = find<ListView<FamilyShopGoodsRecord>>("list");
    const auto& goods = familyShopViewModel().getFamilyShopGoods();
    // The list is made when goods first come and reused afterwards. Two goods fill one row and
    // need no scroll bar.
    if (!list)
        list = &place(
            "list",
            ui::newList<FamilyShopGoodsRecord>(
                {.cell = "FamilyShopView.goods", .columns = 2, .gap = 6, .scrollBar = goods.size() > 2}, fillGoods));
    list->show(goods);
}
