#include <fmt/format.h>

#include <algorithm>

#include "devserver/core/ErrorCodes.h"
#include "devserver/core/LoginDays.h"
#include "devserver/core/RoundClaims.h"
#include "devserver/domains/Bag.h"
#include "proto/regression.pb.h"

namespace devserver {
namespace {

/// The event runs in weeks from the opening day; its login rows count the role's days in a row in the game that week.
constexpr int64_t REGRESSION_EVENT_DAYS = 7;

struct StreakRow {
    int32_t day;
    config::Item reward;
};
constexpr StreakRow STREAK_ROWS[] = {
    {1, {22700101, 2, true}},
    {2, {22700102, 1, true}},
    {3, {40500001, 10, true}},
};

}  // namespace

/// The returning player's seven-day login ("七日登陆"): the row of day N waits once the role has come into the game
/// on N days in a row of this week, and is claimed once a week.
class RegressionLogins : public Domain {
    void init() override {
        on(&RegressionLogins::info);
        on(&RegressionLogins::fetch);
        countLoginDays(
            server(), *this, [this](Player& player) { streak(player); }, [this](Player& player) { info(player, {}); });
    }

    RoundClaims round() const { return {server().calendar(), "regression.login", REGRESSION_EVENT_DAYS}; }
    int64_t& claimed(Player& player, int32_t day) const { return round().count(player, std::to_string(day)); }

    /// The role's days in a row in the game this week, today the last of them: a day missed starts it again at 1.
    int64_t streak(Player& player) const { return player.daysInARowCameIn("regression.login.days", round().round()); }

    void info(Player& player, const moxproto::m_regression_seven_day_info_tos&) {
        const int64_t days = streak(player);
        moxproto::m_regression_seven_day_info_toc reply;
        reply.set_days(static_cast<int32_t>(days));
        for (const StreakRow& row : STREAK_ROWS) {
            auto& line = *reply.add_list();
            line.set_type(row.day);
            line.set_sort_id(row.day);
            line.set_desc(fmt::format("连续登陆第{}天", row.day));
            line.set_state(RoundClaims::status(claimed(player, row.day), row.day <= days));
            auto& item = *line.add_list();
            item.set_type_id(row.reward.typeid_);
            item.set_num(row.reward.num);
            item.set_is_bind(row.reward.bind ? 1 : 0);
        }
        player.send(reply);
    }

    void fetch(Player& player, const moxproto::m_regression_seven_day_fetch_tos& request) {
        const auto* row = std::ranges::find(STREAK_ROWS, request.type(), &StreakRow::day);
        moxproto::m_regression_seven_day_fetch_toc reply;
        reply.set_type(request.type());
        if (row == std::end(STREAK_ROWS))
            reply.set_err_code(ERR_CONDITION_NOT_MET);
        else
            reply.set_err_code(
                domain<Bag>().giveOnce(player, claimed(player, row->day), {row->reward}, row->day <= streak(player)));
        player.send(reply);
    }
};
DEVSERVER_DOMAIN(RegressionLogins);

}  // namespace devserver
