/*
 * Gives the gallery one sample: the welfare hall opened on its gift-code tab, index 5.
 */
#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples actCodeSamples{
    {.name = "OnlineRewardView.giftCode", .request = {.index = 5}},
};

}  // namespace
}  // namespace gallery
