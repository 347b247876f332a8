#include "gallery/Samples.h"
#include "features/faction/factionEquip/FactionEquipTabs.h"
#include "runtime/screen/PanelManager.h"

namespace gallery {
namespace {

/// The count-selector layouts of making and upgrading, which no panel shows yet, for the veteran of a faction.
const Samples samples{
    {.name = "FactionEquipMakeView",
     .open = [](LocalWorld&) { PanelManager::pushView(std::make_unique<FactionEquipMakeView>()); }},
    {.name = "FactionEquipUpgradeView",
     .open = [](LocalWorld&) { PanelManager::pushView(std::make_unique<FactionEquipUpgradeView>()); }},
};

}  // namespace
}  // namespace gallery
