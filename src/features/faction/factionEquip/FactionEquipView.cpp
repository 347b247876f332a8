/*
 * Builds the faction equipment window from four tabs and opens the one named in the request,
 * counted from 1, or the first if none is named. The making and upgrading tabs carry badges that
 * are asked of the faction model.
 */
#include "features/faction/factionEquip/FactionEquipView.h"

#include "features/faction/faction/FactionModel.h"
#include "features/faction/factionEquip/FactionEquipTabs.h"
#include "game/items/ItemEvents.h"
#include "ui/tabs/TabHost.h"

void FactionEquipView::build() {
    setTitleTxt("阵营装备");
    tabs_ = &ui::placeTabs(*this,
                           {{.label = "制造",
                             .page = ui::pageOf<FactionEquipMakeView2>(),
                             .badge = [] { return FactionModel::getInstance().isNotice(FactionTitle::MAKE); }},
                            {.label = "进阶",
                             .page = ui::pageOf<FactionEquipUpgradeView2>(),
                             .badge = [] { return FactionModel::getInstance().isNotice(FactionTitle::ADVANCE); }},
                            {.label = "升级", .page = ui::pageOf<FactionEquipUpLevelView>()},
                            {.label = "回收", .page = ui::pageOf<FactionEquipRecyleView>()}},
                           {.index = request_.index.value_or(1)});
    // The badges depend on held materials, so a change of the bag asks for them again. tabs_ is
    // used unchecked and must be set before this.
    listen<EventType::BAG_GOODS_CHANGE>([this] { tabs_->refreshBadges(); });
}
