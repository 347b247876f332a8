/*
 * Turns market replies into the state of the red dot, which stays lit through later replies until
 * one arrives after the panel was opened.
 */
#include "features/events/blackMarket/BlackmarketModel.h"

#include <algorithm>

#include "proto/black_market.pb.h"

void BlackmarketModel::updateInfo(const moxproto::m_black_market_info_toc& info) {
    if (isClicked_) {
        isNExist_ = false;
    } else if (info.can_buy() && std::ranges::any_of(info.list(), [](const auto& offer) {
                   return offer.buy_num() != offer.total_num();
               })) {
        isNExist_ = true;
    }
    notifyChanged();
}

// Leaves the dot itself alone: it goes out at the next updateInfo().
void BlackmarketModel::setClickStatus(bool clicked) {
    if (isNExist_) isClicked_ = clicked;
}
