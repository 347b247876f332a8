/*
 * Answers two requests on the player's bag: smelting one item into another, and selling gems for
 * score. Both check before they change the bag, so a refusal leaves it as it was. A smelt then
 * pays, draws its chance, takes the consumed item and sends the target before the reply.
 */
#include <set>

#include "base/Random.h"
#include "config/codes/ScoreKinds.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "proto/baoshi_recycle.pb.h"
#include "proto/equip_ronglian.pb.h"
#include "tables/itemVO.h"
#include "tables/ronglian.h"

namespace devserver {
namespace {

constexpr double SMELT_CHANCE_SCALE = 10000;
constexpr int SMELT_GEM_KIND = 286;

/// The smelting of one bag item into another of its type, and the gem merchant's purchase of gems for gem score.
class Smelt : public Domain {
    void init() override {
        on(&Smelt::smelt);
        on(&Smelt::recycleGems);
    }

    /// The consumed item goes whatever the outcome; the target rises by a level on success.
    void smelt(Player& player, const moxproto::m_equip_ronglian_tos& request) {
        moxproto::m_equip_ronglian_toc reply;
        const auto bag = Bag::container(player);
        Goods* target = bag.find(request.item_id());
        const Goods* consumed = bag.find(request.destroy_item_id());
        // The reply is still unfilled here, so the client reads a refusal as no success.
        const auto refuse = [&] { player.send(reply); };
        if (!target || !consumed || target == consumed || target->typeid_() != consumed->typeid_()) return refuse();
        if (consumed->ronglian() > target->ronglian() || !consumed->baoshi_list().empty()) return refuse();
        const auto next = gameconfig::ronglian().find(target->ronglian() + 1);
        // Payment comes last among the checks, so no other refusal costs ingots. The price is in
        // the row of the level aimed at.
        if (!next || domain<Roles>().pay(player, MONEY_TYPE_BSILVER, next->money()) != 0) return refuse();
        const auto bonus = gameconfig::ronglian().find(consumed->ronglian());
        // Rates count in ten-thousandths: 2000 with 300 added is 2300, a chance of 0.23. A
        // consumed level without a row adds nothing.
        const int64_t chance = next->rate() + (bonus ? bonus->rate_add() : 0);
        reply.set_succ(Random::chance(static_cast<double>(chance) / SMELT_CHANCE_SCALE));
        if (reply.succ()) target->set_ronglian(target->ronglian() + 1);
        // Copied before the bag changes, because `target` points into it.
        const Goods raised = *target;
        domain<Bag>().consume(player, request.destroy_item_id(), consumed->num());
        domain<Bag>().push(player, {raised});
        player.send(reply);
    }

    void recycleGems(Player& player, const moxproto::m_baoshi_recycle_tos& request) {
        const auto bag = Bag::container(player);
        // A gem named twice is sold once.
        const std::set<int64_t> ids(request.id_list().begin(), request.id_list().end());
        int64_t score = 0;
        for (const int64_t id : ids) {
            const Goods* gem = bag.find(id);
            const auto row = gem ? gameconfig::itemVO().find(gem->typeid_()) : std::nullopt;
            // One unknown id or item of another kind refuses the whole sale; nothing has been
            // consumed yet.
            if (!row || row->kind() != SMELT_GEM_KIND)
                return refuse<moxproto::m_baoshi_recycle_toc>(player, ERR_GOODS_NOT_FOUND);
            // A row value of 10 and a stack of 3 would add 30.
            score += row->reserveField() * gem->num();
        }
        for (const int64_t id : ids) {
            // Looked up again, since each consumption changes the bag.
            if (const Goods* gem = bag.find(id)) domain<Bag>().consume(player, id, gem->num());
        }
        domain<Roles>().addScore(player, ScoreType::JEMSTONE, score);
        player.send(moxproto::m_baoshi_recycle_toc{});
    }
};

}  // namespace

DEVSERVER_DOMAIN(Smelt);

}  // namespace devserver
