/*
 * Answers for the daily consumption gifts on the local server. The gifts are picked by weekday
 * from the table, and the diamonds spent and the claim marks both live in the player's daily
 * values. A request or news of spending or a new day leads to the full info, and the notice tells
 * only whether something can be claimed.
 */
#include <algorithm>
#include <vector>

#include "base/Text.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Payments.h"
#include "features/recharge/server/RewardItems.h"
#include "proto/consume_activity.pb.h"
#include "tables/consume_activity.h"

namespace devserver {
namespace {

using DailyConsumesRow = gameconfig::consume_activityRow;

/// What a gift of the day holds on the local server, by its number.
std::vector<config::Item> itemsOf(int64_t id) {
    // The amounts grow with the gift's number: gift 3 holds 6 of the first item and 3 of the
    // second.
    return {{22700101, 2 * id, true}, {22700102, id, true}};
}

/// The daily consumption rewards on the local server: the gifts of the server's weekday, reached by the diamonds
/// spent today and claimed once a day.
class DailyConsumes : public Domain {
    void init() override {
        on(&DailyConsumes::sendInfo);
        on(&DailyConsumes::claim);
        againOn({News::Spend, News::Day}, &DailyConsumes::sendInfo, &DailyConsumes::sendNotice);
    }

    // Entering the game sends only the notice; the full list waits for a request or for news.
    void onEnterGame(Player& player) override { sendNotice(player); }

    std::vector<DailyConsumesRow> todaysRows() const {
        std::vector<DailyConsumesRow> rows;
        for (const auto& row : gameconfig::consume_activity())
            if (row.week() == server().calendar().weekday()) rows.push_back(row);
        std::ranges::sort(rows, {}, &DailyConsumesRow::id);
        return rows;
    }

    // Returns a reference into the daily values, so that claim() can hand the mark itself to
    // giveOnce(). Zero means not claimed.
    static int64_t& fetched(Player& player, int64_t id) {
        return player.daily("dailyConsume.fetched." + text::number(id));
    }

    static bool claimable(Player& player, const DailyConsumesRow& row) {
        return fetched(player, row.id()) == 0 && player.daily(Payments::SPENT_GOLD) >= row.need_consume_gold();
    }

    void sendNotice(Player& player) {
        const auto rows = todaysRows();
        moxproto::m_consume_activity_info2_toc notice;
        notice.set_show_n(
            std::ranges::any_of(rows, [&](const DailyConsumesRow& row) { return claimable(player, row); }));
        player.send(notice);
    }

    void sendInfo(Player& player, const moxproto::m_consume_activity_info_tos&) {
        moxproto::m_consume_activity_info_toc info;
        info.set_consume_gold(player.daily(Payments::SPENT_GOLD));
        // The rewards list names all gifts of the day, claimed ones too; the fetched list repeats
        // the ids of those claimed.
        for (const auto& row : todaysRows()) {
            if (fetched(player, row.id()) > 0) info.add_fetched_list(row.id());
            auto& reward = *info.add_rewards_list();
            reward.set_id(row.id());
            reward.set_need_gold(row.need_consume_gold());
            addRewardItems(*reward.mutable_items(), itemsOf(row.id()));
        }
        player.send(info);
    }

    void claim(Player& player, const moxproto::m_consume_activity_fetch_tos& request) {
        // The rows are kept in a local because the iterator found below points into them.
        const auto rows = todaysRows();
        const auto row = std::ranges::find(rows, request.id(), &DailyConsumesRow::id);
        // The end test comes first, since the other arguments dereference row. An id that is not
        // among today's gifts, or a nonzero result of giveOnce(), is answered with the current
        // info in place of a claim reply.
        if (row == rows.end() || domain<Bag>().giveOnce(player, fetched(player, row->id()), itemsOf(row->id()),
                                                        claimable(player, *row)) != 0)
            return sendInfo(player, {});
        moxproto::m_consume_activity_fetch_toc reply;
        reply.set_id(row->id());
        player.send(reply);
        // The gift just claimed may have been the last one claimable, so the notice is worked out
        // again.
        sendNotice(player);
    }
};

}  // namespace

DEVSERVER_DOMAIN(DailyConsumes);

}  // namespace devserver
