#pragma once

#include "config/Index.h"
#include "tables/cfg_equip_heirloom_recycle.h"
#include "tables/equip_fursuit_suit.h"
#include "tables/equipment_buff.h"
#include "tables/fuling_item.h"
#include "tables/hunqiVO.h"
#include "tables/moyinVO.h"
#include "tables/shengxiao_divide.h"
#include "tables/shengxiao_shengling_attr.h"
#include "tables/shengxiao_suit.h"

/// The special equipment lines and their sets.
namespace gameconfig {

/// One level of one piece of the war-god or the holy-demon set.
struct EquipLineLevelEntry {
    int64_t uid = 0;
    int64_t type_id = 0;
    int64_t load_pos = 0;
    int64_t level = 0;
    int64_t next_type_id = 0;
    std::string eff;
    std::vector<config::Item> item_costs;  ///< of the next level; empty at the top
};

/// The war-god pieces by wear position, then level.
const config::NestedIndex<int64_t, int64_t, EquipLineLevelEntry>& cfg_equip_heirloom_listByPosition();
/// The same by item type id.
const config::Index<int64_t, EquipLineLevelEntry>& cfg_equip_heirloom_list2();
/// The holy-demon pieces by wear position, then level.
const config::NestedIndex<int64_t, int64_t, EquipLineLevelEntry>& cfg_equip_shengmo_listByPosition();
/// The same by item type id.
const config::Index<int64_t, EquipLineLevelEntry>& cfg_equip_shengmo_list2();
/// By `kind_id`, the pieces that can be broken down, in key order.
const config::Groups<int64_t, cfg_equip_heirloom_recycleRow>& cfg_equip_heirloom_recycleByKind();

/// Every soul artifact.
const std::vector<hunqiVORow>& all_hunqi();
/// By `kind`, then `grade`.
const config::NestedIndex<int64_t, int64_t, moyinVORow>& moyinVO2();
/// By `kind`, then `grade`.
const config::NestedIndex<int64_t, int64_t, equip_fursuit_suitRow>& equip_fursuit_suit2();
/// By `item_kind`, then `level`.
const config::NestedIndex<int64_t, int64_t, fuling_itemRow>& fuling_item2();

/// Every zodiac piece that can be broken down.
const std::vector<shengxiao_divideRow>& shengxiao_divide2();
/// By the number of pieces, then set level.
const config::NestedIndex<int64_t, int64_t, shengxiao_suitRow>& shengxiao_suit2();
/// By zodiac kind, its spirit-raising levels from 0 up.
const config::Groups<int64_t, shengxiao_shengling_attrRow>& shengxiao_shengling_attrByType();

/// By role class, the item type ids of its divine souls.
const config::Groups<int64_t, int64_t>& equip_shenhun2();
/// By item type id, the set that the item is a piece of.
const config::Index<int64_t, equipment_buffRow>& equipment_buffByItem();

}  // namespace gameconfig
