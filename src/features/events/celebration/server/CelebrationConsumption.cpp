#include <optional>
#include <vector>

#include "devserver/core/Server.h"
#include "devserver/domains/Payments.h"
#include "devserver/domains/Roles.h"
#include "features/events/celebration/server/CelebrationTiers.h"
#include "features/mail/server/EventEnds.h"
#include "features/mail/server/Letters.h"
#include "tables/jieri_xiaofeisongli.h"

namespace devserver {
namespace {

/// Of the veteran, spent this week: past the first tier, short of the second.
constexpr int64_t VETERAN_SPENT = 300'000;

/// The rows of the consumption gift table for the role's rebirth stage, in the table's order.
std::vector<gameconfig::jieri_xiaofeisongliRow> rowsOf(Player& player) {
    const int64_t grade = Roles::of(player).attr().grade();
    std::vector<gameconfig::jieri_xiaofeisongliRow> rows;
    for (const auto& row : gameconfig::jieri_xiaofeisongli())
        if (row.min_grade() <= grade && grade <= row.max_grade()) rows.push_back(row);
    return rows;
}

std::vector<CelebrationTiers::Tier> consumptionTiers(Player& player) {
    std::vector<CelebrationTiers::Tier> tiers;
    for (const auto& row : rowsOf(player)) tiers.push_back({row.id(), row.target(), row.reward()});
    return tiers;
}

}  // namespace

const CelebrationTiers& celebrationConsumption() {
    static const CelebrationTiers tab(
        {28, "celebration.consume", "spent", Payments::SPENT_GOLD, consumptionTiers, true});
    return tab;
}

namespace {

/// As the celebration's week ends, each consumption gift that the role reached and left unclaimed comes by mail, in
/// the letter of its row.
class CelebrationConsumption : public Domain {
    void init() override {
        ends_.emplace(server(), *this, "celebration.consume.settled", EventEnds::RoundsOf{CelebrationTiers::WEEK_DAYS},
                      [this](Player& player, int64_t start) { mailUnclaimed(player, start); });
    }

    void onCreate(Player& player) override { ends_->skipEnded(player); }

    void onCreateVeteran(Player& player) override {
        player.ofCycle("celebration.consume.spent", server().calendar().cycle(CelebrationTiers::WEEK_DAYS)) =
            VETERAN_SPENT;
    }

    void mailUnclaimed(Player& player, int64_t start) {
        const auto rows = rowsOf(player);
        for (const CelebrationTiers::Tier& tier : celebrationConsumption().takeUnclaimed(player, start)) {
            const auto row = std::ranges::find(rows, tier.id, &gameconfig::jieri_xiaofeisongliRow::id);
            domain<Letters>().send(player, {.title = row->title(), .text = row->mail(), .goods = tier.rewards});
        }
    }

    std::optional<EventEnds> ends_;
};

}  // namespace

DEVSERVER_DOMAIN(CelebrationConsumption);

}  // namespace devserver
