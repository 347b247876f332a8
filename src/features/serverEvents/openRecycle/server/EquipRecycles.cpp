/*
 * Answers two requests about recycling goods, one that tells what quota is left and one that
 * trades goods for their price, and stocks veteran players with sample pieces. A fetch goes by its
 * kind to one handler, which checks everything it can refuse before goods leave the bag, then pays
 * and returns 0 or an error code. The counters on the player hold how much of each quota is used;
 * the info reply reads them and the single and suit handlers raise them. Kinds that a request's
 * handler does not know go to the server's scripts, which then give the whole answer.
 */
#include <algorithm>
#include <array>

#include "config/codes/OpenRecycleKinds.h"
#include "config/codes/RoleConstants.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/core/Scripts.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "proto/open_recycle.pb.h"
#include "tables/open_recycle_forever.h"
#include "tables/open_recycle_single.h"
#include "tables/open_recycle_suit.h"

namespace devserver {
namespace {

// Bound to the columns item_id1 to item_id8 that piecesOf reads; a suit request must carry exactly
// this many goods ids.
constexpr int SUIT_PIECES = 8;

/// The recycle of single pieces and of whole sets while their quotas last, and the permanent recycle by item type or
/// by one-key group: each takes the goods out of the bag and pays their price. The other kinds are scripts.
class EquipRecycles : public Domain {
    using enum openRecycle::Kind;

    void init() override {
        on(&EquipRecycles::info);
        on(&EquipRecycles::fetch);
    }

    // Gives the goods to try each kind with: two pieces for the first single row, one full set for
    // the first suit row, and the items of the first three permanent rows that belong to a one-key
    // group. The breaks stop after the first row, and an empty table gives nothing.
    void onCreateVeteran(Player& player) override {
        auto& bag = domain<Bag>();
        for (const auto row : gameconfig::open_recycle_single()) {
            bag.addFitted(player, row.item_id(), 2);
            break;
        }
        for (const auto row : gameconfig::open_recycle_suit()) {
            for (const int64_t piece : piecesOf(row)) bag.addFitted(player, piece);
            break;
        }
        // The count rises only for rows with a positive recycle type, since the test before it
        // short-circuits; rows without a group do not use up the three.
        int given = 0;
        for (const auto row : gameconfig::open_recycle_forever())
            if (row.recycle_type() > 0 && given++ < 3) bag.addFitted(player, row.item_id());
    }

    // The kind is part of the key so that rows with the same id in two tables keep separate
    // quotas: kind 2 and id 7 give "recycle.2.7". Reading and raising a quota must both build the
    // key here.
    static std::string usedKey(int kind, int64_t id) {
        return "recycle." + std::to_string(kind) + "." + std::to_string(id);
    }

    // The order of the columns matters: recycleSuit compares the goods sent with these pieces
    // position by position.
    static std::array<int64_t, SUIT_PIECES> piecesOf(const gameconfig::open_recycle_suitRow& row) {
        return {row.item_id1(), row.item_id2(), row.item_id3(), row.item_id4(),
                row.item_id5(), row.item_id6(), row.item_id7(), row.item_id8()};
    }

    // The reply's type must be set before this is called, because the counter's key is built from
    // it. With a limit of 5 and 2 used, 3 remain; a limit lowered below what is already used shows
    // 0, not a negative number.
    static void addEntry(moxproto::m_open_recycle_info_toc& reply, Player& player, int64_t id, int64_t most) {
        auto& entry = *reply.add_info();
        entry.set_id(id);
        entry.set_remain_num(std::max<int64_t>(0, most - player.counters[usedKey(reply.type(), id)]));
        entry.set_status(0);
    }

    // Only the two kinds with a quota are listed from the tables here. For the others, the
    // permanent ones included, the reply begun here is dropped and the scripts answer, so the
    // player does not get two.
    void info(Player& player, const moxproto::m_open_recycle_info_tos& request) {
        moxproto::m_open_recycle_info_toc reply;
        reply.set_type(request.type());
        if (request.type() == SINGLE) {
            for (const auto row : gameconfig::open_recycle_single()) addEntry(reply, player, row.id(), row.max_num());
        } else if (request.type() == SUIT) {
            for (const auto row : gameconfig::open_recycle_suit()) addEntry(reply, player, row.id(), row.max_num());
        } else {
            server().scripts().answer(player, request);
            return;
        }
        player.send(reply);
    }

    /// ERR_BAG_POS_NOT_ENOUGH when the payout for one piece of that stack would not fit once the piece is out.
    int whyNotPaid(Player& player, int64_t goodsId, const config::Item& payout) {
        return domain<Bag>().fits(player, {payout}, {{.id = goodsId, .num = 1}}) ? 0 : ERR_BAG_POS_NOT_ENOUGH;
    }

    /// Takes one piece of that type by its goods id.
    bool takePiece(Player& player, int64_t goodsId, int64_t typeId) {
        // The goods id comes from the request, so the type of the stack it names is compared
        // before anything is consumed. An unknown id or a wrong type returns false with the bag
        // unchanged.
        const Goods* goods = Bag::container(player).find(goodsId);
        return goods && goods->typeid_() == typeId && domain<Bag>().consume(player, goodsId, 1);
    }

