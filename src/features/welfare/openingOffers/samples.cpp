/*
 * Lists three gallery samples of PassionServiceView, told apart by the index they request, 2 to 4,
 * and explains why the one at index 3 can differ on reopening.
 */
#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples openingOffersSamples{
    {.name = "PassionServiceView.artifactPack", .request = {.index = 2}},
    {.name = "PassionServiceView.kingCity",
     .request = {.index = 3},
     .differsOnReopening = "its page takes itself away as the event's count-down ends; one built after the end says "
                           "it has ended"},
    {.name = "PassionServiceView.topThree", .request = {.index = 4}},
};

}  // namespace
}  // namespace gallery
