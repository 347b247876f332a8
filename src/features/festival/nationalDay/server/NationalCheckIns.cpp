#include <optional>

#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "proto/festival.pb.h"
#include "tables/jieri_qiandao.h"

namespace devserver {
namespace {

constexpr int64_t NATIONAL_DAY_TYPE = 26;
/// The holiday lasts a week, which runs in weeks from the opening day.
constexpr int64_t CHECK_IN_DAYS = 7;
/// The days of the week checked in on and the targets claimed, as bits (day d and target t at bit d and bit t).
const std::string CHECKED_DAYS = "nationalday.checked", CLAIMED_TARGETS = "nationalday.claimed";

/// The national-day check-in: the holiday's day is the day of the server's week, a check-in counts once a day, and a
/// target of the check-in table reached by the week's check-ins is claimed once, for the rewards of its row. Each
/// change tells the record anew, which is what the panel draws.
class NationalCheckIns : public Domain {
    void init() override {
        // A new day is another day of the holiday, or the first of the next week's.
        againOnNewDay(&NationalCheckIns::sendInfo);
        on(&NationalCheckIns::info);
        on(&NationalCheckIns::checkIn);
        on(&NationalCheckIns::fetch);
    }

    /// The veteran has checked in on the days of the week before today, two at most.
    void onCreateVeteran(Player& player) override {
        const auto week = cycle();
        for (int day = std::max(1, week.day - 2); day < week.day; ++day) checked(player) |= bit(day);
    }

    static int64_t bit(int64_t n) { return n >= 0 && n < 63 ? int64_t{1} << n : 0; }
    Calendar::Cycle cycle() const { return server().calendar().cycle(CHECK_IN_DAYS); }
    int64_t& checked(Player& player) { return player.ofCycle(CHECKED_DAYS, cycle()); }
    int64_t& claimed(Player& player) { return player.ofCycle(CLAIMED_TARGETS, cycle()); }

    int checkIns(Player& player) {
        int count = 0;
        for (int day = 1; day <= CHECK_IN_DAYS; ++day) count += (checked(player) & bit(day)) != 0;
        return count;
    }

    static std::optional<gameconfig::jieri_qiandaoRow> target(int64_t id) {
        for (const auto& row : gameconfig::jieri_qiandao())
            if (row.jieri_type() == NATIONAL_DAY_TYPE && row.id() == id) return row;
        return std::nullopt;
    }

    void sendInfo(Player& player) {
        moxproto::m_festival_checkin_info_toc info;
        info.set_festival_type(NATIONAL_DAY_TYPE);
        const auto week = cycle();
        info.set_day(week.day);
        for (int day = 1; day <= CHECK_IN_DAYS; ++day)
            if (checked(player) & bit(day)) info.add_check_date(day);
        info.set_is_today_checked((checked(player) & bit(week.day)) != 0);
        const int count = checkIns(player);
        for (const auto& row : gameconfig::jieri_qiandao())
            if (row.jieri_type() == NATIONAL_DAY_TYPE && row.id() <= count && !(claimed(player) & bit(row.id())))
                info.add_reward_list(row.id());
        player.send(info);
    }

    void info(Player& player, const moxproto::m_festival_checkin_info_tos& request) {
        if (request.festival_type() == NATIONAL_DAY_TYPE) sendInfo(player);
    }

    // The replies carry no code: a refusal changes nothing, and the record told after a change shows it.
    void checkIn(Player& player, const moxproto::m_festival_checkin_do_tos& request) {
        const int64_t today = bit(cycle().day);
        const bool done = request.festival_type() == NATIONAL_DAY_TYPE && !(checked(player) & today);
        if (done) checked(player) |= today;
        player.send(moxproto::m_festival_checkin_do_toc{});
        if (done) sendInfo(player);
    }

    void fetch(Player& player, const moxproto::m_festival_checkin_fetch_tos& request) {
        const auto row = request.festival_type() == NATIONAL_DAY_TYPE ? target(request.id()) : std::nullopt;
        bool done = row && row->id() <= checkIns(player) && !(claimed(player) & bit(row->id()));
        if (done) {
            std::vector<config::Item> rewards;
            for (int n = 1; n <= gameconfig::jieri_qiandaoRow::rewardColumns; ++n)
                if (row->reward(n) > 0) rewards.push_back({row->reward(n), row->num(n), true});
            done = domain<Bag>().add(player, rewards);
        }
        if (done) claimed(player) |= bit(row->id());
        player.send(moxproto::m_festival_checkin_fetch_toc{});
        if (done) sendInfo(player);
    }
};

}  // namespace

DEVSERVER_DOMAIN(NationalCheckIns);

}  // namespace devserver
