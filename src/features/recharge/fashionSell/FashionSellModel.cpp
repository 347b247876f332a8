/*
 * Keeps the last state of the sale that the server sent and turns its packed texts into values the
 * view can draw. A new state replaces the old one whole, then signals listeners, and may ask the
 * main screen to rebuild a floor of icons.
 */
#include "features/recharge/fashionSell/FashionSellModel.h"

#include "base/Text.h"
#include "features/mainScreen/MainUIEvents.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"

namespace {

/// The main screen's floor of activity icons that the sale's icon stands on.
constexpr int ICON_FLOOR = 3;
constexpr int64_t FEN_A_YUAN = 100;

int64_t numberAt(const std::vector<std::string>& parts, size_t place) {
    return place < parts.size() ? text::toInt(parts[place]).value_or(0) : 0;
}

}  // namespace

void FashionSellModel::saveData(const moxproto::m_skin_sale_info_toc& info) {
    const int64_t now = gameGlobal().serverTime;
    // Must be worked out before end_time_ is overwritten. At time 1000 a stored end of 0 and a
    // deadline of 1600 begin the sale; a later deadline of 1900 does not, as 1600 is still ahead.
    const bool begins = end_time_ <= now && info.deadline() > now;
    selllist_.assign(info.skin_list().begin(), info.skin_list().end());
    end_time_ = info.deadline();
    hasState_ = true;
    fashionsell_data_change.emit();
    if (begins) dispatchEvent<EventType::REQUEST_MODIFY_MAINUI_ICON>({.floor = ICON_FLOOR});
}

// Marks one skin as bought without a new server state; an unknown rmbBuy changes nothing and
// signals nothing.
void FashionSellModel::updateBuyStatus(int64_t rmbBuy) {
    const auto found = std::ranges::find(selllist_, rmbBuy, &moxproto::p_skin_sale::rmb_buy);
    if (found == selllist_.end()) return;
    found->set_is_bought(1);
    fashionsell_data_change.emit();
}

FashionLook FashionSellModel::lookOf(const moxproto::p_skin_sale& skin) {
    const auto parts = text::split(skin.res(), "|");
    return {.name = numberAt(parts, 0), .clothes = numberAt(parts, 1), .weapon = numberAt(parts, 2)};
}

std::vector<config::Item> FashionSellModel::rewardsOf(const moxproto::p_skin_sale& skin) {
    std::vector<config::Item> items;
    if (skin.reward().empty()) return items;
    for (const auto& entry : text::split(skin.reward(), ",")) {
        const auto parts = text::split(entry, "|");
        const int64_t id = numberAt(parts, 0);
        // A missing or unreadable id has become 0 by now, so "junk" and "|3" both end here.
        if (id <= 0) continue;
        items.push_back({.typeid_ = id, .num = numberAt(parts, 1), .bind = numberAt(parts, 2) > 0});
    }
    return items;
}

std::string FashionSellModel::priceCaption(int64_t fen) {
    return text::number(static_cast<double>(fen) / FEN_A_YUAN) + "元购买";
}
