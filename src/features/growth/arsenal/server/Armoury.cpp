/*
 * Plays the server's part for the arsenal: it raises pieces, sets and removes their stones, and
 * feeds the levels of worn pieces into the role's attributes. A request finds its piece, is
 * checked, takes or returns goods through the Bag domain, changes the piece and ends in tell,
 * which informs the client before the reply goes out. Bag changes can move or drop goods, so the
 * handlers look the piece up again after them and don't keep the old pointer. Whether a set stone
 * was bound lives outside the piece, under stoneBoundKey, and has to be kept in step with the
 * stone.
 */
#include "features/growth/arsenal/server/Armoury.h"

#include <algorithm>
#include <map>
#include <string>

#include "devserver/domains/Bag.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/HeldAside.h"
#include "devserver/domains/Roles.h"
#include "proto/equip.pb.h"
#include "tables/equip_fursuit_fight.h"
#include "tables/equip_fursuit_stone.h"
#include "tables/itemVO.h"

namespace devserver {
namespace {

constexpr int64_t FIRST_PIECE_KIND = 921, LAST_PIECE_KIND = 930;
constexpr int SUIT_PIECES = 10;
constexpr int MOST_LEVELS_A_REQUEST = 10;
constexpr int ARMOURER_GRADE = 15;
/// The first piece of each of the ten positions: 20192101 is the cap at 921.
constexpr int64_t FIRST_PIECE = 20192101, PIECE_STEP = 100;
constexpr int64_t FIRST_STONE = 20041301, UPGRADE_MATERIAL = 20000710;

// Goods count as a piece by the kind in their item row, 921 to 930 with both ends included. A type
// without a row is no piece.
bool isPiece(const Goods& goods) {
    const auto row = gameconfig::itemVO().find(goods.typeid_());
    return row && row->kind() >= FIRST_PIECE_KIND && row->kind() <= LAST_PIECE_KIND;
}

// Searches the worn list or the bag, as the flag says, and gives null both for an unknown id and
// for goods that are no piece. The pointer leads into the container itself, so writing through it
// changes the player's goods.
Goods* findPiece(Player& player, int64_t id, bool worn) {
    Goods* found = nullptr;
    if (worn) {
        auto& pieces = Equipment::worn(player);
        const auto each = std::ranges::find_if(pieces, [id](const Goods& goods) { return goods.id() == id; });
        found = each == pieces.end() ? nullptr : &*each;
    } else {
        found = Bag::container(player).find(id);
    }
    return found && isPiece(*found) ? found : nullptr;
}

// Clearing before adding keeps the list at one stone at most, which is why the other code reads
// entry 0 alone.
void setStone(Goods& piece, const gameconfig::equip_fursuit_stoneRow& stone) {
    piece.clear_fursuit_stone_list();
    auto& held = *piece.add_fursuit_stone_list();
    held.set_type_id(stone.type_id());
    held.set_grade(static_cast<int32_t>(stone.grade()));
    held.set_kind(static_cast<int32_t>(stone.kind()));
}

/// Every worn piece learns how many worn pieces share its stone's kind and grade.
void countSuits(Player& player) {
    // Counting needs a full pass before anything is written, since a piece's number depends on
    // those after it. With three pieces of one kind and grade and a fourth of another grade, the
    // three get 3 of 10 and the fourth 1 of 10.
    std::map<std::pair<int, int>, int> counts;
    for (const Goods& piece : Equipment::worn(player))
        if (isPiece(piece) && piece.fursuit_stone_list_size() > 0)
            ++counts[{piece.fursuit_stone_list(0).kind(), piece.fursuit_stone_list(0).grade()}];
    for (Goods& piece : Equipment::worn(player)) {
        if (!isPiece(piece)) continue;
        // Cleared even for a piece without a stone, so that no count from an earlier stone stays
        // behind.
        piece.clear_fursuit_suit_attr_list();
        if (piece.fursuit_stone_list_size() == 0) continue;
        const auto& stone = piece.fursuit_stone_list(0);
        auto& suit = *piece.add_fursuit_suit_attr_list();
        suit.set_kind(stone.kind());
        suit.set_grade(stone.grade());
        suit.set_cur_num(counts[{stone.kind(), stone.grade()}]);
        suit.set_max_num(SUIT_PIECES);
    }
}

// A worn piece adds the row of its level, the first when it has none; its item row adds nothing.
std::vector<config::Row> wornLevels(Player& player) {
    std::vector<config::Row> rows;
    for (const Goods& piece : Equipment::worn(player)) {
        if (!isPiece(piece)) continue;
        if (const auto row = gameconfig::equip_fursuit_fight().find(std::max(piece.fursuit_level(), 1)))
            rows.push_back(*row);
    }
    return rows;
}

/// A piece's stone record names only the stone's type, so whether the stone was bound is held aside under the
/// piece's goods id.
std::string stoneBoundKey(const Goods& piece) {
    return "arsenal.stoneBound " + std::to_string(piece.id());
}

}  // namespace

void Armoury::prepareArmourer(Server& server, Player& player) {
    auto& attr = *Roles::of(player).mutable_attr();
    // Raises the grade to 15 but leaves a higher one as it is.
    attr.set_grade(std::max<int>(attr.grade(), ARMOURER_GRADE));
    const auto stone = gameconfig::equip_fursuit_stone().find(FIRST_STONE);
    // The three worn pieces are types 20192101, 20192201 and 20192301 at positions 921, 922 and
    // 923, with levels 1, 21 and 41.
    for (int n = 0; n < 3; ++n) {
        Goods piece = Bag::make(player, {FIRST_PIECE + n * PIECE_STEP, 1});
        piece.set_loadposition(static_cast<int32_t>(FIRST_PIECE_KIND + n));
        piece.set_fursuit_level(n * 20 + 1);
        if (n == 0 && stone) setStone(piece, *stone);
        *Equipment::worn(player).Add() = piece;
    }
    countSuits(player);
    auto& bag = server.domain<Bag>();
    // Continues the same series for the bag: types 20192401 and 20192501, both at level 1.
    for (int n = 3; n < 5; ++n) {
        Goods piece = Bag::make(player, {FIRST_PIECE + n * PIECE_STEP, 1});
        piece.set_fursuit_level(1);
        bag.put(player, piece);
    }
    bag.addFitted(player, {{FIRST_STONE, 3}, {FIRST_STONE + 1, 2}, {UPGRADE_MATERIAL, 400}});
    // Comes after the pieces are in place, because the attribute line reads the worn list.
    server.domain<Roles>().refresh(player);
}

void Armoury::init() {
    on(&Armoury::upgrade);
    on(&Armoury::inlay);
    on(&Armoury::remove);
    // The note of a bound stone stays with the role that set it, so the piece that holds one may not leave that role.
    domain<Bag>().holdsBoundToo([](const Player& player, const Goods& goods) {
        return isPiece(goods) && heldAside::isBound(player, stoneBoundKey(goods));
    });
    using Line = AttributeLine;
    domain<Roles>().addLine({
        .columns = Line::itemColumns({{"hp", attribute::LIFE, Line::ByClass::SUFFIX}}),
        .rows = wornLevels,
    });
}

// Ten levels at most, each paid with its row's material and allowed by its rebirth tier; it stops at the first that
// cannot be had.
void Armoury::upgrade(Player& player, const moxproto::m_equip_fursuit_upgrade_tos& request) {
    using Reply = moxproto::m_equip_fursuit_upgrade_toc;
    Goods* piece = findPiece(player, request.equip_id(), request.is_load());
    if (!piece) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
    // A count of 0 or less becomes 1, and 50 becomes 10.
    const int64_t wanted = std::clamp<int64_t>(request.op_num(), 1, MOST_LEVELS_A_REQUEST);
    const int64_t top = gameconfig::equip_fursuit_fight().allcount();
    int raised = 0;
    // Stands as the answer when the loop ends on a missing row or the top level; the other two
    // stops put their own error in its place.
    int error = ERR_MAX_LEVEL;
    for (; raised < wanted; ++raised) {
        // A piece that was never raised may carry level 0. It counts as level 1, so its first
        // raise brings it to 2.
        const int64_t level = std::max<int64_t>(piece->fursuit_level(), 1);
        const auto row = gameconfig::equip_fursuit_fight().find(level);
        if (!row || level >= top) break;
        if (Roles::of(player).attr().grade() < row->need_grade()) {
            error = ERR_GRADE_NOT_ENOUGH;
            break;
        }
        const config::Item cost = row->nextLvCost();
        // Each level is paid on its own, before it is given. When the material runs out, the
        // levels already raised stay, and nothing is taken for the one that failed.
        if (cost && !domain<Bag>().remove(player, cost.typeid_, cost.num)) {
            error = ERR_MATERIAL_NOT_ENOUGH;
            break;
        }
        // Removing material changes the bag, which may hold this very piece, so the pointer is
        // fetched again before the write.
        piece = findPiece(player, request.equip_id(), request.is_load());
        if (!piece) break;
        piece->set_fursuit_level(static_cast<int32_t>(level + 1));
    }
    // A partial raise is a success: with ten wanted and material for four, the piece goes up four
    // levels and the client gets the plain reply. The error goes out when no level was gained.
    if (raised == 0 || !piece) return refuse<Reply>(player, error);
    tell(player, *piece, request.is_load());
    // Pieces in the bag add nothing to the attributes, so the role is recomputed for a worn one
    // alone.
    if (request.is_load()) domain<Roles>().refresh(player);
    player.send(Reply{});
}

void Armoury::inlay(Player& player, const moxproto::m_equip_fursuit_stone_up_tos& request) {
    using Reply = moxproto::m_equip_fursuit_stone_up_toc;
    Goods* piece = findPiece(player, request.equip_id(), request.is_load());
    const Goods* held = Bag::container(player).find(request.stone_id());
    const auto stone = held ? gameconfig::equip_fursuit_stone().find(held->typeid_()) : std::nullopt;
    if (!piece || !stone) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
    const std::optional<int64_t> previous =
        piece->fursuit_stone_list_size() > 0 ? std::optional(piece->fursuit_stone_list(0).type_id()) : std::nullopt;
    // The stone that was set goes back to the bag, into the cell of the new one if it was the last of its stack.
    const std::vector<config::Item> back =
        previous ? std::vector<config::Item>{{*previous, 1, heldAside::isBound(player, stoneBoundKey(*piece))}}
                 : std::vector<config::Item>{};
    // Tested before anything is changed, so a full bag leaves stone, piece and note as they were.
    if (!domain<Bag>().fits(player, back, {{.id = request.stone_id(), .num = 1}}))
        return refuse<Reply>(player, ERR_BAG_POS_NOT_ENOUGH);
    // Read before consume, which may take the last stone of the stack and leave held pointing at
    // nothing. The old stone's note was likewise read into back before hold replaces it below.
    const bool bound = held->bind();
    // Must come before addFitted, because the returning stone may need the cell this one frees.
    domain<Bag>().consume(player, request.stone_id(), 1);
    domain<Bag>().addFitted(player, back);
    piece = findPiece(player, request.equip_id(), request.is_load());
    if (!piece) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
    setStone(*piece, *stone);
    heldAside::hold(player, stoneBoundKey(*piece), bound);
    tell(player, *piece, request.is_load());
    Reply reply;
    *reply.mutable_new_equip() = *piece;
    player.send(reply);
}

void Armoury::remove(Player& player, const moxproto::m_equip_fursuit_stone_down_tos& request) {
    using Reply = moxproto::m_equip_fursuit_stone_down_toc;
    Goods* piece = findPiece(player, request.equip_id(), request.loaded());
    if (!piece || piece->fursuit_stone_list_size() == 0) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
    const int64_t stoneId = piece->fursuit_stone_list(0).type_id();
    const auto stone = gameconfig::equip_fursuit_stone().find(stoneId);
    const std::vector<config::Item> back{{stoneId, 1, heldAside::isBound(player, stoneBoundKey(*piece))}};
    if (!domain<Bag>().fits(player, back)) return refuse<Reply>(player, ERR_BAG_POS_NOT_ENOUGH);
    // The fee comes after the room test, so a full bag costs no gold. A stone without a row is
    // removed for 0.
    if (const int error = domain<Roles>().pay(player, MONEY_TYPE_GOLD, stone ? stone->gold() : 0))
        return refuse<Reply>(player, error);
    domain<Bag>().addFitted(player, back);
    piece = findPiece(player, request.equip_id(), request.loaded());
    if (!piece) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
    // The stone is back in the bag with its own bound mark. A note left set would make the empty
    // piece still count as holding something bound.
    heldAside::hold(player, stoneBoundKey(*piece), false);
    piece->clear_fursuit_stone_list();
    // tell recounts worn pieces only, so a piece in the bag has to lose its suit entry here.
    piece->clear_fursuit_suit_attr_list();
    tell(player, *piece, request.loaded());
    Reply reply;
    *reply.mutable_new_equip() = *piece;
    player.send(reply);
}

// A bag piece is pushed by itself. A worn one sends the whole worn list, since one changed stone
// can alter the suit counts on the others too.
void Armoury::tell(Player& player, const Goods& piece, bool worn) {
    if (!worn) return domain<Bag>().push(player, {piece});
    countSuits(player);
    moxproto::m_equip_list_toc list;
    *list.mutable_equips() = Equipment::worn(player);
    player.send(list);
}

DEVSERVER_DOMAIN(Armoury);

}  // namespace devserver
