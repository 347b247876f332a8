#include "devserver/domains/Bag.h"
#include "devserver/domains/Equipment.h"
#include "proto/role2_thunder_equip_divide.pb.h"
#include "tables/thunder_equip_divide.h"

namespace devserver {
namespace {

constexpr int64_t FIRST_PIECE = 9611001, PIECE_STEP = 10000, PIECES = 10;
constexpr int64_t THUNDER_ESSENCE = 40500001, BLADE_SHARD = 9611100;

/// The recycle of thunder pieces from the bag, and the veteran's thunder set.
class ThunderEquip : public Domain {
    void init() override { on(&ThunderEquip::divide); }

    // A full set of one star, a second star of the first piece to recycle, and the materials of making and advance.
    void onCreateVeteran(Player& player) override {
        for (int64_t piece = 0; piece < PIECES; ++piece) Equipment::wearNew(player, FIRST_PIECE + piece * PIECE_STEP);
        domain<Bag>().add(
            player, {{FIRST_PIECE + 1, 1}, {FIRST_PIECE + PIECE_STEP, 1}, {THUNDER_ESSENCE, 200}, {BLADE_SHARD, 400}});
    }

    // Pieces that are not in the bag or not thunder pieces are passed over.
    void divide(Player& player, const moxproto::m_role2_thunder_equip_divide_tos& request) {
        std::vector<config::Item> yields;
        for (const int64_t id : request.goods_id_list()) {
            const Goods* goods = Bag::container(player).find(id);
            if (!goods) continue;
            const auto row = gameconfig::thunder_equip_divide().find(goods->typeid_());
            if (!row || !domain<Bag>().take(player, id)) continue;
            for (const config::Item& item : row->recycle_items()) yields.push_back(item);
        }
        domain<Bag>().add(player, yields);
        player.send(moxproto::m_role2_thunder_equip_divide_toc());
    }
};

}  // namespace

DEVSERVER_DOMAIN(ThunderEquip);

}  // namespace devserver
