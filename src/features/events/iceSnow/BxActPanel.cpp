/*
 * Makes a tab for each activity in the model and makes them anew on each list or red-dot signal.
 * build() sets its watches first and then requests the list; the reply goes through the controller
 * to the model, whose signal runs updateTable().
 */
#include "features/events/iceSnow/BxActPanel.h"

#include "config/ActIconConstant.h"
#include "features/events/iceSnow/BxActModel.h"
#include "features/events/iceSnow/BxActViews.h"
#include "features/mainScreen/MainUIModel.h"
#include "proto/bingxue.send.h"

namespace {

BxActModel& bxActPanelModel() {
    return BxActModel::getInstance();
}

std::function<std::unique_ptr<Node>()> pageOf(const moxproto::p_bingxue_act& act) {
    switch (act.type()) {
        case BxActModel::LOGIN: return ui::pageOf<BxActLoginRewardView>(act.id());
        case BxActModel::PAY: return ui::pageOf<BxActPayRebateView>(act.id());
        case BxActModel::WABAO: return ui::pageOf<BxActWabaoRebateView>(act.id());
        case BxActModel::CROSS_WABAO: return ui::pageOf<BxActCrossWabaoView>(act.id());
        // Takes no id, as the model holds a single recharge-choice record and no map of them.
        case BxActModel::LEI_CHONG: return ui::pageOf<BxActLeichongView>();
        default: return {};  // a kind that this client does not know: an empty page
    }
}

bool bxActPanelIsOn() {
    return MainUIModel::getInstance().isIconOn(ActIconConstant::ICON_BXACT);
}

}  // namespace

BxActPanel::BxActPanel(const OpenCloseRequest& request)
    : EventHall({.title = "冰雪庆典", .badgeText = "N", .isOn = bxActPanelIsOn}),
      defaultIndex_(request.index.value_or(1)) {}

void BxActPanel::build() {
    EventHall::build();
    // The tabs come with the answer to this, not from what the model kept of an earlier opening.
    watch(bxActPanelModel().act_list_change, [this] { updateTable(); });
    watch(bxActPanelModel().act_notice_info_change, [this] { updateTable(); });
    send::m_bingxue_all_info_tos();
}

void BxActPanel::updateTable() {
    const auto acts = bxActPanelModel().getActList();
    // Returning here leaves built_ false, so the requested place still waits for the first list
    // that has activities.
    if (acts.empty()) return;
    std::vector<Tab> tabs;
    for (const auto& act : acts)
        tabs.push_back({.label = act.name(), .page = pageOf(act), .badge = [id = act.id()] {
                            // The id is captured by value because `act` refers into `acts`, which
                            // ends with this function, while the badge is asked later.
                            return bxActPanelModel().isNoticeAct(id);
                        }});
    // The first menu passes the requested place, counted from 1: with three tabs, 4 becomes 1 and
    // 3 stays. Later menus pass none.
    if (!built_) {
        // A place beyond the tabs shows the first.
        if (defaultIndex_ > std::ssize(tabs)) defaultIndex_ = 1;
        built_ = true;
        setMenu(std::move(tabs), defaultIndex_);
        return;
    }
    setMenu(std::move(tabs));
}