    // Each handler returns 0 once it has taken and paid, or an error with nothing taken. The
    // default case returns at once, as the scripts send their own reply.
    void fetch(Player& player, const moxproto::m_open_recycle_fetch_tos& request) {
        int error = 0;
        switch (request.type()) {
            case SINGLE: error = recycleSingle(player, request); break;
            case SUIT: error = recycleSuit(player, request); break;
            case PERMANENT: error = recyclePermanent(player, request); break;
            case ONE_KEY: error = recycleGroup(player, request); break;
            default: server().scripts().answer(player, request); return;
        }
        if (error) return refuse<moxproto::m_open_recycle_fetch_toc>(player, error);
        moxproto::m_open_recycle_fetch_toc reply;
        reply.set_type(request.type());
        reply.set_id(request.id());
        player.send(reply);
    }

    int recycleSingle(Player& player, const moxproto::m_open_recycle_fetch_tos& request) {
        const auto row = gameconfig::open_recycle_single().find(request.id());
        if (!row || request.goods_ids_size() != 1) return ERR_CONDITION_NOT_MET;
        // The limit is the total for the row: with a max_num of 2, the counter passes at 0 and 1
        // and refuses at 2.
        if (player.counters[usedKey(SINGLE, row->id())] >= row->max_num()) return ERR_TIMES_NOT_ENOUGH;
        // Room for the payout is checked while the piece is still in the bag, since a refusal
        // after takePiece would cost the player the piece.
        if (const int error = whyNotPaid(player, request.goods_ids(0), row->gold())) return error;
        if (!takePiece(player, request.goods_ids(0), row->item_id())) return ERR_GOODS_NOT_FOUND;
        // Counted only after the piece is really gone, so a refused request uses up no quota.
        ++player.counters[usedKey(SINGLE, row->id())];
        domain<Bag>().addFitted(player, {row->gold()});
        return 0;
    }

    int recycleSuit(Player& player, const moxproto::m_open_recycle_fetch_tos& request) {
        const auto row = gameconfig::open_recycle_suit().find(request.id());
        if (!row || request.goods_ids_size() != SUIT_PIECES) return ERR_CONDITION_NOT_MET;
        if (player.counters[usedKey(SUIT, row->id())] >= row->max_num()) return ERR_TIMES_NOT_ENOUGH;
        const auto pieces = piecesOf(*row);
        const Container bag = Bag::container(player);
        // All eight are checked before the first is consumed; a wrong piece in the last place thus
        // leaves the whole set in the bag. The first goods id must be of the type in item_id1, the
        // second of item_id2, and so on.
        for (int i = 0; i < SUIT_PIECES; ++i) {
            const Goods* goods = bag.find(request.goods_ids(i));
            if (!goods || goods->typeid_() != pieces[i]) return ERR_GOODS_NOT_FOUND;
        }
        for (int i = 0; i < SUIT_PIECES; ++i) domain<Bag>().consume(player, request.goods_ids(i), 1);
        ++player.counters[usedKey(SUIT, row->id())];
        // The price of a suit is an amount of money added to the role, not an item put in the bag,
        // so there is no check for room here.
        domain<Roles>().addMoney(player, MONEY_TYPE_GOLD, row->gold());
        return 0;
    }

    // The request's id is the item type here, not a row id as for single pieces and suits, hence
    // the search by item_id. No counter is read or raised: this kind has no quota.
    int recyclePermanent(Player& player, const moxproto::m_open_recycle_fetch_tos& request) {
        const auto rows = gameconfig::open_recycle_forever();
        const auto row = std::ranges::find_if(rows, [&](const auto& r) { return r.item_id() == request.id(); });
        if (row == rows.end() || request.goods_ids_size() != 1) return ERR_CONDITION_NOT_MET;
        if (const int error = whyNotPaid(player, request.goods_ids(0), (*row).gold())) return error;
        if (!takePiece(player, request.goods_ids(0), request.id())) return ERR_GOODS_NOT_FOUND;
        domain<Bag>().addFitted(player, {(*row).gold()});
        return 0;
    }

    // The one number in goods_ids is the recycle type of the group, not the id of goods in the
    // bag. The loop collects every held item of that group with its payout, and nothing is removed
    // until the total is known to fit.
    int recycleGroup(Player& player, const moxproto::m_open_recycle_fetch_tos& request) {
        if (request.goods_ids_size() != 1) return ERR_CONDITION_NOT_MET;
        std::vector<Bag::Taken> taken;
        std::vector<config::Item> payouts;
        for (const auto row : gameconfig::open_recycle_forever()) {
            if (row.recycle_type() != request.goods_ids(0)) continue;
            const int64_t held = Bag::count(player, row.item_id());
            if (held <= 0) continue;
            taken.push_back({.typeId = row.item_id(), .num = held});
            payouts.push_back(row.gold());
            // The row's price is for one piece: 3 held pieces at 20 each pay 60.
            payouts.back().num *= held;
        }
        if (taken.empty()) return ERR_GOODS_NOT_FOUND;
        // The whole group or none of it: what it pays must fit once all of it is out.
        if (!domain<Bag>().fits(player, payouts, taken)) return ERR_BAG_POS_NOT_ENOUGH;
        for (const Bag::Taken& each : taken) domain<Bag>().remove(player, each.typeId, each.num);
        domain<Bag>().addFitted(player, payouts);
        return 0;
    }
};

}  // namespace

DEVSERVER_DOMAIN(EquipRecycles);

}  // namespace devserver
