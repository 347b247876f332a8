#include "features/events/dragonShield/LongdunActPanel.h"

#include "config/ActIconConstant.h"
#include "features/events/dragonShield/LongdunActLuckyPanView.h"
#include "features/events/dragonShield/LongdunActModel.h"
#include "features/events/dragonShield/LongdunActViews.h"
#include "features/mainScreen/MainUIModel.h"
#include "proto/shield_act.send.h"

namespace {

LongdunActModel& longdunActPanelModel() {
    return LongdunActModel::getInstance();
}

std::function<std::unique_ptr<Node>()> pageOf(int64_t kind) {
    switch (kind) {
        case SHIELD_MENU_JINGJI: return ui::pageOf<LongdunActJingJiView>();
        case SHIELD_MENU_LOGIN: return ui::pageOf<LongdunActLoginView>();
        case SHIELD_MENU_LIAN_PAY: return ui::pageOf<LongdunActLianPayView>();
        case SHIELD_MENU_DIAL: return ui::pageOf<LongdunActLuckyPanView>();
        case SHIELD_MENU_SHOP: return ui::pageOf<LongdunActShopBuyView>();
        case SHIELD_MENU_ACC_PAY: return ui::pageOf<LongdunActAccPayView>();
        default: return {};  // a sub-event that this client does not know: an empty page
    }
}

bool longdunActPanelIsOn() {
    return MainUIModel::getInstance().isIconOn(ActIconConstant::ICON_SHENDUNACT);
}

}  // namespace

// The request's tab is not used: the panel opens on the first sub-event that the server lists.
LongdunActPanel::LongdunActPanel(const OpenCloseRequest&)
    : EventHall({.title = "神盾活动", .badgeText = "N", .isOn = longdunActPanelIsOn}) {}

void LongdunActPanel::build() {
    EventHall::build();
    watch(longdunActPanelModel().menuChanged, [this] { redraw(); });
    watch(longdunActPanelModel().noticeChanged, [this] { refreshBadges(); });
    send::m_shield_act_list_tos();
}

void LongdunActPanel::onExit() {
    longdunActPanelModel().isrunning = false;
    EventHall::onExit();
}

void LongdunActPanel::redraw() {
    // Later menus change nothing: the tabs stand as the first one built them.
    if (built_ || longdunActPanelModel().getMenuInfo().empty()) return;
    built_ = true;
    std::vector<Tab> tabs;
    for (const auto& menu : longdunActPanelModel().getMenuInfo())
        tabs.push_back({.label = menu.name(), .page = pageOf(menu.type()), .badge = [kind = menu.type()] {
                            return longdunActPanelModel().isNoticeType(kind);
                        }});
    setMenu(std::move(tabs), 1);
}
