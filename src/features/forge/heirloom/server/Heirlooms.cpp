/*
 * Plays the server's side of the heirloom requests: two upgrades that share one template, and a
 * recycle. Handlers check the whole request first and answer a refusal with an error code in the
 * matching reply type, so a refused request leaves the bag and the worn pieces as they were.
 * Costs, next levels and rewards come from the config tables, while goods are moved through the
 * Bag and Equipment domains.
 */
#include "config/derived/EquipmentLines.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "proto/equip.pb.h"
#include "proto/equip_heirloom.pb.h"
#include "tables/itemVO.h"

namespace devserver {
namespace {

// First load position of each set; a set takes ten positions in a row, so these cover 1401 to 1410
// and 1601 to 1610.
constexpr int64_t ZHANSHEN_FIRST = 1401, SHENGMO_FIRST = 1601, PIECES = 10;
constexpr int64_t ZHANSHEN_ESSENCE = 1222099;
/// The veteran wears the war-god set at these levels, weapon first.
constexpr int64_t VETERAN_LEVELS[PIECES] = {3, 3, 4, 3, 5, 3, 3, 4, 3, 3};

using Levels = config::NestedIndex<int64_t, int64_t, gameconfig::EquipLineLevelEntry>;

/// The divine-artifact sets: an advance pays the level's cost and turns the worn piece into the next level's; a
/// break-down turns spare pieces into their set's material.
class Heirlooms : public Domain {
    void init() override {
        on(&Heirlooms::upgradeZhanshen);
        on(&Heirlooms::upgradeShengmo);
        on(&Heirlooms::recycle);
    }

