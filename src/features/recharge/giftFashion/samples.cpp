/*
 * Gives the gallery one sample: the gift fashion panel, opened with its icon's request.
 */
#include "gallery/Samples.h"
#include "config/ActIconConstant.h"

namespace gallery {
namespace {

const Samples giftFashionSamples{
    {.name = "GiftGoldenFashionPanel", .request = {.type = 1, .iconid = ActIconConstant::ICON_GIFTFASHION}},
};

}  // namespace
}  // namespace gallery
