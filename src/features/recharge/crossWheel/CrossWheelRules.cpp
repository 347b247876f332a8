/*
 * Pure functions over a draw's entries, without panel or state of their own: showcase picks one
 * entry, targetSlot finds its slot, and winningsOf sums up the whole draw.
 */
#include "features/recharge/crossWheel/CrossWheelRules.h"

#include <algorithm>

namespace crossWheel {

namespace {

// Item id 0 marks a share of the pool; item_num is then its percentage and gold the diamonds won.
bool isPoolWin(const Entry& entry) {
    return entry.item_id() == 0;
}

}  // namespace

const Entry& showcase(const Entries& entries) {
    // Throws on an empty draw, which the controller filters out beforehand.
    const Entry* pick = &entries.at(0);
    for (const Entry& entry : entries) {
        // The count is compared across kinds too: 9 of an item replace a pool win of 5.
        if ((!isPoolWin(*pick) && isPoolWin(entry)) || pick->item_num() < entry.item_num()) pick = &entry;
    }
    return *pick;
}

int targetSlot(const moxproto::m_cross_wheel_info_toc& info, const Entry& entry) {
    const int slots = std::min(info.rewards_size(), SLOTS);
    for (int slot = 1; slot <= slots; ++slot) {
        const auto& reward = info.rewards(slot - 1);
        if (reward.key() != entry.item_id()) continue;
        // Pool slots share key 0, so the percentage tells them apart.
        if (isPoolWin(entry) && reward.val() != entry.item_num()) continue;
        return slot;
    }
    return 1;
}

void appendSelfLog(Entries& log, const Entries& drawn) {
    log.insert(log.end(), drawn.begin(), drawn.end());
    // Runs from 51 entries on, so stepping back 51 from the end stays inside the log.
    if (log.size() > SELF_LOG_MOST) log.erase(log.begin(), log.end() - static_cast<std::ptrdiff_t>(SELF_LOG_KEPT));
}

Winnings winningsOf(const Entries& drawn) {
    Winnings winnings;
    for (const Entry& entry : drawn) {
        if (isPoolWin(entry)) {
            winnings.gold += entry.gold();
        } else if (std::ranges::find(winnings.items, entry.item_id(), &Entry::item_id) == winnings.items.end()) {
            winnings.items.push_back(entry);
        }
    }
    return winnings;
}

}  // namespace crossWheel
