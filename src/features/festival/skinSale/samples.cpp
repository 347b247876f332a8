/*
 * Names two gallery samples of the skin sale panel, whose requests differ in sale type and icon
 * id.
 */
#include "gallery/Samples.h"
#include "config/ActIconConstant.h"

namespace gallery {
namespace {

const Samples skinSaleSamples{
    {.name = "JieRiSkinSellView", .request = {.type = 1, .iconid = ActIconConstant::ICON_JIERIFASHIONSELL}},
    {.name = "JieRiSkinSellView.second", .request = {.type = 2, .iconid = ActIconConstant::ICON_JIERIFASHIONSELL2}},
};

}  // namespace
}  // namespace gallery
