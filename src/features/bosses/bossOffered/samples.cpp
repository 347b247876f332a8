/*
 * Fills the local world with four bounties of three different statuses, so that the bounty view
 * can be looked at with none, two or all four bosses killed.
 */
#include "gallery/Samples.h"
#include "proto/gold_offer.pb.h"

namespace gallery {
namespace {

void someBounties(LocalWorld& world) {
    world.push<moxproto::m_gold_offer_info_toc>(
        "gold_offer_info { id: 1 status: 1 boss1: 1 boss2: 1 boss3: 1 boss4: 1 }"
        "gold_offer_info { id: 2 status: 0 boss1: 1 boss3: 1 }"
        "gold_offer_info { id: 3 status: 2 boss1: 1 boss2: 1 boss3: 1 boss4: 1 }"
        "gold_offer_info { id: 4 status: 0 }");
    world.settle();
}

const Samples bossOfferedSamples{
    {.name = "BossOfferedView", .prepare = someBounties},
};

}  // namespace
}  // namespace gallery
