#pragma once

#include <cstdint>
#include <vector>

#include "proto/merge.pb.h"
#include "runtime/events/EventArgs.h"

/// The gifts of the merge shop that the role has bought.
struct MergeShopItems {
    std::vector<int64_t> items;
};
DECLARE_EVENT(HEFU_SHOP_ITEMS, MergeShopItems);

/// The half-price advancement that the role has bought, if any.
DECLARE_EVENT(RECV_HEFU_JINJIE_INFO_TOC, moxproto::m_merge_jinjie_info_toc);

/// A recharge rebate was claimed.
DECLARE_EVENT(M_PAY_REBATE_FETCH_TOC);
