#pragma once

#include "config/Index.h"
#include "tables/fashion_custom.h"
#include "tables/fashions_activate.h"
#include "tables/pictorial_boss.h"

/// The wardrobe and the pictorial.
namespace gameconfig {

/// By item kind, then fashion item, then stage.
const config::Index<int64_t, config::NestedIndex<int64_t, int64_t, fashions_activateRow>>& fashions_activateByType();
/// By fashion item, then stage.
const config::NestedIndex<int64_t, int64_t, fashions_activateRow>& fashions_activate2();
/// By fashion item, its last stage.
const config::Index<int64_t, fashions_activateRow>& fashions_activate3();
/// By activation stone, the last stage of its fashion.
const config::Index<int64_t, fashions_activateRow>& fashions_stone();
/// By `fashion_id`.
const config::Index<int64_t, fashion_customRow>& fashion_customByFashion();

/// By card number, its last row.
const config::Index<int64_t, pictorial_bossRow>& pictorial_boss2();
/// By `bosstype`, then `color`. A card is listed once, with its first row.
const config::Index<int64_t, config::Groups<int64_t, pictorial_bossRow>>& pictorial_boss3();

}  // namespace gameconfig
