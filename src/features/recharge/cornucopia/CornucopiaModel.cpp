/*
 * Holds the last pot list received and, for each pot, the number of days ready to claim, from
 * which the red dot follows. A full list replaces everything, while buy and fetch replies patch
 * one pot in place. Counts are renewed before the signals go out, so listeners read numbers that
 * match the list.
 */
#include "features/recharge/cornucopia/CornucopiaModel.h"

#include <algorithm>

#include "base/Log.h"

namespace {

constexpr int64_t FIRST_DAY = 1;

}  // namespace

void CornucopiaModel::setInfo(const moxproto::m_pot_info_toc& reply) {
    msg_ = reply;
    // recount writes just the pots in the new list, so without this a pot that is gone would keep
    // its count and could hold the red dot on.
    tipnums_.clear();
    for (const auto& pot : msg_.pot_list()) recount(pot);
    leftTime_ = msg_.end_time();
    data_change.emit();
    comucopia_update.emit();
}

const moxproto::p_pot* CornucopiaModel::findPot(int64_t id) const {
    const auto found = std::ranges::find(msg_.pot_list(), id, &moxproto::p_pot::id);
    return found == msg_.pot_list().end() ? nullptr : &*found;
}

moxproto::p_pot* CornucopiaModel::potOf(int64_t id) {
    auto& pots = *msg_.mutable_pot_list();
    const auto found = std::ranges::find(pots, id, &moxproto::p_pot::id);
    if (found == pots.end()) gprint("聚宝盆：没有第{}个宝盆", id);
    return found == pots.end() ? nullptr : &*found;
}

// The count follows the days themselves, so that a claim of a day that the list does not know changes nothing.
void CornucopiaModel::recount(const moxproto::p_pot& pot) {
    tipnums_[pot.id()] = std::ranges::count(pot.day_list(), CLAIM_CLAIMABLE, &moxproto::p_pot_day::fetch_status);
}

bool CornucopiaModel::isNotice() const {
    return std::ranges::any_of(tipnums_, [](const auto& entry) { return entry.second > 0; });
}

int64_t CornucopiaModel::getTipNum(int64_t id) const {
    const auto found = tipnums_.find(id);
    return found == tipnums_.end() ? 0 : found->second;
}

void CornucopiaModel::setBuyState(int64_t id) {
    if (!hasPots()) return;
    moxproto::p_pot* pot = potOf(id);
    if (!pot) return;
    pot->set_buy_status(POT_BOUGHT);
    // Other days keep their status: if none was claimable, the recount gives 1 and isNotice turns
    // true.
    for (auto& day : *pot->mutable_day_list())
        if (day.day() == FIRST_DAY) day.set_fetch_status(CLAIM_CLAIMABLE);
    recount(*pot);
    data_change1.emit(id);
    comucopia_update.emit();
}

void CornucopiaModel::setFetchState(int64_t id, int64_t day) {
    if (!hasPots()) return;
    moxproto::p_pot* pot = potOf(id);
    if (!pot) return;
    for (auto& entry : *pot->mutable_day_list())
        if (entry.day() == day) entry.set_fetch_status(CLAIM_CLAIMED);
    // Claiming one of two claimable days leaves 1, so the red dot stays on.
    recount(*pot);
    data_change1.emit(id);
    comucopia_update.emit();
}
