/*
 * Lists the gallery's samples of the soul artifact windows, with the role, request, preparation or
 * opening that a window needs. Where a window shows data handed to it at opening, the sample
 * builds that data by hand instead of waiting for the server.
 */
#include "gallery/Samples.h"
#include "features/artifacts/horcrux/HorcruxEvents.h"
#include "gallery/LocalWorld.h"
#include "game/items/GoodsModel.h"
#include "game/items/ShowGoodsEvents.h"
#include "game/social/SocialEvents.h"

namespace gallery {
namespace {

/// The panel opens from the sixteenth rebirth tier.
const RoleChoice HORCRUX_REBORN = rebornTo(20);

const Samples horcruxSamples{
    {.name = "HorcruxView",
     .role = HORCRUX_REBORN,
     .differsOnReopening = "the first opening, before the artifacts are known, opens on the hunt; a later one on the "
                           "wearing of the artifact that waits to be worn"},
    {.name = "LieHunPanel", .role = HORCRUX_REBORN},
    {.name = "LianHunPanel",
     .role = HORCRUX_REBORN,
     .differsOnReopening = "the first opening, before the artifacts are known, chooses another one to cultivate"},
    {.name = "HunCeView", .role = HORCRUX_REBORN},
    {.name = "HorcruxShareView",
     .role = HORCRUX_REBORN,
     .request = {.options = OtherRole{.role_id = 7, .role_name = "路人甲"}}},
    {.name = "HorcruxShareTip",
     .open =
         [](LocalWorld&) {
             // Stands in for the server's notice of a shared artifact: type 1440035 at level 4,
             // under the sharer's name.
             moxproto::m_hunqi_copy_share_toc notice;
             notice.set_role_name("路人甲");
             notice.mutable_hunqi()->set_typeid_(1440035);
             notice.mutable_hunqi()->set_reinforce_result(4);
             openPanel<EventType::OPEN_CLOSE_HORCRUX_SHARE_TIP>(notice);
         }},
    // Opened from the wear page, once the artifacts' lists, which the world's entry asks for later, have come.
    {.name = "WuHangZHView", .role = HORCRUX_REBORN, .prepare = [](LocalWorld&) { LocalWorld::advance(2); }},
    {.name = "BuyLieHunView", .role = HORCRUX_REBORN},
    {.name = "HunQiGoodsTipView",
     .open =
         [](LocalWorld&) {
             // The level is set on the goods before the tip opens, while the element, here 2,
             // travels beside them as the panel's data, the same way the conversion page passes
             // it.
             GoodsPtr goods = GoodsModel::create(1440032);
             goods->p_goods().reinforce_result = 5;
             openPanel<EventType::OPEN_CLOSE_HUNQI_GOODS_TIPS_VIEW>(goods, {.data = 2});
         }},
};

}  // namespace
}  // namespace gallery
