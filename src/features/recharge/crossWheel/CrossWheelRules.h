#pragma once

#include <cstdint>
#include <vector>

#include "proto/cross_wheel.pb.h"

/// What the wheel decides about a draw's result, apart from drawing it.
namespace crossWheel {

using Entry = moxproto::p_cross_wheel_log;
using Entries = std::vector<Entry>;

inline constexpr int SLOTS = 8;
/// A personal log longer than this is cut to its newest `SELF_LOG_KEPT` entries.
inline constexpr size_t SELF_LOG_MOST = 50, SELF_LOG_KEPT = 51;

/// The entry that the pointer lands on: a pool win beats an item win, else the larger count; the first of equals.
const Entry& showcase(const Entries& entries);
/// The first slot, from 1, that holds the entry's prize (for a pool win also its percentage); slot 1 for none.
int targetSlot(const moxproto::m_cross_wheel_info_toc& info, const Entry& entry);
/// Appends the draw to the log and cuts it as the rule says.
void appendSelfLog(Entries& log, const Entries& drawn);

/// What a draw hands over: one entry of each item won, the first of its kind, and the pool diamonds summed.
struct Winnings {
    std::vector<Entry> items;
    int64_t gold = 0;
};
Winnings winningsOf(const Entries& drawn);

}  // namespace crossWheel
