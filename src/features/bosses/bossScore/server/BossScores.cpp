/*
 * Serves the boss score on the development server: it answers a request for the role's level and a
 * request to activate the next one. The level lives in one player counter, and the stat line
 * registered with Roles reads the same counter to pick the rows reached. An activation makes all
 * its checks before it takes points and ingots, raises the level and refreshes the role, so a
 * refusal changes nothing.
 */
#include "config/codes/ScoreKinds.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Roles.h"
#include "proto/boss_score.pb.h"
#include "tables/bossScore.h"

namespace devserver {
namespace {

constexpr const char* LEVEL = "bossScore.level";

/// The boss score: a level is activated for its boss points and ingots, by a role of its rebirth tier. Every level
/// reached adds its row's attack and defences to the role, as the score tab sums them.
class BossScores : public Domain {
    void init() override {
        on(&BossScores::sendInfo);
        on(&BossScores::levelUp);
        domain<Roles>().addLine({
            .columns = {{"attack", attribute::ATTACK},
                        {"defence", attribute::DEFENCE},
                        {"mofang", attribute::MAGIC_DEFENCE}},
            .rows =
                [](Player& player) {
                    // At level 3 this gives rows 1, 2 and 3; at level 0 it gives none, and the
                    // line adds nothing.
                    std::vector<config::Row> reached;
                    for (const auto& row : gameconfig::bossScore())
                        if (row.level() >= 1 && row.level() <= levelOf(player)) reached.push_back(row);
                    return reached;
                },
        });
    }

    // Returns a reference into the player's counters, so the increment in activateNext changes the
    // stored level itself.
    static int64_t& levelOf(Player& player) { return player.counters[LEVEL]; }

    void sendInfo(Player& player, const moxproto::m_boss_score_info_tos& = {}) {
        moxproto::m_boss_score_info_toc reply;
        reply.set_level(static_cast<int32_t>(levelOf(player)));
        player.send(reply);
    }

    void levelUp(Player& player, const moxproto::m_boss_score_level_up_tos&) {
        moxproto::m_boss_score_level_up_toc reply;
        // Zero means success; only then does the reply carry the new level.
        const int error = activateNext(player);
        if (error) {
            reply.set_err_code(error);
        } else {
            reply.set_level(static_cast<int32_t>(levelOf(player)));
        }
        player.send(reply);
    }

    int activateNext(Player& player) {
        const auto next = gameconfig::bossScore().find(levelOf(player) + 1);
        if (!next) return ERR_MAX_LEVEL;
        auto& roles = domain<Roles>();
        // The first check that fails gives the code: a role short of both points and ingots is
        // told of the points.
        if (Roles::of(player).attr().grade() < next->needGrade()) return ERR_GRADE_NOT_ENOUGH;
        if (Roles::score(player, ScoreType::BOSSSCORE) < next->needScore()) return Roles::ERR_SCORE_NOT_ENOUGH;
        if (const int lacking = Roles::lacks(player, MONEY_TYPE_SILVER, next->cost_silver())) return lacking;
        roles.payScore(player, ScoreType::BOSSSCORE, next->needScore());
        roles.pay(player, MONEY_TYPE_SILVER, next->cost_silver());
        // The level rises before the refresh, because the stat line picks its rows by this
        // counter.
        ++levelOf(player);
        roles.refresh(player);
        return 0;
    }
};
DEVSERVER_DOMAIN(BossScores);

}  // namespace
}  // namespace devserver
