/*
 * Builds the magic-seal window as four side tabs and fills the wear tab. The wear tab redraws its
 * worn slots and its bag list together, once when built and again on ROLE_EQUIP_CHANGED. Taps on
 * slots and on listed seals lead to the same item tip.
 */
#include "features/artifacts/magicSeal/MagicSealView.h"

#include "features/artifacts/magicSeal/MagicSealModel.h"
#include "features/artifacts/magicSeal/SealList.h"
#include "game/items/ItemEvents.h"
#include "game/items/WornModel.h"
#include "game/util/Names.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/tip/GoodsTip.h"
#include "ui/tabs/TabHost.h"

namespace {

void tipWithButtons(const GoodsPtr& goods) {
    if (goods && goods->id() != 0) GoodsTip::showGoodsTip(goods, {.noCompare = true});
}

}  // namespace

void MagicSealView::build() {
    setTitleTxt("魔 印 系 统");
    // The page order must match the MAGIC_SEAL_TAB_ constants, which count from 1: a request with
    // index 3 means the recast page. Without an index the wear page opens.
    ui::placeTabs(*this,
                  {{"装\n备", ui::pageOf<WearView>()},
                   {"升\n阶", ui::pageOf<UpgradeView>()},
                   {"重\n铸", ui::pageOf<RecastView>()},
                   {"回\n收", ui::pageOf<RecycleView>()}},
                  {.style = ui::SIDE_TABS, .index = request_.index.value_or(MAGIC_SEAL_TAB_WEAR)});
}

// --- Wear

void WearView::build() {
    list_ = &place("list", Node::make<SealList>(SealListOptions{.onSelect = tipWithButtons}));
    listen<EventType::ROLE_EQUIP_CHANGED>([this] { refresh(); });
    // Must follow the placing of the list, since refresh() uses list_ unchecked.
    refresh();
}

void WearView::refresh() {
    for (size_t i = 0; i < MagicSealModel::magicSealposition.size(); ++i) {
        const std::string slot = "slot" + std::to_string(i + 1);
        GoodsPtr worn = WornModel::getInstance().getEquipsByLoadPosition(MagicSealModel::magicSealposition[i]);
        // An empty slot still gets an icon, built from null and not clickable, so a seal taken off
        // leaves no old picture behind.
        auto& icon = place(slot, std::make_unique<GoodsItem>(worn, GoodsItemOptions{.clickEnable = worn != nullptr,
                                                                                    .clickCallback = tipWithButtons}));
        const std::string name = worn ? GameUtil::getItemName(worn->typeId()) : "";
        setText(slot + "Name", name);
        (void)icon;
    }
    list_->show(MagicSealModel::bagSeals());
}
