/*
 * Registers two gallery samples that open their windows straight from code: the quick-use panel
 * for an item of the bag, and the call dialog from a message put together by hand.
 */
#include "gallery/Samples.h"
#include "features/inventory/bag/BagHooks.h"
#include "game/items/BagModel.h"
#include "game/items/ItemActionEvents.h"
#include "proto/item.pb.h"
#include "runtime/state/GameGlobal.h"

namespace gallery {
namespace {

/// A piece of the veteran's bag offered for wearing, and a team-mate's call for support.
const Samples quickUseSamples{
    {.name = "QuickUsePanel",
     .open =
         [](LocalWorld&) {
             // Only the first item is offered; if the bag yields none, the sample opens no panel.
             for (const GoodsPtr& goods : BagModel::getInstance().getEquipInBag()) {
                 openPanel<EventType::OPEN_CLOSE_QUICK_USE_PANEL>(goods);
                 return;
             }
         }},
    {.name = "ZhaoHuanCollView",
     .open =
         [](LocalWorld&) {
             moxproto::m_role2_call_toc call;
             call.set_type(1);
             // The timeout is a moment in server time, 60 seconds ahead, not a duration.
             call.set_timeout(gameGlobal().serverTime + 60);
             call.set_map_id(100003);
             call.set_src_role_name("阿青");
             callHook(BagHooks::getInstance().showCallDialog, call);
         }},
};

}  // namespace
}  // namespace gallery
