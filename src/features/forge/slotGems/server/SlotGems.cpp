/*
 * Keeps on the local server which gem sits in which hole, as a record saved with the player, and
 * answers the requests to inlay and to take out. Both handlers follow one path: check, move the
 * gem between bag and hole, update the bound mark, have `Roles` work out the figures again, and
 * reply with the whole position. The record has no room for the bound state, so each change to a
 * hole must also change the mark held aside for it. `gemRows` is how the gems reach the role's
 * attributes.
 */
#include <fmt/format.h>

#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/HeldAside.h"
#include "devserver/domains/Roles.h"
#include "proto/equip_slot_stone.pb.h"
#include "tables/cfg_slot_stone.h"
#include "tables/itemVO.h"

namespace devserver {
namespace {

constexpr int HOLES = 4;
constexpr int64_t SLOT_GEMS_GEM_KIND = 286;
// After the base 28600000, 28610103 is kind 101 at level 3 and 28610402 is kind 104 at level 2.
constexpr int64_t VETERAN_WEAPON = 101, VETERAN_ATTACK_GEM = 28610103, VETERAN_DEFENSE_GEM = 28610402;

using Stones = moxproto::m_equip_slot_stone_info_toc;

/// Whether the role's rebirth tier and super VIP level open the hole of the position.
bool isOpen(Player& player, int64_t slot, int hole) {
    const auto row = gameconfig::cfg_slot_stone().find(slot);
    if (!row || hole < 1 || hole > HOLES) return false;
    const std::vector<int64_t> need = row->pos(hole);
    if (need.empty()) return false;
    const auto& attr = Roles::of(player).attr();
    // Both conditions must hold. A row with a single number asks for no super VIP level, so the
    // second comparison is with 0.
    return attr.grade() >= need.at(0) && attr.super_vip_level() >= (need.size() > 1 ? need.at(1) : 0);
}

/// The gems in the holes of the wear positions, which the bag gives and takes back.
class SlotGems : public Domain {
    // `gemRows` is handed over as a function, not as a finished list, so the figures follow the
    // holes as they are when it is called.
    void init() override {
        on(&SlotGems::load);
        on(&SlotGems::unload);
        // Each gem in a hole adds what its item row names, the columns that the inlay tab sums.
        domain<Roles>().addLine({
            .columns = AttributeLine::classAttacks({{"defense", attribute::DEFENCE},
                                                    {"mofang", attribute::MAGIC_DEFENCE},
                                                    {"amplify", attribute::DAMAGE},
                                                    {"immune", attribute::DAMAGE_TAKEN_LESS},
                                                    {"hit", attribute::HIT},
                                                    {"dodge", attribute::DODGE}}),
            .rows = gemRows,
        });
    }

    // Goes through the holes of all positions. Two gems of one type give two rows, so both count;
    // a type without an item row is left out.
    static std::vector<config::Row> gemRows(Player& player) {
        std::vector<config::Row> rows;
        for (const auto& slot : player.saved<Stones>("forge.slotStones").stone_list())
            for (const auto& hole : slot.list())
                if (const auto row = gameconfig::itemVO().find(hole.val())) rows.push_back(*row);
        return rows;
    }

    // Writes the holes directly, past the checks and the refresh in `load`, so it has to ask for
    // the refresh itself.
    void onCreateVeteran(Player& player) override {
        auto& weapon = slotOf(player, VETERAN_WEAPON);
        auto& attack = *weapon.add_list();
        attack.set_key(1);
        attack.set_val(VETERAN_ATTACK_GEM);
        auto& defense = *weapon.add_list();
        defense.set_key(2);
        defense.set_val(VETERAN_DEFENSE_GEM);
        domain<Roles>().refresh(player);
    }

    // The whole record goes out once here; the replies to later requests carry just the position
    // that changed.
    void onEnterGame(Player& player) override { player.send(player.saved<Stones>("forge.slotStones")); }

    // Adds an empty entry when the position has none, so even a call meant for reading can change
    // the saved record. The reference points into that record, and writing through it changes what
    // is saved.
    static moxproto::p_slot_stones& slotOf(Player& player, int64_t slot) {
        auto& all = player.saved<Stones>("forge.slotStones");
        for (auto& each : *all.mutable_stone_list())
            if (each.slot() == slot) return each;
        auto& added = *all.add_stone_list();
        added.set_slot(slot);
        return added;
    }

