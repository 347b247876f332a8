#include "devserver/domains/Bag.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "proto/equip_inheritance.pb.h"
#include "tables/equipInheritance.h"
#include "tables/itemVO.h"

namespace devserver {
namespace {

constexpr int64_t VETERAN_ARMOUR = 1021003;  // 寒霜战甲, weaker than the armour it wears
constexpr int32_t VETERAN_STRENGTHENING = 12;

/// Passing one item's strengthening on to another of its kind, worn or in the bag.
class Inherit : public Domain {
    void init() override { on(&Inherit::inherit); }

    /// Nothing else strengthens a piece itself (the forge strengthens the slots): the ready-made role holds a
    /// strengthened armour and a plain one, so that its strengthening can be passed on.
    void onCreateVeteran(Player& player) override {
        Goods strengthened = Bag::make(player, {VETERAN_ARMOUR, 1});
        strengthened.set_reinforce_result(VETERAN_STRENGTHENING);
        domain<Bag>().put(player, strengthened);
        domain<Bag>().put(player, Bag::make(player, {VETERAN_ARMOUR, 1}));
    }

    static Goods* find(Player& player, int64_t id, bool loaded) {
        if (!loaded) return Bag::container(player).find(id);
        for (Goods& worn : Equipment::worn(player))
            if (worn.id() == id) return &worn;
        return nullptr;
    }

    void inherit(Player& player, const moxproto::m_equip_inheritance_tos& request) {
        using Reply = moxproto::m_equip_inheritance_toc;
        Goods* source = find(player, request.source_id(), request.source_loaded());
        Goods* target = find(player, request.target_id(), request.target_loaded());
        if (!source || !target || source == target) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
        const auto sourceRow = gameconfig::itemVO().find(source->typeid_());
        const auto targetRow = gameconfig::itemVO().find(target->typeid_());
        if (!sourceRow || !targetRow || sourceRow->kind() != targetRow->kind() || source->reinforce_result() == 0)
            return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
        const auto price = gameconfig::equipInheritance().find(targetRow->color());
        if (!price) return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
        if (const int error =
                domain<Roles>().pay(player, MONEY_TYPE_BSILVER, price->basePrice() * source->reinforce_result()))
            return refuse<Reply>(player, error);
        target->set_reinforce_result(source->reinforce_result());
        source->set_reinforce_result(0);
        Reply reply;
        *reply.mutable_source_equip() = *source;
        *reply.mutable_target_equip() = *target;
        player.send(reply);
    }
};

}  // namespace

DEVSERVER_DOMAIN(Inherit);

}  // namespace devserver
