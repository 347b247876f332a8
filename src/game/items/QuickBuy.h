#pragma once

#include <cstdint>

/// Opens the quick-buy dialog for an item, shown as bound if so asked. False, and nothing opens, for one that the
/// quick-buy shop does not sell.
bool offerQuickBuy(int64_t typeId, bool isBind = false);