    // The key is the hole's number, not its index in the list, where holes stand in the order in
    // which they were first filled. Null means an empty hole.
    static moxproto::p_slot_stone* holeOf(moxproto::p_slot_stones& slot, int hole) {
        for (auto& each : *slot.mutable_list())
            if (each.key() == hole) return &each;
        return nullptr;
    }

    /// The holes' record names only the gem's type, so whether the gem was bound is held aside under this key.
    static std::string boundKey(int64_t slot, int hole) {
        return fmt::format("forge.slotStoneBound {}.{}", slot, hole);
    }

    static bool isBound(Player& player, int64_t slot, int hole) {
        return heldAside::isBound(player, boundKey(slot, hole));
    }

    static void setBound(Player& player, int64_t slot, int hole, bool bound) {
        heldAside::hold(player, boundKey(slot, hole), bound);
    }

    void load(Player& player, const moxproto::m_equip_slot_stone_load_tos& request) {
        using Reply = moxproto::m_equip_slot_stone_load_toc;
        if (!gameconfig::cfg_slot_stone().find(request.slot()) || !isOpen(player, request.slot(), request.hole()))
            return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
        const Goods* gem = Bag::container(player).find(request.goods_id());
        // Stays empty for an unknown goods id as well as for a type without an item row, so the
        // next check covers both along with the wrong kind.
        const auto item = gem ? gameconfig::itemVO().find(gem->typeid_()) : std::nullopt;
        if (!item || item->kind() != SLOT_GEMS_GEM_KIND) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
        // Type and bound state are copied before `consume`, after which the piece behind `gem` may
        // be gone.
        const int64_t typeId = gem->typeid_();
        const bool bound = gem->bind();
        auto& slot = slotOf(player, request.slot());
        auto* hole = holeOf(slot, request.hole());
        // A gem in the hole goes back to the bag, where the new gem's cell may make room for it.
        const std::vector<config::Item> back =
            hole ? std::vector<config::Item>{{hole->val(), 1, isBound(player, request.slot(), request.hole())}}
                 : std::vector<config::Item>{};
        // The last check, made before anything moves: a refusal leaves both the new gem in the bag
        // and the old one in its hole.
        if (!domain<Bag>().fits(player, back, {{.id = request.goods_id(), .num = 1}}))
            return refuse<Reply>(player, ERR_BAG_POS_NOT_ENOUGH);
        domain<Bag>().consume(player, request.goods_id(), 1);
        if (hole) {
            domain<Bag>().addFitted(player, back);
        } else {
            hole = slot.add_list();
            hole->set_key(request.hole());
        }
        // The old type and its mark may be overwritten only now, after `back` has been filled from
        // both.
        hole->set_val(typeId);
        setBound(player, request.slot(), request.hole(), bound);
        // Must follow the change to the hole, because `gemRows` reads the saved record.
        domain<Roles>().refresh(player);
        Reply reply;
        *reply.mutable_data() = slot;
        player.send(reply);
    }

    // Does not ask `isOpen`, so a gem can be taken out whatever the role's tier and super VIP
    // level are.
    void unload(Player& player, const moxproto::m_equip_slot_stone_unload_tos& request) {
        using Reply = moxproto::m_equip_slot_stone_unload_toc;
        auto& slot = slotOf(player, request.slot());
        const auto* hole = holeOf(slot, request.hole());
        if (!hole) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
        // The bag takes the gem before the hole is emptied: without room the request is refused
        // and the gem stays where it is, mark included.
        if (!domain<Bag>().add(player, hole->val(), 1, isBound(player, request.slot(), request.hole())))
            return refuse<Reply>(player, ERR_BAG_POS_NOT_ENOUGH);
        setBound(player, request.slot(), request.hole(), false);
        for (int at = 0; at < slot.list_size(); ++at) {
            // The step back makes up for the entries that slide down: once index 0 is deleted, the
            // former index 1 is looked at next as 0. `hole` points into this list and must not be
            // used after the deletion.
            if (slot.list(at).key() == request.hole()) slot.mutable_list()->DeleteSubrange(at--, 1);
        }
        domain<Roles>().refresh(player);
        Reply reply;
        *reply.mutable_data() = slot;
        player.send(reply);
    }
};

}  // namespace

DEVSERVER_DOMAIN(SlotGems);

}  // namespace devserver
