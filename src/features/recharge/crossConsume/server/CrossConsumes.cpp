#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Text.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Payments.h"
#include "devserver/domains/Standings.h"
#include "features/recharge/server/RewardItems.h"
#include "proto/cross_mingrentang.pb.h"

namespace devserver {
namespace {

constexpr int64_t CROSS_CONSUMES_WEEK = 7;
constexpr int64_t RANKED = 10;
/// The players of other servers in the ranking.
constexpr int64_t OTHERS = 4;
/// The periods before this one, in the hall of fame.
constexpr int64_t PAST_PERIODS = 3;

struct RewardRow {
    int64_t id, limit;
    config::Item item;
};
const std::vector<RewardRow> REWARDS{
    {1, 500, {22700101, 2, true}}, {2, 2000, {22700102, 2, true}}, {3, 10000, {22700107, 1, true}}};

/// What the players of other servers have spent, by place.
int64_t othersSpent(int64_t place) {
    return 40000 / place;
}

/// The cross-server consumption event on the local server: a period of a week from Monday, the diamonds spent in it
/// counted for its rewards and its ranking, which start again with the next period, in which the role stands among a
/// few players of other servers, and a hall of fame of made-up past periods.
class CrossConsumes : public Domain {
    void init() override {
        on(&CrossConsumes::sendRewards);
        on(&CrossConsumes::claim);
        on(&CrossConsumes::sendRanking);
        on(&CrossConsumes::sendHistory);
        againOn({News::Spend, News::Day}, &CrossConsumes::sendRewards);
    }

    void onEnterGame(Player& player) override { sendRewards(player, {}); }

    int64_t end() const {
        const auto& calendar = server().calendar();
        return Calendar::lastSecondOf(calendar.midnight(), CROSS_CONSUMES_WEEK - calendar.weekday() + 1);
    }
    static int64_t spent(Player& player) { return player.weekly(Payments::SPENT_GOLD_THIS_WEEK); }
    static int64_t& fetched(Player& player, int64_t id) {
        return player.weekly("crossConsume.fetched." + text::number(id));
    }

    void sendRewards(Player& player, const moxproto::m_cross_mingrentang_consume_info_tos&) {
        moxproto::m_cross_mingrentang_consume_info_toc reply;
        reply.set_end_time(end());
        reply.set_desc("活动期间累计消费钻石，即可领取对应奖励。");
        for (const auto& row : REWARDS) {
            auto& record = *reply.add_list();
            record.set_id(row.id);
            record.set_consume_limit(row.limit);
            record.set_total_consume(spent(player));
            record.set_state(fetched(player, row.id) > 0 ? 2 : spent(player) >= row.limit ? 1 : 0);
            addRewardItems(*record.mutable_items(), {row.item});
        }
        player.send(reply);
    }

    void claim(Player& player, const moxproto::m_cross_mingrentang_consume_fetch_tos& request) {
        moxproto::m_cross_mingrentang_consume_fetch_toc reply;
        const auto row = std::ranges::find(REWARDS, request.id(), &RewardRow::id);
        if (row == REWARDS.end() || spent(player) < row->limit) {
            reply.set_err_code(ERR_ACTIVITY_NOT_OPEN);
        } else {
            reply.set_err_code(domain<Bag>().giveOnce(player, fetched(player, row->id), {row->item}));
        }
        player.send(reply);
        sendRewards(player, {});
    }

    void sendRanking(Player& player, const moxproto::m_cross_mingrentang_rank_info_tos&) {
        moxproto::m_cross_mingrentang_rank_info_toc reply;
        reply.set_end_time(end());
        reply.set_desc("活动结束时按累计消费排名发放奖励，上榜需达到该名次的最低消费。");
        reply.set_total_consume(spent(player));
        // The players of other servers and every role of this one that has spent in the period, each at the first
        // place from its own on whose least spending it reaches; a place that the next one does not reach stays empty.
        struct Shown {
            std::string server, name;
        };
        Standings<int64_t, Shown> ranking;
        for (int64_t other = 1; other <= OTHERS; ++other)
            ranking.standIn(100 + other, othersSpent(other),
                            {fmt::format("S{}", 10 + other), fmt::format("豪客{}", other)});
        for (Player* role : server().players())
            if (const int64_t each = spent(*role); each > 0) ranking.role(*role, each, {"S1", role->name});
        auto next = ranking.places().begin();
        for (int64_t place = 1; place <= RANKED; ++place) {
            auto& row = *reply.add_list();
            row.set_rank_index(place);
            row.set_rank_consume_limit(place <= 3 ? 20000 / place : 1000);
            addRewardItems(*row.mutable_items(), {{22700101, 11 - place, true}, {22700102, place <= 3 ? 2 : 1, true}});
            if (next == ranking.places().end() || next->score < row.rank_consume_limit()) continue;
            row.set_role_id(next->id);
            row.set_server_name(next->line.server);
            row.set_role_name(next->line.name);
            row.set_total_consume(next->score);
            ++next;
        }
        player.send(reply);
    }

    void sendHistory(Player& player, const moxproto::m_cross_mingrentang_rank_history_tos&) {
        moxproto::m_cross_mingrentang_rank_history_toc reply;
        reply.set_start_cycle(1);
        reply.set_end_cycle(PAST_PERIODS);
        for (int64_t period = 1; period <= PAST_PERIODS; ++period)
            for (int64_t rank = 1; rank <= std::min<int64_t>(period, 3); ++rank) {
                auto& entry = *reply.add_list();
                entry.set_cycle_num(period);
                entry.set_rank_index(rank);
                entry.set_category(static_cast<int32_t>(rank));
                entry.set_sex(static_cast<int32_t>(rank % 2 + 1));
                entry.set_server_name(fmt::format("S{}", 10 + rank));
                entry.set_role_name(fmt::format("名人{}", rank));
                entry.set_first_num(rank == 1 ? period - 1 : 0);
            }
        player.send(reply);
    }
};

}  // namespace

DEVSERVER_DOMAIN(CrossConsumes);

}  // namespace devserver
