#include <array>
#include <limits>
#include <utility>

#include "base/Text.h"
#include "config/codes/ClaimStatus.h"
#include "config/codes/RoleConstants.h"
#include "config/codes/ScoreKinds.h"
#include "config/derived/Monsters.h"
#include "devserver/core/LoginDays.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Roles.h"
#include "features/forge/forge/server/SlotLevels.h"
#include "proto/achievement.pb.h"
#include "tables/achievement.h"
#include "tables/monsterVO.h"

namespace devserver {
namespace {

/// The categories, each by what its conditions count: the role's level, its rebirth tier, the strengthening of its
/// slots summed, the monsters and the bosses it has killed, and the days it has come into the game.
enum Category : int64_t { LEVELS = 1, REBIRTHS, STRENGTHENING, MONSTERS, BOSSES, LOGIN_DAYS };
constexpr std::array CATEGORIES = {LEVELS, REBIRTHS, STRENGTHENING, MONSTERS, BOSSES, LOGIN_DAYS};
/// The medals' exchange deals, bought in this order; the ready-made role holds the first two.
constexpr int64_t FIRST_MEDAL = 1110001, MEDALS = 10, VETERAN_MEDALS = 2;

/// Whether the role has made the exchange deal: the exchanges count each deal made under this key.
int64_t& dealsMade(Player& player, int64_t dealId) {
    return player.counters["exchange." + text::number(dealId)];
}

std::string claimKey(int64_t category, int64_t event) {
    return "achievement." + text::number(category) + "." + text::number(event);
}

/// What the role had of the category when it was last told of its achievements.
int64_t& toldProgress(Player& player, int64_t category) {
    return player.counters["achievement.told." + text::number(category)];
}

int64_t& kills(Player& player, Category category) {
    return player.counters[category == BOSSES ? "achievement.bosses" : "achievement.monsters"];
}

/// Every day the role has come in on, as far back as its days are kept.
int64_t loginDays(Player& player) {
    constexpr Calendar::Cycle ALWAYS{.number = 1,
                                     .day = 1,
                                     .start = std::numeric_limits<int64_t>::min(),
                                     .end = std::numeric_limits<int64_t>::max(),
                                     .left = 0};
    return player.daysCameIn("achievement.login", ALWAYS);
}

/// The role's achievements: each category's are reached as what it counts (`progress`) comes up to their condition, and
/// each one newly reached or lost is pushed as it happens; each reward is claimed once, for its points and ingots. The
/// medals bought with them in the exchange are those whose deal the role has made.
class Achievements : public Domain {
    void init() override {
        on(&Achievements::sendInfo);
        on(&Achievements::claim);
        on(&Achievements::sendMedals);
        domain<Roles>().changed.connect(*this, [](Player& player, const moxproto::m_role_attr_change_toc& delta) {
            if (!delta.has_attr()) return;
            follow(player, LEVELS);
            follow(player, REBIRTHS);
        });
        server().did.connect(*this, [](Player& player, const Deed& deed) {
            if (deed.kind == DeedKind::Strengthen) follow(player, STRENGTHENING);
        });
        domain<Monsters>().killed.connect(*this, [](Player& player, MapCopy&, const moxproto::p_map_monster& dead) {
            ++kills(player, MONSTERS);
            follow(player, MONSTERS);
            const auto type = gameconfig::monsterVO().find(dead.typeid_());
            if (!type || !gameconfig::isBoss(*type)) return;
            ++kills(player, BOSSES);
            follow(player, BOSSES);
        });
        countLoginDays(server(), *this, [](Player& player) { follow(player, LOGIN_DAYS); });
    }

    void onCreateVeteran(Player& player) override {
        for (int64_t n = 0; n < VETERAN_MEDALS; ++n) dealsMade(player, FIRST_MEDAL + n) = 1;
    }

    void sendMedals(Player& player, const moxproto::m_achievement_medal_tos&) {
        moxproto::m_achievement_medal_toc reply;
        for (int64_t deal = FIRST_MEDAL; deal < FIRST_MEDAL + MEDALS; ++deal)
            if (dealsMade(player, deal) > 0) reply.add_deal_list(deal);
        player.send(reply);
    }

    static int64_t progress(Player& player, int64_t category) {
        const auto& attributes = Roles::of(player).attr();
        switch (category) {
            case LEVELS: return attributes.level();
            case REBIRTHS: return attributes.grade();
            case STRENGTHENING: return slotLevels(player).reinforce;
            case MONSTERS: return kills(player, MONSTERS);
            case BOSSES: return kills(player, BOSSES);
            case LOGIN_DAYS: return loginDays(player);
            default: return 0;
        }
    }

    static bool claimed(Player& player, const gameconfig::achievementRow& row) {
        return player.counters[claimKey(row.classifyID(), row.eventID())] != 0;
    }

    /// Unclaimed, by what the role has of its category.
    static int statusAt(const gameconfig::achievementRow& row, int64_t had) {
        const auto condition = row.condition();
        return !condition.empty() && had >= condition.front() ? CLAIM_CLAIMABLE : CLAIM_UNMET;
    }

    static int statusOf(Player& player, const gameconfig::achievementRow& row) {
        return claimed(player, row) ? CLAIM_CLAIMED : statusAt(row, progress(player, row.classifyID()));
    }

    /// Pushes the category's achievements that the role has reached, or lost, since it was last told.
    static void follow(Player& player, int64_t category) {
        const int64_t now = progress(player, category);
        const int64_t before = std::exchange(toldProgress(player, category), now);
        if (now == before) return;
        for (const auto row : gameconfig::achievement()) {
            if (row.classifyID() != category || claimed(player, row)) continue;
            const int status = statusAt(row, now);
            if (status == statusAt(row, before)) continue;
            moxproto::m_achievement_update_toc push;
            push.set_classify_id(row.classifyID());
            push.set_achieve_id(row.eventID());
            push.set_reward_status(status);
            player.send(push);
        }
    }

    void sendInfo(Player& player, const moxproto::m_achievement_info_tos&) {
        moxproto::m_achievement_info_toc reply;
        for (const int64_t category : CATEGORIES) toldProgress(player, category) = progress(player, category);
        for (const auto row : gameconfig::achievement()) {
            auto& record = *reply.add_achievements();
            record.set_classify_id(row.classifyID());
            record.set_achieve_id(row.eventID());
            record.set_reward_status(statusOf(player, row));
        }
        player.send(reply);
    }

    void claim(Player& player, const moxproto::m_achievement_reward_tos& request) {
        for (const auto row : gameconfig::achievement()) {
            if (row.classifyID() != request.classify_id() || row.eventID() != request.achieve_id()) continue;
            if (statusOf(player, row) != CLAIM_CLAIMABLE) return;
            player.counters[claimKey(row.classifyID(), row.eventID())] = 1;
            domain<Roles>().addMoney(player, MONEY_TYPE_SILVER, row.rewardSilver());
            domain<Roles>().addScore(player, ScoreType::CHENGJIU, row.rewardGoal());
            moxproto::m_achievement_reward_toc reply;
            reply.set_classify_id(row.classifyID());
            reply.set_achieve_id(row.eventID());
            player.send(reply);
            return;
        }
    }
};

}  // namespace

DEVSERVER_DOMAIN(Achievements);

}  // namespace devserver
