/*
 * Declares the events that close the rename panel and carry the chosen piece.
 */
#pragma once

#include "game/items/GoodsModel.h"
#include "runtime/events/EventArgs.h"

DECLARE_EVENT(CLOSECHANGENAMEVIEW);
DECLARE_EVENT(MAINTAIN_EQUIP_SELECT, GoodsPtr);
