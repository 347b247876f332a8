#include "config/derived/Growth.h"
#include "devserver/core/Domain.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "proto/hat.pb.h"

namespace devserver {
namespace {

constexpr int64_t HAT_LINE_STARS_A_TIER = 10;

/// The hat of a role. Cultivation spends the next star's item and adds its progress; the star is reached once the
/// progress meets its threshold. After every change the new state follows.
class HatLine : public Domain {
    void init() override {
        on(&HatLine::info);
        on(&HatLine::cultivate);
        on(&HatLine::quick);
        on(&HatLine::advance);
        using Line = AttributeLine;
        domain<Roles>().addLine({
            .columns = {{"attack", attribute::ATTACK}, {"defence", attribute::BOTH_DEFENCES}, {"hp", attribute::LIFE}},
            .rows = [](Player& player) { return Line::only(rowOf(state(player).jie(), state(player).star())); },
        });
    }

    void onCreateVeteran(Player& player) override {
        state(player).set_jie(1);
        state(player).set_star(3);
        domain<Roles>().refresh(player);
    }

    static moxproto::m_hat_info_toc& state(Player& player) { return player.saved<moxproto::m_hat_info_toc>("hat"); }

    static std::optional<gameconfig::cfg_hatRow> rowOf(int64_t jie, int64_t star) {
        const auto* stars = gameconfig::cfg_hatByJie().find(jie);
        if (!stars || star < 1 || star > static_cast<int64_t>(stars->size())) return std::nullopt;
        return (*stars)[static_cast<size_t>(star - 1)];
    }

    static std::optional<gameconfig::cfg_hatRow> nextOf(const moxproto::m_hat_info_toc& hat) {
        return hat.star() >= HAT_LINE_STARS_A_TIER ? rowOf(hat.jie() + 1, 1) : rowOf(hat.jie(), hat.star() + 1);
    }

    void info(Player& player, const moxproto::m_hat_info_tos&) { player.send(state(player)); }

    /// One cultivation; 0 or the error code.
    int castOnce(Player& player, bool useGold) {
        auto& hat = state(player);
        const auto next = nextOf(hat);
        if (hat.star() == 0 || !next) return ERR_MAX_LEVEL;
        if (readyToAdvance(hat)) return ERR_CONDITION_NOT_MET;
        const auto& cells = next->cost_item();
        if (cells.empty() || cells.front().size() < 3) return ERR_CONDITION_NOT_MET;
        const auto& cell = cells.front();
        if (!domain<Bag>().remove(player, cell[0], cell[1])) {
            if (!useGold) return ERR_MATERIAL_NOT_ENOUGH;
            if (const int refused = domain<Roles>().pay(player, MONEY_TYPE_GOLD, cell[1] * next->diamond_good()))
                return refused;
        }
        hat.set_process(hat.process() + cell[2]);
        if (hat.star() < HAT_LINE_STARS_A_TIER && hat.process() >= next->sum()) {
            hat.set_process(hat.process() - next->sum());
            hat.set_star(hat.star() + 1);
            domain<Roles>().refresh(player);
        }
        return 0;
    }

    void cultivate(Player& player, const moxproto::m_hat_upgrade_tos& request) {
        const auto next = nextOf(state(player));
        moxproto::m_hat_upgrade_toc reply;
        if (const int refused = castOnce(player, request.use_gold())) {
            reply.set_err_code(refused);
        } else if (next && !next->cost_item().empty() && next->cost_item().front().size() >= 3) {
            reply.set_process(next->cost_item().front()[2]);
        }
        player.send(reply);
        player.send(state(player));
    }

    /// Whether the tenth star's progress is full, so that the advance may follow.
    static bool readyToAdvance(const moxproto::m_hat_info_toc& hat) {
        const auto next = nextOf(hat);
        return hat.star() >= HAT_LINE_STARS_A_TIER && next && hat.process() >= next->sum();
    }

    /// Cultivates up to the next star; on the tenth, whose next star is the advance's, until its progress is full.
    void quick(Player& player, const moxproto::m_hat_upgrade_quick_tos& request) {
        const auto& hat = state(player);
        const int64_t star = hat.star(), jie = hat.jie();
        const auto reached = [&] { return hat.star() != star || hat.jie() != jie || readyToAdvance(hat); };
        int refused = 0;
        while (!reached() && refused == 0) refused = castOnce(player, request.use_gold());
        moxproto::m_hat_upgrade_quick_toc reply;
        if (!reached()) reply.set_err_code(refused);
        player.send(reply);
        player.send(state(player));
    }

    // Unlocks the first tier, or enters the next one once the tenth star's progress is full. The request has no reply
    // of its own: a refusal is told by the system's notice, and the state stays.
    void advance(Player& player, const moxproto::m_hat_upgrade_jie_tos&) {
        auto& hat = state(player);
        const bool locked = hat.star() == 0;
        const auto next = locked ? rowOf(1, 1) : nextOf(hat);
        if (!next) return refuseByNotice(player, ERR_MAX_LEVEL);
        if (!locked && (hat.star() < HAT_LINE_STARS_A_TIER || hat.process() < next->sum()))
            return refuseByNotice(player, ERR_CONDITION_NOT_MET);
        const config::Item cost = next->cost_item2();
        if (cost && !domain<Bag>().remove(player, cost.typeid_, cost.num))
            return refuseByNotice(player, ERR_MATERIAL_NOT_ENOUGH);
        hat.set_jie(locked ? 1 : hat.jie() + 1);
        hat.set_star(1);
        hat.set_process(0);
        domain<Roles>().refresh(player);
        player.send(hat);
    }
};

}  // namespace

DEVSERVER_DOMAIN(HatLine);

}  // namespace devserver
