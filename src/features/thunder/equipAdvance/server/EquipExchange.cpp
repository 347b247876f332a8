#include "tables/equipExchange.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "proto/equip.pb.h"
#include "proto/equip_exchange.pb.h"
#include "tables/itemVO.h"

namespace devserver {
namespace {

/// A worn piece moves one step along its line of `equipExchange` for the step's material. Success has no reply of
/// its own: the client hears of the changed worn piece, as after putting one on.
class EquipExchange : public Domain {
    void init() override { on(&EquipExchange::exchange); }

    void exchange(Player& player, const moxproto::m_equip_exchange_tos& request) {
        using Reply = moxproto::m_equip_exchange_toc;
        auto& worn = Equipment::worn(player);
        const auto piece =
            std::ranges::find_if(worn, [&](const Goods& goods) { return goods.typeid_() == request.item_id(); });
        if (piece == worn.end()) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
        const auto step = gameconfig::equipExchange().find(request.item_id());
        if (!step || step->exchange_item_id() == 0) return refuse<Reply>(player, ERR_MAX_LEVEL);
        const auto next = gameconfig::itemVO().find(step->exchange_item_id());
        if (!next) return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
        if (!domain<Bag>().remove(player, step->need_item1(), step->num1()))
            return refuse<Reply>(player, ERR_MATERIAL_NOT_ENOUGH);

        piece->set_typeid_(next->typeid_());
        piece->set_name(next->name());
        piece->set_level(next->level());
        moxproto::m_equip_load_toc changed;
        *changed.mutable_equip() = *piece;
        player.send(changed);
        domain<Roles>().refresh(player);
    }
};

}  // namespace

DEVSERVER_DOMAIN(EquipExchange);

}  // namespace devserver
