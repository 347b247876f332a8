/*
 * Joins the acts from the tables with the states the server sends. The table part is built once,
 * while each message replaces the states whole, works out the red dot, and then tells the
 * listeners.
 */
#include "features/recharge/giftFashion/GiftGoldenFashionModel.h"

#include <algorithm>

#include "base/Containers.h"
#include "config/ActIconConstant.h"
#include "config/Builders.h"
#include "config/codes/ClaimStatus.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "runtime/events/Dispatcher.h"

const GiftGoldenFashionModel::ActConfig& GiftGoldenFashionModel::getActConfig(int64_t iconId) {
    if (isActConfigInit_) return actConfig_;
    isActConfigInit_ = true;
    actConfig_.acts = config::sortedBy(config::rowsWhere(gameconfig::cfg_fashion_mission_act(),
                                                         [iconId](const ActRow& row) { return row.icon() == iconId; }),
                                       &ActRow::sort);
    for (const auto& row : actConfig_.acts) actConfig_.labels.push_back(row.title_name());
    return actConfig_;
}

void GiftGoldenFashionModel::saveData(const moxproto::m_fashion_mission_info_toc& info) {
    // Cleared first, so an act the server no longer lists loses its state.
    data_.clear();
    for (const auto& act : info.act_list()) data_[act.act_id()] = act;
    isNoticeStatus_ =
        std::ranges::any_of(data_, [](const auto& entry) { return entry.second.state() == CLAIM_CLAIMABLE; });
    // Sent only after the states and the notice flag are both new, as listeners read them back at
    // once.
    data_change.emit();
    dispatchEvent<EventType::UPDATE_MAINUI_ACT_PUSH_VIEW>({.actId = ActIconConstant::ICON_GIFTFASHION});
}

const GiftGoldenFashionModel::Act* GiftGoldenFashionModel::findAct(int64_t actId) const {
    return findIn(data_, actId);
}

int GiftGoldenFashionModel::updateLabel(int64_t iconId) {
    const auto& acts = getActConfig(iconId).acts;
    for (int tab = 1; tab <= static_cast<int>(acts.size()); ++tab) {
        const Act* act = findAct(acts.at(tab - 1).act_id());
        // An act without a state does not count as in progress. With a claimable first act and an
        // unmet second the result is 2.
        if (act && act->state() == CLAIM_UNMET) return tab;
    }
    return 1;
}
