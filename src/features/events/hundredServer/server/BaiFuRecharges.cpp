#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "base/Random.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/core/RoundClaims.h"
#include "devserver/core/Scripts.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Payments.h"
#include "devserver/domains/Rankings.h"
#include "devserver/domains/Roles.h"
#include "devserver/domains/Standings.h"
#include "proto/bf.pb.h"
#include "tables/baifu_choujiang.h"

namespace devserver {
namespace {

constexpr int32_t PER_DAY_RECHARGE = 9;
constexpr int32_t KEEP_PAYS = 12;
constexpr int64_t BAIFU_EVENT_DAYS = 7;
/// What a day's recharge must reach to count for the continuous recharge, in diamonds.
constexpr int64_t KEEP_PAY_TARGET = 1000;
constexpr int32_t LOTTERY = 10;
constexpr int32_t SPENDING_RANK = 11;
constexpr int64_t RANKED_PLACES = 10;
/// The spending board's key among the ranking boards.
constexpr int32_t SPENDING_BOARD = 113;
/// The lucky draw's draws: one for each so many diamonds recharged during the week, at most so many a week; and the
/// draws that one press makes.
constexpr int64_t DIAMONDS_A_DRAW = 1000;
constexpr int64_t DRAWS_A_WEEK = 150;
constexpr int64_t DRAWS_A_PRESS[] = {1, 10, 100};
/// What a cell of the wheel is won as: its table row's diamonds, bound.
constexpr int64_t BOUND_DIAMONDS = 21000111;
/// The lines of the server's draw log, the newest first.
constexpr size_t LOG_MOST = 50;

struct Row {
    int64_t id;
    int64_t need;  ///< today's diamonds for a tier, days in a row for the continuous recharge
    std::vector<config::Item> rewards;
};

const std::vector<Row>& tiers() {
    static const std::vector<Row> rows{
        {1, 30000, {{22700101, 2, true}, {21100001, 1, true}}},
        {2, 150000, {{22700101, 4, true}, {21100001, 2, true}}},
        {3, 340000, {{22700101, 6, true}, {21100001, 3, true}}},
        {4, 990000, {{22700101, 8, true}, {21100001, 4, true}}},
    };
    return rows;
}

const std::vector<Row>& keepPayDays() {
    static const std::vector<Row> rows = [] {
        std::vector<Row> days;
        for (int64_t day = 1; day <= 5; ++day) days.push_back({day, day, {{22700102, day, true}, {32700001, 1, true}}});
        return days;
    }();
    return rows;
}

/// What a place on the spending board brings: the higher, the more.
std::vector<config::Item> placeRewards(int64_t place) {
    constexpr int64_t GIFT = 22700101, GRAND_GIFT = 22700102, MOST_GRAND = 6;
    return {{GIFT, RANKED_PLACES + 1 - place, true}, {GRAND_GIFT, std::max<int64_t>(MOST_GRAND - place, 1), true}};
}

}  // namespace

/// The hundred-server event's recharge and spending tabs on the local server. The recharge tiers ("累计充值") are
/// reached by today's recharge and claimed once a day. The continuous recharge counts the days in a row of the event's
/// week on which the day's recharge reached its target; a row of N days is reached once the count has been N this week,
/// and is claimed once that week. The lucky draw's draws are earned by the week's recharge, as its rule says, and each
/// press spends them, each draw winning a cell of the wheel, as likely as its weight in the wheel's table, paid
/// into the bag and told in the server's draw log. The spending board's own figure is what the role has
/// spent that week, which ranks it on the board among players of other servers. The other menus are the script's.
class BaiFuRecharges : public Domain {
    void init() override {
        on(&BaiFuRecharges::info);
        on(&BaiFuRecharges::fetch);
        on(&BaiFuRecharges::logs);
        seedLog();
        domain<Rankings>().addBoard(SPENDING_BOARD, [this](Player& player) { return spendingBoard(player); });
        server().changed.connect(*this, [this](Player& player, News subject) {
            if (subject == News::Recharge) {
                countDay(player);
                recharged(player) += Payments::paidSinceHeard(player, Payments::RECHARGED_GOLD, "baifu");
            }
            if (subject == News::Spend)
                spent(player) += Payments::paidSinceHeard(player, Payments::SPENT_GOLD, "baifu");
        });
    }

