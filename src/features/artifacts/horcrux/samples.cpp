#include "gallery/Samples.h"
#include "devserver/core/Player.h"
#include "game/items/GoodsModel.h"
#include "game/items/ShowGoodsEvents.h"
#include "proto/role.pb.h"

namespace gallery {
namespace {

/// The panel opens from the sixteenth rebirth tier.
const RoleChoice REBORN{.prepare = [](devserver::Server&, devserver::Player& player) {
    player.saved<moxproto::p_role_detail>().mutable_attr()->set_grade(20);
}};

const Samples samples{
    {.name = "HorcruxView", .role = REBORN, .tolerated = {GUIDE_POINTER}},
    {.name = "LieHunPanel", .role = REBORN},
    {.name = "LianHunPanel", .role = REBORN, .tolerated = {GUIDE_POINTER}},
    {.name = "HunQiGoodsTipView",
     .open =
         [](LocalWorld&) {
             GoodsPtr goods = GoodsModel::create(1440032);
             goods->p_goods().reinforce_result = 5;
             openPanel<EventType::OPEN_CLOSE_HUNQI_GOODS_TIPS_VIEW>(goods, {.data = 2});
         }},
};

}  // namespace
}  // namespace gallery
