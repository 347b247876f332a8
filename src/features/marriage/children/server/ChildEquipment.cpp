/*
 * Answers requests about child equipment lying in the bag, with one energy balance per kind kept
 * in the player's saved data. Levelling moves energy from a balance into a piece and notes the sum
 * on it; breaking the piece down pays that sum back on top of the table's yield. Grading up asks
 * for a piece at its row's top level and swaps it for the next item. The handlers refuse before
 * anything is spent, and levelling and breaking down send the new balances after their reply.
 */
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "game/items/ItemConstant.h"
#include "proto/children.pb.h"
#include "tables/children_equip_lv.h"
#include "tables/children_equip_recycle.h"

namespace devserver {
namespace {

using namespace moxproto;

constexpr int64_t VETERAN_WEAPON = 20051101, VETERAN_CLOTHES = 20051201, VETERAN_ENERGY = 1000, VETERAN_STONES = 20;
constexpr int KINDS = 3;

/// The energy of the three kinds of child equipment, and the pieces of the bag that it raises a level, forging
/// stones a grade, and that break down into it.
class ChildEquipment : public Domain {
    void init() override {
        on(&ChildEquipment::sendEnergy);
        on(&ChildEquipment::levelUp);
        on(&ChildEquipment::gradeUp);
        on(&ChildEquipment::recycle);
    }

    void onCreateVeteran(Player& player) override {
        domain<Bag>().addFitted(player, VETERAN_WEAPON);
        domain<Bag>().addFitted(player, VETERAN_CLOTHES);
        domain<Bag>().addFitted(player, ItemId::FORGING_STONE, VETERAN_STONES);
        for (int kind = 1; kind <= KINDS; ++kind) energy(player, kind).set_val(VETERAN_ENERGY);
    }

    // Tops the list up on each access: an empty list gains keys 1, 2 and 3, a list of two gains
    // only key 3. The count alone decides what is added, so keys must run from 1 without gaps.
    static m_children_equip_exp_info_toc& energies(Player& player) {
        auto& list = player.saved<m_children_equip_exp_info_toc>("children.equipEnergy");
        for (int kind = list.exp_list_size() + 1; kind <= KINDS; ++kind) list.add_exp_list()->set_key(kind);
        return list;
    }

    // The reference points into the saved list, so setting its value changes the balance itself. A
    // kind without an entry throws, so the item_type of the tables has to stay within 1 to KINDS.
    static p_children_equip_exp& energy(Player& player, int64_t kind) {
        for (auto& entry : *energies(player).mutable_exp_list()) {
            if (entry.key() == kind) return entry;
        }
        throw std::out_of_range("no such energy kind");
    }

    void sendEnergy(Player& player, const m_children_equip_exp_info_tos&) { player.send(energies(player)); }

    void levelUp(Player& player, const m_children_equip_up_level_tos& request) {
        Goods* piece = Bag::container(player).find(request.equip_id());
        const auto row = piece ? gameconfig::children_equip_lv().find(piece->typeid_()) : std::nullopt;
        if (!row) return refuse<m_children_equip_up_level_toc>(player, ERR_CONDITION_NOT_MET, "装备不存在");
        const int level = piece->children_fengling().level();
        const std::vector<int64_t> needs = row->exp();
        // Costs are indexed by the level to reach: a piece at level 1 pays entry 2. The second
        // test keeps that index inside the list, so three entries end at level 2 even if level_max
        // is higher.
        if (level >= row->level_max() || level + 1 >= std::ssize(needs))
            return refuse<m_children_equip_up_level_toc>(player, ERR_CONDITION_NOT_MET, "已是最高等级");
        const int64_t need = needs.at(static_cast<size_t>(level + 1));
        auto& held = energy(player, row->item_type());
        if (held.val() < need) return refuse<m_children_equip_up_level_toc>(player, ERR_CONDITION_NOT_MET, "能量不足");
        held.set_val(held.val() - need);
        piece->mutable_children_fengling()->set_level(level + 1);
        // Levels that cost 30 and 70 leave 100 here, which recycle refunds.
        piece->mutable_children_fengling()->set_total_value(piece->children_fengling().total_value() + need);
        piece->set_bind(true);
        m_children_equip_up_level_toc reply;
        *reply.mutable_new_equip() = *piece;
        player.send(reply);
        player.send(energies(player));
    }

    void gradeUp(Player& player, const m_children_equip_up_grade_tos& request) {
        const Goods* piece = Bag::container(player).find(request.equip_id());
        const auto row = piece ? gameconfig::children_equip_lv().find(piece->typeid_()) : std::nullopt;
        if (!row || row->upitem() == 0 || piece->children_fengling().level() < row->level_max())
            return refuse<m_children_equip_up_grade_toc>(player, ERR_CONDITION_NOT_MET, "该装备不可进阶");
        // Comes after the other checks because success already spends the stones.
        if (!domain<Bag>().remove(player, ItemId::FORGING_STONE, row->consume()))
            return refuse<m_children_equip_up_grade_toc>(player, ERR_CONDITION_NOT_MET, "烈焰锻造石不足");
        // Read before take removes the piece, so that its successor lands in the same cell.
        const int position = piece->position();
        domain<Bag>().take(player, request.equip_id());
        Goods next = Bag::make(player, {row->upitem(), 1, true});
        domain<Bag>().put(player, next, position);
        m_children_equip_up_grade_toc reply;
        *reply.mutable_new_equip() = *Bag::container(player).find(next.id());
        player.send(reply);
    }

    void recycle(Player& player, const m_children_equip_recycle_tos& request) {
        const Goods* piece = Bag::container(player).find(request.equip_id());
        const auto yield = piece ? gameconfig::children_equip_recycle().find(piece->typeid_()) : std::nullopt;
        if (!yield) return refuse<m_children_equip_urecycle_toc>(player, ERR_CONDITION_NOT_MET, "该物品不可分解");
        auto& gained = energy(player, yield->item_type());
        // A yield of 50 and a total of 100 add 150. The sum is read from the piece before take
        // removes it.
        gained.set_val(gained.val() + yield->sale_get() + piece->children_fengling().total_value());
        domain<Bag>().take(player, request.equip_id());
        player.send(m_children_equip_urecycle_toc());
        player.send(energies(player));
    }
};

}  // namespace

DEVSERVER_DOMAIN(ChildEquipment);

}  // namespace devserver