    // Dresses the ready-made player and stocks the bag for both actions. The index is an offset
    // from the set's first position: index 2 stands for position 1403, worn at level 4. A level
    // that the table lacks leaves its position bare.
    void onCreateVeteran(Player& player) override {
        const Levels& levels = gameconfig::cfg_equip_heirloom_listByPosition();
        for (int64_t place = 0; place < PIECES; ++place)
            if (const auto* entry = levels.at(ZHANSHEN_FIRST + place).find(VETERAN_LEVELS[place]))
                Equipment::wearNew(player, entry->type_id);
        auto& bag = domain<Bag>();
        bag.addFitted(player, ZHANSHEN_ESSENCE, 2'000);
        // Level-one pieces of the first three positions go to the bag, unworn, as material for a
        // recycle.
        for (const int64_t place : {0, 1, 2}) bag.addFitted(player, levels.at(ZHANSHEN_FIRST + place).at(1).type_id);
    }

    // Reply is the type used for refusals and for success alike, so that each request gets its own
    // kind of answer; first and levels choose the set.
    template <class Reply, class Request>
    void upgrade(Player& player, const Request& request, int64_t first, const Levels& levels) {
        Goods* worn = nullptr;
        for (Goods& goods : Equipment::worn(player))
            if (goods.id() == request.equip_id()) worn = &goods;
        // The upper bound is exclusive: for 1401, position 1410 passes and 1411 does not. This
        // keeps one set's request from advancing a piece of the other.
        if (!worn || worn->loadposition() < first || worn->loadposition() >= first + PIECES)
            return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
        const auto* byLevel = levels.find(worn->loadposition());
        // The goods carry no level of their own here, so it is found by looking for the worn type
        // among the levels of its position.
        const gameconfig::EquipLineLevelEntry* current = nullptr;
        if (byLevel)
            // Not a structured binding: clang-tidy 16's optional check crashes over one here.
            for (const auto& level : *byLevel)
                if (level.second.type_id == worn->typeid_()) current = &level.second;
        // A type that the position's table does not know ends in the same refusal as a piece at
        // its top level.
        const auto* next = current ? byLevel->find(current->level + 1) : nullptr;
        if (!next) return refuse<Reply>(player, ERR_MAX_LEVEL);
        // Costs are those of the current level, not of the next. They are checked in a pass of
        // their own, before the first removal, so that a shortage of a later material does not
        // cost the player an earlier one.
        for (const config::Item& cost : current->item_costs)
            if (Bag::count(player, cost.typeid_) < cost.num) return refuse<Reply>(player, ERR_MATERIAL_NOT_ENOUGH);
        for (const config::Item& cost : current->item_costs) domain<Bag>().remove(player, cost.typeid_, cost.num);

        // The goods are changed in place: id and load position stay, only type and name move on.
        // The copy sent below must therefore be taken after this.
        worn->set_typeid_(next->type_id);
        if (const auto item = gameconfig::itemVO().find(next->type_id)) worn->set_name(item->name());
        moxproto::m_equip_load_toc changed;
        *changed.mutable_equip() = *worn;
        // The changed piece goes out ahead of the reply, so a client handling messages in order
        // already holds the new type when the success arrives.
        player.send(changed);
        player.send(Reply{});
        domain<Roles>().refresh(player);
    }

    void upgradeZhanshen(Player& player, const moxproto::m_equip_heirloom_upgrade_tos& request) {
        upgrade<moxproto::m_equip_heirloom_upgrade_toc>(player, request, ZHANSHEN_FIRST,
                                                        gameconfig::cfg_equip_heirloom_listByPosition());
    }

    void upgradeShengmo(Player& player, const moxproto::m_equip_shengmo_upgrade_tos& request) {
        upgrade<moxproto::m_equip_shengmo_upgrade_toc>(player, request, SHENGMO_FIRST,
                                                       gameconfig::cfg_equip_shengmo_listByPosition());
    }

    // Searches the kinds in turn for the type; null means that the piece cannot be recycled.
    static const gameconfig::cfg_equip_heirloom_recycleRow* recycleRowOf(int64_t typeId) {
        for (const auto& [kind, rows] : gameconfig::cfg_equip_heirloom_recycleByKind())
            for (const auto& row : rows)
                if (row.type_id() == typeId) return &row;
        return nullptr;
    }

    // Works in two halves: the checks gather the yields without touching the bag, then the pieces
    // are taken and the yields added.
    void recycle(Player& player, const moxproto::m_equip_heirloom_recycle_tos& request) {
        using Reply = moxproto::m_equip_heirloom_recycle_toc;
        std::vector<config::Item> yields;
        for (const int64_t id : request.goods_id_list()) {
            const Goods* goods = Bag::container(player).find(id);
            const auto* row = goods ? recycleRowOf(goods->typeid_()) : nullptr;
            if (!row || row->resolve_reward().empty()) return refuse<Reply>(player, ERR_GOODS_CANNOT_USE);
            // Only the first reward of the row is paid, multiplied by the stack: a reward of 5 for
            // a stack of 3 gives 15.
            config::Item yield = row->resolve_reward().front();
            yield.num *= goods->num();
            yields.push_back(yield);
        }
        // Reached with no yields only when the request named no goods, since an unknown piece was
        // refused in the loop.
        if (yields.empty()) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
        // Each piece is paid once: a piece named twice would be paid twice and taken once.
        const auto pieces = Bag::wholeStacks(player, request.goods_id_list());
        if (std::ssize(pieces) != request.goods_id_list_size()) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
        // The pieces about to go are passed along with the yields, and this has to be asked while
        // they are still in the bag.
        if (!domain<Bag>().fits(player, yields, pieces)) return refuse<Reply>(player, ERR_BAG_POS_NOT_ENOUGH);
        for (const int64_t id : request.goods_id_list()) {
            const Goods* goods = Bag::container(player).find(id);
            if (goods) domain<Bag>().consume(player, id, goods->num());
        }
        domain<Bag>().addFitted(player, yields);
        player.send(Reply{});
    }
};

}  // namespace

DEVSERVER_DOMAIN(Heirlooms);

}  // namespace devserver