    /// The wins of other players that the log starts with, the newest first.
    void seedLog() {
        const std::pair<const char*, int64_t> wins[] = {{"北风", 750000}, {"月下独行", 90000}, {"云中客", 30000}};
        int64_t ago = 0;
        for (const auto& [name, diamonds] : wins) {
            moxproto::p_bf_log& line = log_.emplace_back();
            line.set_time(now() - (ago += 1800));
            line.set_rolename(name);
            line.set_rewards(diamonds);
        }
    }

    void logs(Player& player, const moxproto::m_bf_log_tos&) {
        moxproto::m_bf_log_toc reply;
        for (const auto& line : log_) *reply.add_baifu_log() = line;
        player.send(reply);
    }

    /// The board's places: players of other servers and the roles of this one by what each has spent this week,
    /// each entry "place|name|class|level|diamonds".
    moxproto::m_ranking_list_toc spendingBoard(Player& player) {
        Standings<int64_t, std::string> standings;
        standings.standIn(-1, 58000, "云中客|2|180")
            .standIn(-2, 31000, "月下独行|3|260")
            .standIn(-3, 12000, "北风|1|95");
        for (Player* role : server().players()) {
            const auto& attr = Roles::of(*role).attr();
            if (const int64_t diamonds = spent(*role); diamonds > 0)
                standings.role(*role, diamonds, fmt::format("{}|{}|{}", role->name, attr.category(), attr.level()));
        }
        moxproto::m_ranking_list_toc board;
        for (const auto& entry : standings.first(RANKED_PLACES))
            board.add_ranking_list(fmt::format("{}|{}|{}", entry.place, entry.line, entry.score));
        board.set_self_ranking(standings.placeOf(player));
        return board;
    }

    void remember(Player& player, int64_t diamonds) {
        moxproto::p_bf_log& line = log_.emplace_front();
        line.set_time(now());
        line.set_rolename(player.name);
        line.set_rewards(diamonds);
        if (log_.size() > LOG_MOST) log_.pop_back();
    }

    RoundClaims week() const { return {server().calendar(), "baifu.keeppay", BAIFU_EVENT_DAYS}; }
    static int64_t today(Player& player) { return player.daily(Payments::RECHARGED_GOLD); }
    static int64_t& tierClaimed(Player& player, int64_t id) { return player.daily(fmt::format("baifu.tier.{}", id)); }
    int64_t& dayClaimed(Player& player, int64_t day) const {
        return week().count(player, fmt::format("claimed.{}", day));
    }
    int64_t& lastDay(Player& player) const { return week().count(player, "last"); }
    int64_t& streak(Player& player) const { return week().count(player, "streak"); }
    int64_t& best(Player& player) const { return week().count(player, "best"); }
    int64_t& drawn(Player& player) const { return week().count(player, "drawn"); }
    /// The diamonds spent during the week, the role's own figure on the spending board.
    int64_t& spent(Player& player) const { return week().count(player, "spent"); }
    /// The diamonds recharged during the week, which earn the lucky draw's draws.
    int64_t& recharged(Player& player) const { return week().count(player, "recharged"); }
    int64_t drawsLeft(Player& player) const {
        const int64_t earned = std::min(recharged(player) / DIAMONDS_A_DRAW, DRAWS_A_WEEK);
        return std::max<int64_t>(earned - drawn(player), 0);
    }

    void tellDraws(Player& player, const std::vector<int32_t>& cells = {}) const {
        moxproto::m_bf_lottery_toc news;
        news.set_times(drawsLeft(player));
        for (const int32_t cell : cells) news.add_reward_id(cell);
        news.set_is_reward(!cells.empty());
        player.send(news);
    }

    /// So many draws, refused while fewer are left or the bag cannot hold what they win.
    int draw(Player& player, int64_t draws) {
        if (std::ranges::count(DRAWS_A_PRESS, draws) == 0) return ERR_CONDITION_NOT_MET;
        if (drawsLeft(player) < draws) return ERR_TIMES_NOT_ENOUGH;
        std::vector<int32_t> cells;
        std::vector<config::Item> won;
        const auto wheel = gameconfig::baifu_choujiang();
        for (int64_t n = 0; n < draws; ++n) {
            const auto cell = Random::byWeight(wheel, [](const auto& row) { return row.quan(); });
            if (cell == wheel.end()) return ERR_CONDITION_NOT_MET;
            cells.push_back(static_cast<int32_t>((*cell).reward_id()));
            won.push_back({BOUND_DIAMONDS, (*cell).gold_count(), true});
        }
        if (!domain<Bag>().add(player, won)) return ERR_BAG_POS_NOT_ENOUGH;
        drawn(player) += draws;
        for (const config::Item& prize : won) remember(player, prize.num);
        player.send(moxproto::m_bf_fetch_toc());
        tellDraws(player, cells);
        return 0;
    }

