#pragma once

#include <cstdint>

#include "base/Geometry.h"

struct GoodsRecord;

/// What flies across the screen when goods are gained or used.
namespace GoodsFlights {

/// The icon flies to the bag button; those of one message start one after another, by their `order` from 1.
void showGoodsAnimation(const GoodsRecord& gained, int order);
/// Points of light fly to where the item's row says that its use has had an effect.
void playUseGoodsViewEffect(int64_t typeId);
/// From `start` to `target`, both in world space, over the top layer.
void playLightPointEffect(Vec2 target, Vec2 start, bool mirrored = false);

}  // namespace GoodsFlights
