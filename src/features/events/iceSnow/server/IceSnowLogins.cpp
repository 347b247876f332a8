#include <fmt/format.h>

#include <algorithm>

#include "devserver/core/ErrorCodes.h"
#include "devserver/core/RoundClaims.h"
#include "devserver/domains/Bag.h"
#include "proto/bingxue.pb.h"

namespace devserver {
namespace {

/// The celebration runs in weeks from the opening day; its login rows count the days of the week on which the role
/// came into the game.
constexpr int64_t ICE_SNOW_EVENT_DAYS = 7;
constexpr int32_t LOGIN_ACTIVITY = 1;

struct IceSnowLoginRow {
    int32_t day;
    std::vector<config::Item> rewards;
};

const std::vector<IceSnowLoginRow>& loginRows() {
    static const std::vector<IceSnowLoginRow> rows = {
        {1, {{22700101, 2, true}}},
        {2, {{22700102, 1, true}}},
        {3, {{22700101, 5, true}, {32700001, 1, true}}},
        {5, {{22700102, 3, true}}},
    };
    return rows;
}

/// The rewards as the row's text writes them: "id,num,bind" each, between "|".
std::string iceSnowRewardsText(const std::vector<config::Item>& rewards) {
    std::string text;
    for (const auto& item : rewards) {
        if (!text.empty()) text += '|';
        text += fmt::format("{},{},{}", item.typeid_, item.num, item.bind ? 1 : 0);
    }
    return text;
}

}  // namespace

/// The celebration's login gifts ("登录有礼"): a row waits once the role has come in on that many days of the week,
/// and is claimed once a week.
class IceSnowLogins : public Domain {
    void init() override {
        on(&IceSnowLogins::info);
        on(&IceSnowLogins::receive);
        // A day counts as the role comes in, and as a new one begins while it plays, whether it opens the panel or not;
        // the rows follow it.
        server().changed.connect(*this, [this](Player& player, const std::string& subject) {
            if (subject != "day") return;
            loginDays(player);
            info(player, {});
        });
    }

    void onEnterGame(Player& player) override { loginDays(player); }

    RoundClaims round() const { return {server().calendar(), "bingxue.login", ICE_SNOW_EVENT_DAYS}; }
    int64_t loginDays(Player& player) const { return player.daysCameIn("bingxue.login.days", round().round()); }
    int64_t& claimed(Player& player, int32_t day) const { return round().count(player, std::to_string(day)); }

    void info(Player& player, const moxproto::m_bingxue_denglu_info_tos&) {
        const Calendar::Cycle week = round().round();
        const int64_t days = loginDays(player);
        moxproto::m_bingxue_denglu_info_toc reply;
        auto& activity = *reply.add_list();
        activity.set_id(LOGIN_ACTIVITY);
        activity.set_login_days(static_cast<int32_t>(days));
        activity.set_start_date(week.start);
        activity.set_end_date(week.end);
        activity.set_depict("活动期间累计登录即可领取奖励。");
        for (const IceSnowLoginRow& row : loginRows()) {
            auto& line = *activity.add_data_list();
            line.set_login_day(row.day);
            line.set_rewards_str(iceSnowRewardsText(row.rewards));
            line.set_state(RoundClaims::status(claimed(player, row.day), row.day <= days));
        }
        player.send(reply);
    }

    void receive(Player& player, const moxproto::m_bingxue_denglu_receive_tos& request) {
        const auto row = std::ranges::find(loginRows(), request.login_day(), &IceSnowLoginRow::day);
        moxproto::m_bingxue_denglu_receive_toc reply;
        int code = ERR_CONDITION_NOT_MET;
        if (row != loginRows().end())
            code =
                domain<Bag>().giveOnce(player, claimed(player, row->day), row->rewards, row->day <= loginDays(player));
        reply.set_err_code(code);
        player.send(reply);
        if (code == 0) info(player, {});
    }
};
DEVSERVER_DOMAIN(IceSnowLogins);

}  // namespace devserver
