#pragma once

#include <memory>

#include "runtime/events/EventArgs.h"

class GoodsModel;
using GoodsPtr = std::shared_ptr<GoodsModel>;

inline constexpr int SHOW_GOODS_FROM_BAG = 1, SHOW_GOODS_FROM_ROLE = 2;

struct GoodsToShow {
    int bagId = SHOW_GOODS_FROM_BAG;
    GoodsPtr goodsModel;
};

/// Shows one of the player's items in the world chat.
DECLARE_EVENT(REQUEST_SHOW_EQUIP, GoodsToShow);
/// Soul artifacts have a tip of their own.
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_HUNQI_GOODS_TIPS_VIEW, GoodsPtr);
