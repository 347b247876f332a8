#include "devserver/domains/Bag.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/GoodsErrors.h"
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
        domain<Bag>().addFitted(
            player, {{FIRST_PIECE + 1, 1}, {FIRST_PIECE + PIECE_STEP, 1}, {THUNDER_ESSENCE, 200}, {BLADE_SHARD, 400}});
    }

    // Pieces that are not in the bag or not thunder pieces are passed over.
    void divide(Player& player, const moxproto::m_role2_thunder_equip_divide_tos& request) {
        std::vector<config::Item> yields;
        std::vector<Bag::Taken> taken;
        for (const Bag::Taken& stack : Bag::wholeStacks(player, request.goods_id_list())) {
            const auto row = gameconfig::thunder_equip_divide().find(Bag::container(player).find(stack.id)->typeid_());
            if (!row) continue;
            taken.push_back(stack);
            for (const config::Item& item : row->recycle_items()) yields.push_back(item);
        }
        // The answer says only that it is done, so a refusal comes as the system's notice.
        if (!domain<Bag>().fits(player, yields, taken)) return refuseByNotice(player, ERR_BAG_POS_NOT_ENOUGH);
        for (const Bag::Taken& stack : taken) domain<Bag>().take(player, stack.id);
        domain<Bag>().addFitted(player, yields);
        player.send(moxproto::m_role2_thunder_equip_divide_toc());
    }
};

}  // namespace

DEVSERVER_DOMAIN(ThunderEquip);

}  // namespace devserver
