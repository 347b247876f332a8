/*
 * Answers two client requests about recycling equipment: how many pieces of each kind are still
 * accepted, and the recycling itself. A recycle request is worked through in two phases. The first
 * only reads the bag and tables and gathers the totals, the second changes the player once every
 * check has passed. Both requests share the per-kind counters in the player's record, keyed by
 * `usedKey`.
 */
#include <algorithm>
#include <map>

#include "config/derived/Recharge.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "proto/equip_recycle.pb.h"
#include "tables/equipRecycle.h"
#include "tables/itemVO.h"

namespace devserver {
namespace {

/// Pieces of each kind that the server takes a day.
constexpr int64_t DAILY_ALLOWANCE = 200;
// Denominator of the recycling bonus, so a rate of 2000 adds a fifth.
constexpr int64_t WHOLE = 10000;

std::string usedKey(int64_t kind) {
    return "recycled of kind " + std::to_string(kind);
}

}  // namespace

/// Turns equipment back into diamonds, strengthening stones (the role's count) and items, within a daily allowance of
/// each kind.
class Recycling : public Domain {
    void init() override {
        on(&Recycling::info);
        on(&Recycling::recycle);
    }

    void info(Player& player, const moxproto::m_equip_recycle_info_tos&) {
        // Several rows can share one recycle_id; the set makes each kind appear once in the reply,
        // in ascending order.
        std::set<int64_t> kinds;
        for (const auto& row : gameconfig::equipRecycle()) kinds.insert(row.recycle_id());
        moxproto::m_equip_recycle_info_toc reply;
        for (const int64_t kind : kinds) {
            auto& entry = *reply.add_left_list();
            entry.set_key(kind);
            // Clamped so that a counter above the allowance still reads as nothing left.
            entry.set_val(std::max<int64_t>(DAILY_ALLOWANCE - player.counters[usedKey(kind)], 0));
        }
        player.send(reply);
    }

    void recycle(Player& player, const moxproto::m_equip_recycle_do_tos& request) {
        moxproto::m_equip_recycle_do_toc reply;
        int64_t stones = 0, diamonds = 0;
        std::vector<config::Item> items;
        std::vector<int64_t> bands;
        std::vector<Bag::Taken> taken;
        // Pieces accepted in this request, by kind. They stay out of the player's counters until
        // the request is sure to succeed, so a refusal uses up no allowance.
        std::map<int64_t, int64_t> recycledOfKind;
        for (const int64_t id : request.equipids()) {
            const Goods* goods = Bag::container(player).find(id);
            const auto row = goods ? gameconfig::equipRecycle().find(goods->typeid_()) : std::nullopt;
            // An id repeated in the request must count once, or the same piece would pay out
            // twice.
            const bool twice = std::ranges::any_of(taken, [id](const Bag::Taken& each) { return each.id == id; });
            if (!row || twice) continue;
            int64_t& recycled = recycledOfKind[row->recycle_id()];
            // Counts earlier requests and this one together. With 198 used, two more pieces of the
            // kind pass (198 + 0, 198 + 1) and the third is skipped at 198 + 2, while pieces of
            // other kinds go on.
            if (player.counters[usedKey(row->recycle_id())] + recycled >= DAILY_ALLOWANCE) continue;
            ++recycled;
            taken.push_back({.id = id, .num = goods->num()});
            reply.add_equip_list(goods->typeid_());
            const auto item = gameconfig::itemVO().find(goods->typeid_());
            // The band is noted now, while the goods can still be read; the event that needs it is
            // sent after the piece has left the bag. It is 0 when the item table has no such type.
            bands.push_back(item ? item->gradeNeed() : 0);
            stones += row->strong();
            diamonds += row->gold();
            for (const auto& item : row->reward()) items.push_back(item);
        }
        // Pieces that do not qualify are passed over silently; the request fails only when not one
        // was accepted, which includes a used-up allowance.
        if (reply.equip_list().empty()) return refuse<decltype(reply)>(player, ERR_GOODS_WRONG_CATEGORY);

        const auto* bonus = gameconfig::superVipVOByLevel().find(Roles::of(player).attr().super_vip_level());
        // Integer division drops the fraction: 25 stones at a rate of 2000 gain 5, but 4 stones
        // gain 0. A negative rate counts as 0.
        if (bonus && stones > 0) stones += stones * std::max<int64_t>(bonus->add_recycle(), 0) / WHOLE;
        // Nothing is taken while what the pieces give would not fit once they are out.
        if (!domain<Bag>().fits(player, items, taken)) return refuse<decltype(reply)>(player, ERR_BAG_POS_NOT_ENOUGH);
        for (const auto& [kind, recycled] : recycledOfKind) player.counters[usedKey(kind)] += recycled;
        // The pieces go out before the rewards come in, because the check above reckoned with the
        // room they free.
        for (const Bag::Taken& each : taken) domain<Bag>().take(player, each.id);
        domain<Bag>().addFitted(player, items);
        if (diamonds > 0) domain<Roles>().addMoney(player, MONEY_TYPE_BGOLD, diamonds);
        // The stones are the role's strengthening stones, the count that the forge spends, not goods of the bag.
        if (stones > 0) {
            domain<Roles>().change(
                player, [stones](auto& role) { role.mutable_attr()->set_strong(role.attr().strong() + stones); });
        }
        player.send(reply);
        // One event for each accepted piece, sent after the reply, when the bag, money and
        // counters are already up to date.
        for (const int64_t band : bands) server().did.emit(player, {.kind = DeedKind::Recycle, .band = band});
    }
};

DEVSERVER_DOMAIN(Recycling);

}  // namespace devserver
