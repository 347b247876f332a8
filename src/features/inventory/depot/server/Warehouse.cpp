/*
 * Answers requests to show, swap, tidy and extend the depot, and gives the depot extension item
 * its effect. Handlers that can refuse do so before the depot changes, and send their reply after
 * it. Cells open in order from the first, so the opened count alone tells which are usable. Both
 * ways of extending look prices up by groups of CELLS_PER_PRICE cells and add the price once for
 * each cell.
 */
#include "config/CellFormats.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/ItemUse.h"
#include "devserver/domains/Roles.h"
#include "game/items/ItemConstant.h"
#include "proto/depot.pb.h"
#include "tables/depotExtend.h"
#include "tables/itemVO.h"

namespace devserver {
namespace {

constexpr int FIRST_CELLS = 15, MOST_CELLS = 400, CELLS_PER_PRICE = 5;
constexpr char VETERAN_GOODS[] = "1011004|1,1021017|1,20500101|5,24000201|120|1,20700101|30";

Container depot(Player& player) {
    return Bag::container(player, BAG_ID_DEPOT);
}

// Works on its own copy and clears only the count, so the reply still carries the id of the stack
// that has left its place.
Goods gone(Goods goods) {
    goods.set_num(0);
    return goods;
}

}  // namespace

/// The warehouse, bag 6: goods move between it and the bag one stack at a time.
class Warehouse : public Domain {
    void init() override {
        on(&Warehouse::info);
        on(&Warehouse::swap);
        on(&Warehouse::tidy);
        on(&Warehouse::extend);
        domain<ItemUse>().setEffectOf(ItemId::DEPOT_EXTENSION,
                                      [this](const ItemUse::Use& use) { return openReachedCells(use); });
    }

    /// An extension item used opens the warehouse's cells that the bag's extension items reach, as its locked cells
    /// show, and spends what they cost.
    int openReachedCells(const ItemUse::Use& use) {
        const int opened = depot(use.player).opened();
        const int64_t held = Bag::count(use.player, ItemId::DEPOT_EXTENSION);
        int cells = 0;
        int64_t paid = 0;
        // Stops at the limit, at a missing price or when the held items no longer suffice. With 15
        // cells open the next is cell 16, priced by row (15 + 0 + 5) / 5 = 4, which also serves
        // cells 17 to 20.
        for (; opened + cells < MOST_CELLS; ++cells) {
            const auto price = gameconfig::depotExtend().find((opened + cells + CELLS_PER_PRICE) / CELLS_PER_PRICE);
            if (!price || paid + price->needItem() > held) break;
            paid += price->needItem();
        }
        // Has to come before the test for no cells: a full depot does not enter the loop either,
        // and would be told that it lacks items.
        if (opened >= MOST_CELLS) return ERR_MAX_LEVEL;
        if (cells == 0) {
            *use.refusal = use.item.name() + "数量不足";
            return ERR_MATERIAL_NOT_ENOUGH;
        }
        *use.spent = 0;
        // Takes the cost of all the new cells at once, which is why spent is set to 0 above.
        domain<Bag>().remove(use.player, ItemId::DEPOT_EXTENSION, paid);
        depot(use.player).setOpened(opened + cells);
        moxproto::m_depot_extend_toc reply;
        reply.set_depot_num(opened + cells);
        use.player.send(reply);
        return 0;
    }

    void onCreate(Player& player) override { depot(player).setOpened(FIRST_CELLS); }

    void onCreateVeteran(Player& player) override {
        depot(player).setOpened(FIRST_CELLS);
        for (const auto& item : config::parseItems(VETERAN_GOODS)) depot(player).put(Bag::make(player, item));
    }

    void info(Player& player, const moxproto::m_depot_info_tos&) {
        moxproto::m_depot_info_toc reply;
        reply.set_depot_num(depot(player).opened());
        *reply.mutable_goods_lst() = depot(player).goods();
        player.send(reply);
    }

    void swap(Player& player, const moxproto::m_depot_swap_tos& request) {
        using Reply = moxproto::m_depot_swap_toc;
        // Just two directions pass, bag to depot and depot to bag; a move within one container is
        // refused.
        const bool deposit = request.fbagid() == BAG_ID_MAIN && request.tbagid() == BAG_ID_DEPOT;
        if (!deposit && !(request.fbagid() == BAG_ID_DEPOT && request.tbagid() == BAG_ID_MAIN))
            return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
        Container from = Bag::container(player, request.fbagid()), to = Bag::container(player, request.tbagid());
        const Goods* moved = from.find(request.goodsid());
        if (!moved) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
        // Only a deposit depends on canDepot; goods already in the depot may come back whatever
        // their row says.
        if (deposit && gameconfig::itemVO().at(moved->typeid_()).canDepot() != 1)
            return refuse<Reply>(player, ERR_GOODS_CANNOT_USE);
        const int position = request.position();
        // Positions count from 1. With 15 cells open, 0 and 16 are refused, and so is an occupied
        // cell, so a move never merges or trades two stacks.
        if (position < 1 || position > to.opened() || to.at(position))
            return refuse<Reply>(player, ERR_BAG_POS_NOT_ENOUGH);

        // Copied before the stack is taken out, since moved points at goods held by the container
        // they are about to leave.
        Goods goods = *moved;
        Bag& bag = domain<Bag>();
        // In both directions the bag's side goes through the Bag domain, while the depot's side is
        // changed on its container.
        if (deposit) {
            bag.take(player, goods.id());
            to.put(goods, position);
        } else {
            from.take(goods.id());
            bag.put(player, goods, position);
        }
        Reply reply;
        *reply.mutable_goods1() = gone(goods);
        *reply.mutable_goods2() = *to.at(position);
        player.send(reply);
    }

    void tidy(Player& player, const moxproto::m_depot_tidy_tos&) {
        depot(player).tidy();
        moxproto::m_depot_tidy_toc reply;
        *reply.mutable_goods_list() = depot(player).goods();
        player.send(reply);
    }

    void extend(Player& player, const moxproto::m_depot_extend_tos& request) {
        using Reply = moxproto::m_depot_extend_toc;
        const int opened = depot(player).opened(), upTo = request.depot_num();
        if (upTo <= opened || upTo > MOST_CELLS) return refuse<Reply>(player, ERR_MAX_LEVEL);
        int64_t gold = 0, items = 0;
        // depot_num is the total wanted, not the number to add. Going from 15 to 17 adds row 4
        // twice, as (16 + 4) / 5 and (17 + 4) / 5 are both 4.
        for (int position = opened + 1; position <= upTo; ++position) {
            const auto price = gameconfig::depotExtend().find((position + CELLS_PER_PRICE - 1) / CELLS_PER_PRICE);
            // One cell without a price refuses the whole request, before anything has been paid.
            if (!price) return refuse<Reply>(player, ERR_MAX_LEVEL);
            gold += price->needGold();
            items += price->needItem();
        }
        // Items are tried first, and gold is charged for the full extension only when they cannot
        // be removed; the two are not mixed. A result of 0 from pay means that it was paid.
        if (!domain<Bag>().remove(player, ItemId::DEPOT_EXTENSION, items)) {
            if (const int error = domain<Roles>().pay(player, MONEY_TYPE_BGOLD, gold))
                return refuse<Reply>(player, error);
        }
        depot(player).setOpened(upTo);
        Reply reply;
        reply.set_depot_num(upTo);
        player.send(reply);
    }
};

DEVSERVER_DOMAIN(Warehouse);

}  // namespace devserver
