/*
 * Shows the trade window in the gallery, once as it opens and once with an offer on each side. No
 * real partner is needed, as his lock is pushed as a ready message.
 */
#include <fmt/format.h>

#include "features/inventory/deal/DealEvents.h"
#include "gallery/Samples.h"
#include "proto/deal.pb.h"
#include "runtime/events/Dispatcher.h"

namespace gallery {
namespace {

constexpr int64_t GEM_BAG = 22700102, SWORD = 1011017;

void openTrade(LocalWorld&) {
    openPanel<EventType::OPEN_CLOSE_DEAL_VIEW>({.src_role_id = 1, .src_role_name = "路人甲"});
}

/// The partner puts up two items and some money.
void partnerLocks(LocalWorld& world) {
    world.push<moxproto::m_exchange_lock_toc>(
        fmt::format("succ: true gold: 300 silver: 5000 goods {{ id: 91 typeid: {} num: 5 }} goods {{ id: 92 typeid: {} "
                    "num: 1 }}",
                    GEM_BAG, SWORD));
}

const Samples dealSamples{
    {.name = "DealView", .open = openTrade},
    {.name = "DealView.offers",
     .view = "DealView",
     .open = openTrade,
     .then =
         [](LocalWorld& world) {
             LocalWorld::tap("goods");
             // Lets the tapped item finish its flight of 0.45 seconds into its slot.
             LocalWorld::advance(0.5);
             partnerLocks(world);
         }},
};

}  // namespace
}  // namespace gallery
