#pragma once

#include "game/items/ItemEvents.h"

// What the item tip and the bag ask other features to do with an item.

struct HorcruxWearing {
    enum class Tag { PutOn, PutOut };
    Tag tag = Tag::PutOn;
    GoodsPtr goodsModel;
};

struct EquipAdvanceOptions {
    int64_t equipId = 0;  ///< the item type
    int64_t loadposition = 0;
};

struct AutoCompose {
    int64_t titleType = 0;  ///< the recipes' menu
};

/// Travels to the warehouse keeper as the dialogue's extra arguments: the item is put in as the warehouse opens.
struct DepotErrand {
    GoodsPtr model;
};

DECLARE_EVENT(REQUSET_PUT_DEPOT, GoodsPtr);
DECLARE_EVENT(REQUEST_PUT_BAG, GoodsPtr);
DECLARE_EVENT(REQUEST_PUT_STALL_EQUIP, GoodsPtr);
DECLARE_EVENT(WARDROBE_LOAD, GoodsPtr);
DECLARE_EVENT(WARDROBE_UNLOAD, GoodsPtr);
DECLARE_EVENT(CHILDREN_EQUIP_LOAD, GoodsPtr);
DECLARE_EVENT(CHILDREN_EQUIP_UNLOAD, GoodsPtr);
DECLARE_EVENT(M_HORCRUX_PUTON_PUTOUT, HorcruxWearing);
DECLARE_EVENT(M_HORCRUX_SHARE, GoodsPtr);
DECLARE_EVENT(FETCH_ITEM_TREASURE_BAG, int64_t);  // the goods id
DECLARE_EVENT(AUTO_COMPOSE_DO, AutoCompose);

DECLARE_PANEL_OPTIONS(OPEN_CLOSE_DEPOT_VIEW, DepotErrand);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_ZHULIN_VIEW, std::shared_ptr<GoodsRecord>);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_CHILDREN_EQUIP_UPGRADE_VIEW, std::shared_ptr<GoodsRecord>);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_EQUIPADVANCE_VIEW, EquipAdvanceOptions);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_QUICK_USE_PANEL, GoodsPtr);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_LEVELDRUG_AUTO_COMPOSE_PANEL, GoodsPtr);
