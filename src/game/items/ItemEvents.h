#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Geometry.h"
#include "runtime/events/EventArgs.h"

class GoodsModel;
struct GoodsRecord;
using GoodsPtr = std::shared_ptr<GoodsModel>;

struct SplitRequest {
    GoodsPtr goodsModel;
    int64_t num = 0;
};

struct GoodsRelease {
    Vec2 location;
    GoodsPtr model;
};

struct UsedGoods {
    int64_t type_id = 0;
    int position = 0;  ///< the bag cell last used; 0 for none
};

struct UseLimit {
    int64_t type_id = 0;
    int64_t cur_use_count = 0;
    int64_t max_use_count = 0;
};

// Requests.
DECLARE_EVENT(REQUEST_USE_GOODS, GoodsPtr);
DECLARE_EVENT(REQUEST_SELL_GOODS, GoodsPtr);
DECLARE_EVENT(REQUEST_DELETE, GoodsPtr);
DECLARE_EVENT(REQUEST_SPLIT_GOODS, SplitRequest);
DECLARE_EVENT(REQUEST_LOAD_EQUIP, GoodsPtr);
DECLARE_EVENT(REQUEST_UNLOAD_EQUIP, GoodsPtr);

// News. BAG_GOODS_CHANGE2 comes with every change of the bag; BAG_GOODS_CHANGE once, half a second after a burst began.
DECLARE_EVENT(BAG_GOODS_CHANGE2);
DECLARE_EVENT(BAG_GOODS_CHANGE);
DECLARE_EVENT(BAG_GOODS_ADD, GoodsPtr);
DECLARE_EVENT(BAG_TIDY_SUCC);
DECLARE_EVENT(BAG_USED_GOODS_SUCC, UsedGoods);
DECLARE_EVENT(ROLE_EQUIP_CHANGED);
DECLARE_EVENT(EQUIPADVANCE_SUCC);
DECLARE_EVENT(USED_ITEM_SERVER_TIME, int64_t);         // the item type
DECLARE_EVENT(SELL_GOODS_SUCC, std::vector<int64_t>);  // the goods ids
DECLARE_EVENT(GOODS_FOR_FAMILY_REMOVE, GoodsRecord);
DECLARE_EVENT(GOODS_ITEM_RELEASE_EVENT, GoodsRelease);
DECLARE_EVENT(UPDATE_USE_GOODS_TIPS_VIEW, UseLimit);

// Panels that are opened for one item: `openPanel<EventType::OPEN_CLOSE_SPLIT_ITEMS_VIEW>(goods)`.
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_GOODS_BATCH_USE_VIEW, GoodsPtr);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_SPLIT_ITEMS_VIEW, GoodsPtr);
DECLARE_PANEL_OPTIONS(BATCHUSE_OR_SPLIT_ITEMS_VIEW, GoodsPtr);  // the request's type: 1 batch use, 2 split
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_BOXSELECT_VIEW, GoodsPtr);
DECLARE_PANEL_OPTIONS(USE_GOODS_TIPS_VIEW, GoodsPtr);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_CHAT_LABA_VIEW, GoodsPtr);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_TRANSFER_STONE_VIEW, GoodsPtr);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_TREASUREFBMAP_VIEW, GoodsPtr);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_SECRET_SCROLL_VIEW, GoodsPtr);
