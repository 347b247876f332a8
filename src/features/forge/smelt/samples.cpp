#include "gallery/Samples.h"
#include "features/forge/smelt/SmeltEvents.h"
#include "features/forge/smelt/SmeltRules.h"
#include "game/items/BagModel.h"
#include "proto/goods.pb.h"

namespace gallery {
namespace {

constexpr int64_t TARGET_ID = 900001, COST_ID = 900002;

/// Two blades of one type in the bag, the first chosen to be smelted into and the second to be consumed.
const Samples smeltSamples{
    // The blades are the client's only: the local server holds no such goods and does not smelt, so the request has no
    // answer.
    {.name = "SmeltPanel.chosen",
     .prepare = pushing<moxproto::m_goods_update_toc>(
         "goods { id: 900001 typeid: 1011020 num: 1 position: 30 bagid: 1 ronglian: 2 } "
         "goods { id: 900002 typeid: 1011020 num: 1 position: 31 bagid: 1 ronglian: 1 }"),
     .open = [](LocalWorld&) { openPanel(events::OPEN_CLOSE_SMELT_VIEW); },
     .then =
         [](LocalWorld&) {
             for (const int64_t id : {TARGET_ID, COST_ID}) smelt::pick(BagModel::getInstance().getBagGoodsById(id));
             dispatchEvent<events::UPDATE_SMELT_VIEW>();
         },
     .tolerated = {"button \"smeltBtn\" changes nothing to be seen"}},
};

}  // namespace
}  // namespace gallery
