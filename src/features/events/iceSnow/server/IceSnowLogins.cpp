#include <fmt/format.h>

#include <algorithm>

#include "devserver/core/ErrorCodes.h"
#include "devserver/core/LoginDays.h"
#include "devserver/core/RoundClaims.h"
#include "devserver/core/Scripts.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "proto/bingxue.pb.h"

namespace devserver {
namespace {

/// The celebration runs in weeks from the opening day; its login rows count the days of the week on which the role
/// came into the game.
constexpr int64_t ICE_SNOW_EVENT_DAYS = 7;
/// The activities, as the server numbers them and as their tabs' red dots are keyed.
constexpr int32_t LOGIN_ACTIVITY = 1, STREAK_ACTIVITY = 2, DIGGING_ACTIVITY = 3, CHOICE_ACTIVITY = 5;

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
/// and is claimed once a week. And the red dots of the celebration's tabs, which the server pushes and the client never
/// asks for: lit while a tab has something to claim, the login gifts by their rows, the other tabs by the claims of the
/// week that their rules (`server.txtpb`) mark, so that each goes out once its gift is taken.
class IceSnowLogins : public Domain {
    void init() override {
        on(&IceSnowLogins::info);
        on(&IceSnowLogins::receive);
        on(&IceSnowLogins::claimByRule<moxproto::m_bingxue_lianchong_receive_tos>);
        on(&IceSnowLogins::claimByRule<moxproto::m_bingxue_wabao_receive_tos>);
        on(&IceSnowLogins::claimByRule<moxproto::m_bingxue_recharge_choose_fetch_tos>);
        countLoginDays(
            server(), *this, [this](Player& player) { loginDays(player); },
            [this](Player& player) {
                info(player, {});
                pushRedDots(player);
            });
    }

    void onEnterGame(Player& player) override { pushRedDots(player); }

    RoundClaims round() const { return {server().calendar(), "bingxue.login", ICE_SNOW_EVENT_DAYS}; }
    int64_t loginDays(Player& player) const { return player.daysCameIn("bingxue.login.days", round().round()); }
    int64_t& claimed(Player& player, int32_t day) const { return round().count(player, std::to_string(day)); }

    bool loginWaits(Player& player) const {
        const int64_t days = loginDays(player);
        return std::ranges::any_of(loginRows(),
                                   [&](const auto& row) { return row.day <= days && claimed(player, row.day) == 0; });
    }

    void pushRedDots(Player& player) const {
        const Calendar::Cycle week = round().round();
        const auto dot = [](moxproto::m_bingxue_red_point_toc& push, int32_t activity, bool lit) {
            auto& entry = *push.add_list();
            entry.set_key(activity);
            entry.set_val2(lit);
        };
        moxproto::m_bingxue_red_point_toc push;
        dot(push, LOGIN_ACTIVITY, loginWaits(player));
        // The first day of the streak, the first digging reward and the recharge tier wait until their rules' claims.
        dot(push, STREAK_ACTIVITY, !player.hasMarkOf("bingxue.streak1", week));
        dot(push, DIGGING_ACTIVITY, !player.hasMarkOf("bingxue.wabao1", week));
        dot(push, CHOICE_ACTIVITY, player.ofCycle("bingxue.choose100", week) == 0);
        player.send(push);
    }

    /// A claim that the script's rules answer, after which the red dots follow.
    template <class Request>
    void claimByRule(Player& player, const Request& request) {
        server().scripts().answer(player, request);
        pushRedDots(player);
    }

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
        if (code != 0) return;
        info(player, {});
        pushRedDots(player);
    }
};
DEVSERVER_DOMAIN(IceSnowLogins);

}  // namespace devserver
