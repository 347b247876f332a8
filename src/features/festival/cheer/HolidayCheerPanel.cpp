#include "features/festival/cheer/HolidayCheerPanel.h"
#include "features/festival/cheer/ServerCells.h"

#include <algorithm>

#include "base/Text.h"
#include "features/festival/cheer/ExchangeTabs.h"
#include "features/festival/cheer/GiftTabs.h"
#include "features/festival/cheer/HolidayCheerModel.h"
#include "features/festival/cheer/HuntNianShouView.h"
#include "features/festival/cheer/PurchaseTabs.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/items/ItemEvents.h"
#include "game/util/Rewards.h"
#include "proto/jieri2.send.h"

namespace {

using Sub = HolidayCheerModel::Sub;

HolidayCheerModel& holidayCheerPanelModel() {
    return HolidayCheerModel::getInstance();
}

/// The page of a sub-activity; an id that this client does not know has none.
std::function<std::unique_ptr<Node>()> pageOf(int64_t id) {
    switch (id) {
        case Sub::DOUBLE_GOLD: return ui::pageOf<DoubleGoldView>(id);
        case Sub::LOGIN_GIFT: return ui::pageOf<LoginGiftView>(id);
        case Sub::RARE_TREASURES: return ui::pageOf<RareTreasuresView>(id);
        case Sub::DAILY_PURCHASE: return ui::pageOf<DailyPurchaseView>(id);
        case Sub::SINGLE_REFILL: return ui::pageOf<SingleRefillView>(id);
        case Sub::VALUE_REPLACEMENT: return ui::pageOf<ValueReplacementView>(id);
        case Sub::FIREWORKS: return ui::pageOf<FireworksCelebrationView>(id);
        case Sub::HUNT_NIAN_SHOU: return ui::pageOf<HuntNianShouView>(id);
        default: return [] { return ui::newNode(); };
    }
}

int64_t idOf(const moxproto::p_jieri2_act& act) {
    const auto numbers = festival::numbersIn(act.key());
    return numbers.empty() ? 0 : numbers.front();
}

}  // namespace

HolidayCheerPanel::HolidayCheerPanel(const OpenCloseRequest& request)
    : EventHall({.title = "欢度节日",
                 .isOn = [icon = request.iconid.value_or(0)] { return MainUIModel::getInstance().isIconOn(icon); }}),
      selectIndex_(request.index.value_or(1)) {}

void HolidayCheerPanel::build() {
    EventHall::build();
    // The tabs come with the answer to this, not from what the model kept of an earlier opening.
    watch(holidayCheerPanelModel().activeTags_update, [this] { createTableView(); });
    watch(holidayCheerPanelModel().HolidayCheerInfo_update, [this] { refreshBadges(); });
    // The exchanges' dots follow the bag.
    listen<EventType::BAG_GOODS_CHANGE>([this] { refreshBadges(); });
    send::m_jieri2_all_info_act_tos();
}

void HolidayCheerPanel::createTableView() {
    std::vector<moxproto::p_jieri2_act> acts = holidayCheerPanelModel().getActiveTags();
    if (acts.empty()) return;
    std::ranges::stable_sort(acts, {}, &moxproto::p_jieri2_act::val1);
    std::vector<Tab> tabs;
    for (const auto& act : acts) {
        const int64_t id = idOf(act);
        tabs.push_back(
            {.label = act.val2(), .page = pageOf(id), .badge = [id] { return holidayCheerPanelModel().isNotice(id); }});
    }
    if (built_) return setMenu(std::move(tabs));
    if (selectIndex_ < 1 || selectIndex_ > std::ssize(tabs)) selectIndex_ = 1;
    built_ = true;
    setMenu(std::move(tabs), selectIndex_);
}
