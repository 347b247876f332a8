/*
 * Offers the gallery three samples: a view opened at index 6, whose retrieval page may differ on
 * reopening, and two more opened with options built here.
 */
#include "gallery/Samples.h"
#include "features/activity/findBack/FindBackEvents.h"
#include "tables/shop2.h"

namespace gallery {
namespace {

FindBackTipOptions escortEntry() {
    return {.cfg = {.remain_times = 5, .id = 1001, .week = 1, .type = 1},
            .goodsTab = {config::Item{21000111, 500, true}, config::Item{25114001, 6, true}}};
}

GoodsBuyOptions shopRow() {
    // Needs at least one row in the shop table, as it takes the first.
    auto options = GoodsBuyOptions::of(*gameconfig::shop2().begin());
    // Replaces whatever limit that row gave with 20.
    options.maxNum = 20;
    return options;
}

const Samples findBackSamples{
    {.name = "OnlineRewardView.findBack",
     .request = {.index = 6},
     .differsOnReopening =
         "the retrieval page keeps the day it shows while that day has anything left; a reopening chooses again"},
    {.name = "FindBackTipView", .request = {.options = escortEntry()}},
    {.name = "FindBackBuyView", .request = {.options = shopRow()}},
};

}  // namespace
}  // namespace gallery
