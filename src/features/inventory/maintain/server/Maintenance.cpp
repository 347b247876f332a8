/*
 * Answers the development server's requests to rename, to repair equipment, to trace a player and
 * to read the rename cool-down. Each handler builds one reply, tries its conditions in order and
 * sends the reply whichever way they went. The condition that takes a card or money stands last,
 * so that an earlier refusal costs nothing. The veteran's worn equipment is made in two steps
 * joined by a mark: creation sets it, and the next entry into the game uses it up.
 */
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "game/items/ItemConstant.h"
#include "proto/equip_fix.pb.h"
#include "proto/item_trace.pb.h"
#include "proto/rename.pb.h"
#include "tables/itemVO.h"

namespace devserver {
namespace {

constexpr int64_t RENAME_COOL_DOWN = 24 * 3600;
constexpr size_t MOST_NAME_BYTES = 15;
/// The veteran's equipment comes worn down, so that there is something to repair.
constexpr char WORN_DOWN[] = "worn down due";
constexpr int WORN_DOWN_PIECES = 3;

/// In bound ingots: the share of durability lost of the selling price, rounded up.
int64_t repairCost(const Goods& goods) {
    // Keeps the division below from a zero divisor; goods without durability cost nothing.
    if (goods.endurance() <= 0) return 0;
    const int64_t lost = goods.endurance() - goods.current_endurance();
    const int64_t price = gameconfig::itemVO().at(goods.typeid_()).sellPrice();
    // Adding one less than the divisor rounds the integer division up: 1 point lost of 100 at a
    // price of 50 gives (50 + 99) / 100 = 1, not 0.
    return (lost * price + goods.endurance() - 1) / goods.endurance();
}

bool isDamaged(const Goods& goods) {
    // An unset field would read as its default and make untouched goods look worn, hence the test
    // for its presence.
    return goods.has_current_endurance() && goods.current_endurance() < goods.endurance();
}

void wearDown(Goods& goods) {
    // Multiplying first matters in integers: 25 * 3 / 10 leaves 7, while 3 / 10 on its own would
    // be 0.
    if (goods.endurance() > 0) goods.set_current_endurance(goods.endurance() * 3 / 10);
}

}  // namespace

/// Renaming the role, repairing equipment and tracing other players.
class Maintenance : public Domain {
    void init() override {
        on(&Maintenance::renameTime);
        on(&Maintenance::rename);
        on(&Maintenance::repair);
        on(&Maintenance::trace);
    }

    void onCreateVeteran(Player& player) override { player.marks.insert(WORN_DOWN); }

    // The bag and the worn items are complete only once all domains have made the veteran.
    void onEnterGame(Player& player) override {
        // Erasing tells whether the mark was there, so the wear is applied on one entry and later
        // ones stop here.
        if (!player.marks.erase(WORN_DOWN)) return;
        int pieces = 0;
        for (Goods& goods : *Bag::content(player).mutable_goods()) {
            // The counter moves only for goods with durability, so potions and the like don't use
            // up the three places.
            if (goods.endurance() > 0 && pieces++ < WORN_DOWN_PIECES) wearDown(goods);
        }
        for (Goods& goods : Equipment::worn(player)) {
            wearDown(goods);
            break;
        }
    }

    void renameTime(Player& player, const moxproto::m_role2_rename_time_tos&) {
        moxproto::m_role2_rename_time_toc reply;
        // The counter holds the moment the cool-down ends, as rename() stores it, not the moment
        // of the renaming.
        reply.set_rename_time(player.counters["rename time"]);
        player.send(reply);
    }

    void rename(Player& player, const moxproto::m_role2_rename_tos& request) {
        moxproto::m_role2_rename_toc reply;
        const std::string& name = request.new_name();
        // The limit counts bytes, not characters: a common Chinese character takes three in UTF-8,
        // so 15 bytes hold five of them.
        if (name.empty() || name.size() > MOST_NAME_BYTES) {
            reply.set_reason("名字不合法");
        } else if (server().findPlayerByName(name)) {
            reply.set_reason("该名字已被使用");
        } else if (player.counters["rename time"] > now()) {
            reply.set_reason("改名冷却中");
        } else if (!domain<Bag>().remove(player, ItemId::RENAME_CARD, 1)) {
            reply.set_reason("没有改名卡");
        } else {
            // The last condition has already taken the card, so a new reason to refuse belongs
            // above it, not here.
            player.name = name;
            player.counters["rename time"] = now() + RENAME_COOL_DOWN;
            // The name is kept both in the player and in the role's base data; the two have to
            // change together.
            domain<Roles>().change(player, [&name](auto& role) { role.mutable_base()->set_role_name(name); });
            reply.set_succ(true);
            reply.set_new_name(name);
        }
        player.send(reply);
    }

    void repair(Player& player, const moxproto::m_equip_fix_tos& request) {
        // These point at the goods where they lie, so nothing may add, remove or move goods before
        // the last loop has run.
        std::vector<Goods*> pieces;
        const auto consider = [&](Goods& goods) {
            // An equip id of 0 asks for all damaged pieces of the chosen place; any other id picks
            // that one, and still only if it is damaged.
            if (isDamaged(goods) && (request.equip_id() == 0 || goods.id() == request.equip_id()))
                pieces.push_back(&goods);
        };
        if (request.fix_type()) {
            for (Goods& goods : Equipment::worn(player)) consider(goods);
        } else {
            for (Goods& goods : *Bag::content(player).mutable_goods()) consider(goods);
        }
        moxproto::m_equip_fix_toc reply;
        int64_t cost = 0;
        // Each piece is rounded up by itself, so two pieces that owe half an ingot each cost 2
        // together, not 1.
        for (const Goods* goods : pieces) cost += repairCost(*goods);
        if (pieces.empty()) {
            reply.set_reason("没有需要维修的装备");
        } else if (domain<Roles>().pay(player, MONEY_TYPE_BSILVER, cost) != 0) {
            reply.set_reason("元宝不足");
        } else {
            reply.set_succ(true);
            for (Goods* goods : pieces) {
                goods->set_current_endurance(goods->endurance());
                auto& entry = *reply.add_equip_list();
                entry.set_equip_id(goods->id());
                entry.set_num(goods->current_endurance());
                entry.set_max_num(goods->endurance());
            }
        }
        player.send(reply);
    }

    void trace(Player& player, const moxproto::m_item_trace_tos& request) {
        moxproto::m_item_trace_toc reply;
        Player* target = server().findPlayerByName(request.target_name());
        const Goods* item = Bag::container(player).find(request.goods_id());
        // The conditions are tried from left to right and consume() comes last: a missing, offline
        // or own target, or an item that is no trace card, uses nothing up. The reply then goes
        // out without success set.
        if (target && target != &player && server().isInGame(*target) && item &&
            item->typeid_() == ItemId::TRACE_CARD && domain<Bag>().consume(player, request.goods_id(), 1)) {
            const auto& pos = Roles::of(*target).pos();
            reply.set_succ(true);
            reply.set_target_name(target->name);
            reply.set_target_mapid(pos.map_id());
            reply.set_target_tx(pos.pos().tx());
            reply.set_target_ty(pos.pos().ty());
        }
        player.send(reply);
    }
};

DEVSERVER_DOMAIN(Maintenance);

}  // namespace devserver
