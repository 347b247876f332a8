#include "base/Text.h"
#include "config/codes/ClaimStatus.h"
#include "config/codes/RoleConstants.h"
#include "config/codes/ScoreKinds.h"
#include "devserver/domains/Roles.h"
#include "proto/achievement.pb.h"
#include "tables/achievement.h"

namespace devserver {
namespace {

/// The categories whose condition is a role level, and a rebirth tier.
constexpr int64_t LEVELS = 1, REBIRTHS = 2;
/// The medals' exchange deals, bought in this order; the ready-made role holds the first two.
constexpr int64_t FIRST_MEDAL = 1110001, MEDALS = 10, VETERAN_MEDALS = 2;

/// Whether the role has made the exchange deal: the exchanges count each deal made under this key.
int64_t& dealsMade(Player& player, int64_t dealId) {
    return player.counters["exchange." + text::number(dealId)];
}

std::string claimKey(int64_t category, int64_t event) {
    return "achievement." + text::number(category) + "." + text::number(event);
}

/// The role's achievements: those of levels are reached by the role's level and those of rebirths by its rebirth tier,
/// and each reward is claimed once, for its points and ingots. The medals bought with them in the exchange are those
/// whose deal the role has made.
class Achievements : public Domain {
    void init() override {
        on(&Achievements::sendInfo);
        on(&Achievements::claim);
        on(&Achievements::sendMedals);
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

    static int statusOf(Player& player, const gameconfig::achievementRow& row) {
        if (player.counters[claimKey(row.classifyID(), row.eventID())] != 0) return CLAIM_CLAIMED;
        const auto condition = row.condition();
        if (condition.empty()) return CLAIM_UNMET;
        const auto& attributes = Roles::of(player).attr();
        const bool reached = (row.classifyID() == LEVELS && attributes.level() >= condition.front()) ||
                             (row.classifyID() == REBIRTHS && attributes.grade() >= condition.front());
        return reached ? CLAIM_CLAIMABLE : CLAIM_UNMET;
    }

    void sendInfo(Player& player, const moxproto::m_achievement_info_tos&) {
        moxproto::m_achievement_info_toc reply;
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
