#pragma once

#include <cstdint>
#include <vector>

#include "runtime/events/EventArgs.h"

/// One goods of the festival's mystery shop as the shop reports it.
struct JieRiShopItems {
    std::vector<int64_t> sale_list;
    std::vector<int64_t> amount_list;
    std::vector<int64_t> today_bought_list;
    std::vector<int64_t> total_bought_list;
    int64_t shop_id = 0;
};

struct FestivalFetch {
    int64_t type = 0;
    int64_t id = 0;
};

DECLARE_EVENT(REQUEST_FESTIVAL_TIME);
DECLARE_EVENT(REQUEST_FESTIVAL_ISREWARD, int /*op_type*/);
DECLARE_EVENT(REQUEST_FESTIVAL_INFO, int64_t /*f_type*/);
DECLARE_EVENT(REQUEST_FESTIVAL_FETCH, FestivalFetch);
DECLARE_EVENT(REQUEST_FESTIVAL_HONGBAO_LIST, int /*page*/);
DECLARE_EVENT(REQUEST_FESTIVAL_LOG);
DECLARE_EVENT(REQUEST_FESTIVAL_SHOP_REFRESH, int /*type*/);
DECLARE_EVENT(JIERI_SHOP_ITEMS_RETURN, JieRiShopItems);
/// Asks the shop for a new assortment of the mystery shop once its free change is due.
DECLARE_EVENT(REQUEST_REFRESH_MYSTERIOUS_SHOP, int /*type*/);
