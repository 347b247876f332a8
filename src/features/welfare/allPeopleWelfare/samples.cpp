/*
 * Gives the gallery one sample: the welfare hall opened on its all-people tab, index 3.
 */
#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples allPeopleWelfareSamples{
    {.name = "OnlineRewardView.allPeopleWelfare", .request = {.index = 3}},
};

}  // namespace
}  // namespace gallery
