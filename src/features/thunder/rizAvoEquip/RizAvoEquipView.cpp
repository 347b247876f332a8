/*
 * Builds the thunder equipment window from four tabs and opens it at the one the request names.
 * Only the making tab carries a badge, which asks the faction model for its thunder notice.
 */
#include "features/thunder/rizAvoEquip/RizAvoEquipView.h"

#include "features/faction/faction/FactionModel.h"
#include "features/thunder/rizAvoEquip/RizAvoEquipTabs.h"
#include "game/items/ItemEvents.h"
#include "ui/tabs/TabHost.h"

void RizAvoEquipView::build() {
    setTitleTxt("雷霆装备");
    // The order is part of the interface: callers choose a tab by its number, counted from 1, so 2
    // opens making.
    tabs_ = &ui::placeTabs(*this,
                           {{.label = "雷霆技能", .page = ui::pageOf<RizAvoEquipSkillView>()},
                            {.label = "制作",
                             .page = ui::pageOf<RizAvoEquipMakeView>(),
                             .badge = [] { return FactionModel::getInstance().isNotice(FactionTitle::THUNDER); }},
                            {.label = "进阶", .page = ui::pageOf<RizAvoEquipUpLevelView>()},
                            {.label = "回收", .page = ui::pageOf<RizAvoEquipRecyleView>()}},
                           {.index = request_.index.value_or(1)});
    // Bag changes can alter what the badge reports, so it is asked again after each.
    listen<EventType::BAG_GOODS_CHANGE>([this] { tabs_->refreshBadges(); });
}
