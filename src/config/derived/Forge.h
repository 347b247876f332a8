#pragma once

#include "config/Derived.h"
#include "config/Index.h"
#include "tables/alchemist_attr.h"
#include "tables/cfg_equip_lucky_level.h"
#include "tables/cfg_slot_deify.h"
#include "tables/cfg_slot_deify_suit.h"
#include "tables/compose.h"
#include "tables/composeTab.h"
#include "tables/composeType.h"
#include "tables/enchant.h"
#include "tables/equipSlotReinforce.h"
#include "tables/equipSlotShenghua.h"

/// The recipes of the forge and the ladders of its enhancement lines.
namespace gameconfig {

/// By `titleName`, the recipes in key order.
const config::Groups<std::string, composeRow>& compose2();
/// The first recipe of each `titleName`, in key order.
const std::vector<composeRow>& compose3();
/// By product; of two recipes, the one with the higher key.
config::Shared<config::Index<int64_t, composeRow>> compose4();
/// By `titleType`, the recipes in key order.
config::Shared<config::Groups<int64_t, composeRow>> compose5();
/// By `titleType`, then role class, the second-level menus in key order.
const config::Index<int64_t, config::Groups<int64_t, composeTypeRow>>& composeTypeByTitle();
/// By `indexId`.
const config::Index<int64_t, composeTabRow>& composeTab2();

/// By wear position, then strengthening level.
const config::NestedIndex<int64_t, int64_t, equipSlotReinforceRow>& equipSlotReinforceBySlot();
/// By wear position, the role level that each strengthening level from 1 up needs.
config::Shared<config::Groups<int64_t, int64_t>> equipReinforceList();
/// By wear position, then sublimation level.
const config::NestedIndex<int64_t, int64_t, equipSlotShenghuaRow>& equipSlotShenghuaBySlot();
/// By wear position, the role level that each sublimation level from 1 up needs.
config::Shared<config::Groups<int64_t, int64_t>> equipShenghuaList();

/// By line, then wear position.
const config::NestedIndex<int64_t, int64_t, cfg_slot_deifyRow>& cfg_slot_deify_byId();
/// By line, then suit level.
const config::NestedIndex<int64_t, int64_t, cfg_slot_deify_suitRow>& cfg_slot_deify_suit_byId();
/// By wear position, then luck level.
const config::NestedIndex<int64_t, int64_t, cfg_equip_lucky_levelRow>& cfg_equip_lucky_levelByKind();

/// By `type`, then `lv`. The table repeats its key, so only this reaches every level.
const config::NestedIndex<int64_t, int64_t, enchantRow>& enchant2();
/// By `type`, the rinse attributes that are the warrior's own.
const config::Groups<int64_t, alchemist_attrRow>& alchemistattr();

}  // namespace gameconfig
