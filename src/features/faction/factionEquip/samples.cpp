#include "gallery/Samples.h"
#include "features/faction/factionEquip/FactionEquipTabs.h"
#include "runtime/screen/PanelManager.h"

namespace gallery {
namespace {

/// The recycle tab, counted from 1.
constexpr int RECYCLE_TAB = 4;

/// The count-selector layouts of making and upgrading, which no panel shows yet, for the veteran of a faction; the
/// recycle tab's filter list open, and the tab once a filter is picked.
const Samples samples{
    {.name = "FactionEquipMakeView",
     .open = [](LocalWorld&) { PanelManager::pushView(std::make_unique<FactionEquipMakeView>()); }},
    {.name = "FactionEquipUpgradeView",
     .open = [](LocalWorld&) { PanelManager::pushView(std::make_unique<FactionEquipUpgradeView>()); }},
    {.name = "FactionEquipView.recycleFilterOpen",
     .request = {.index = RECYCLE_TAB},
     .then = [](LocalWorld& world) { world.tap("筛选回收"); }},
    {.name = "FactionEquipView.recycleFiltered",
     .request = {.index = RECYCLE_TAB},
     .then =
         [](LocalWorld& world) {
             world.tap("筛选回收");
             world.tap("本阵营7转(红)");
         }},
};

}  // namespace
}  // namespace gallery