    /// Today counts once its recharge reaches the target, carrying on yesterday's streak or starting one.
    void countDay(Player& player) const {
        const int64_t day = server().calendar().today();
        if (today(player) < KEEP_PAY_TARGET || lastDay(player) == day) return;
        streak(player) = lastDay(player) == day - 1 ? streak(player) + 1 : 1;
        lastDay(player) = day;
        best(player) = std::max(best(player), streak(player));
    }
    /// The days in a row up to today, or up to yesterday while today has not reached the target yet.
    int64_t daysInARow(Player& player) const {
        return lastDay(player) >= server().calendar().today() - 1 ? streak(player) : 0;
    }

    static void addRow(moxproto::m_bf_info_toc& reply, const Row& row, int64_t shownNeed, ClaimStatus status) {
        reply.add_ids(row.id);
        reply.add_status(status);
        auto& client = *reply.add_bf_client();
        client.set_typeid_(shownNeed);
        for (const auto& item : row.rewards) {
            auto& reward = *client.add_bf_reward();
            reward.set_key(static_cast<int32_t>(item.typeid_));
            reward.set_val(item.num);
            reward.set_val2(item.bind ? 1 : 0);
        }
    }

    void info(Player& player, const moxproto::m_bf_info_tos& request) {
        if (request.type() == SPENDING_RANK) {
            moxproto::m_bf_info_toc board;
            board.set_type(SPENDING_RANK);
            board.set_pay_total(spent(player));
            for (int64_t place = 1; place <= RANKED_PLACES; ++place) {
                auto& rewards = *board.add_bf_client();
                rewards.set_typeid_(place);
                for (const config::Item& item : placeRewards(place)) {
                    auto& reward = *rewards.add_bf_reward();
                    reward.set_key(static_cast<int32_t>(item.typeid_));
                    reward.set_val(item.num);
                    reward.set_val2(1);
                }
            }
            return player.send(board);
        }
        if (request.type() == LOTTERY) {
            moxproto::m_bf_info_toc cells;
            cells.set_type(LOTTERY);
            for (const auto& cell : gameconfig::baifu_choujiang()) cells.add_ids(cell.gold_count());
            player.send(cells);
            return tellDraws(player);
        }
        if (request.type() != PER_DAY_RECHARGE && request.type() != KEEP_PAYS)
            return static_cast<void>(server().scripts().answer(player, request));
        moxproto::m_bf_info_toc reply;
        reply.set_type(request.type());
        reply.set_pay_total(today(player));
        if (request.type() == PER_DAY_RECHARGE) {
            for (const Row& row : tiers())
                addRow(reply, row, row.need,
                       RoundClaims::status(tierClaimed(player, row.id), today(player) >= row.need));
        } else {
            reply.add_params(daysInARow(player));
            reply.add_params(KEEP_PAY_TARGET);
            for (const Row& row : keepPayDays())
                addRow(reply, row, row.id, RoundClaims::status(dayClaimed(player, row.id), best(player) >= row.need));
        }
        player.send(reply);
    }

    void fetch(Player& player, const moxproto::m_bf_fetch_tos& request) {
        if (request.type() == LOTTERY) {
            if (const int error = draw(player, request.id())) {
                moxproto::m_bf_fetch_toc refusal;
                refusal.set_err_code(error);
                player.send(refusal);
            }
            return;
        }
        if (request.type() != PER_DAY_RECHARGE && request.type() != KEEP_PAYS)
            return static_cast<void>(server().scripts().answer(player, request));
        const bool tier = request.type() == PER_DAY_RECHARGE;
        const auto& rows = tier ? tiers() : keepPayDays();
        const auto row = std::ranges::find(rows, request.id(), &Row::id);
        moxproto::m_bf_fetch_toc reply;
        if (row == rows.end())
            reply.set_err_code(ERR_CONDITION_NOT_MET);
        else if (tier)
            reply.set_err_code(
                domain<Bag>().giveOnce(player, tierClaimed(player, row->id), row->rewards, today(player) >= row->need));
        else
            reply.set_err_code(
                domain<Bag>().giveOnce(player, dayClaimed(player, row->id), row->rewards, best(player) >= row->need));
        player.send(reply);
        moxproto::m_bf_info_tos again;
        again.set_type(request.type());
        info(player, again);
    }

    std::deque<moxproto::p_bf_log> log_;
};
DEVSERVER_DOMAIN(BaiFuRecharges);

}  // namespace devserver
