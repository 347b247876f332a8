#include "gallery/Samples.h"
#include "features/forge/smelt/SmeltEvents.h"
#include "features/forge/smelt/SmeltRules.h"
#include "game/items/BagModel.h"

namespace gallery {
namespace {

constexpr int64_t BLADE = 1011020;

/// Two blades of one type, given on the server as a player comes by them: the first chosen to be smelted into and the
/// second to be consumed.
const Samples smeltSamples{
    {.name = "SmeltPanel.chosen",
     .prepare = andLanded(commanding({"give " + std::to_string(BLADE) + " 2"})),
     .open = [](LocalWorld&) { openPanel(events::OPEN_CLOSE_SMELT_VIEW); },
     .then =
         [](LocalWorld&) {
             int chosen = 0;
             for (const GoodsPtr& goods : BagModel::getInstance().getEquipInBag()) {
                 if (goods->typeId() != BLADE || chosen == 2) continue;
                 smelt::pick(goods);
                 ++chosen;
             }
             dispatchEvent<events::UPDATE_SMELT_VIEW>();
         }},
};

}  // namespace
}  // namespace gallery
