#include <algorithm>
#include <functional>
#include <utility>

#include "features/festival/rewards/server/HolidayRewards.h"

#include "config/codes/ClaimStatus.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/core/Scripts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Payments.h"
#include "proto/jieri_denglu.pb.h"
#include "proto/jieri_lianchonghaoli.pb.h"
#include "proto/jieri_recharge.pb.h"

namespace devserver {
namespace {

struct Reward {
    int64_t typeId = 0;
    int64_t num = 0;
};

/// A row reached at `need` (diamonds, days logged in, or days recharged) with its rewards.
struct Row {
    int64_t id = 0;
    int64_t need = 0;
    std::vector<Reward> rewards;
};

const std::vector<Row> REBATES = {
    {1, 100, {{22700101, 2}, {20503004, 5}}},
    {2, 1000, {{22700102, 2}, {20503001, 3}}},
    {3, 5000, {{22700101, 10}, {20503002, 1}, {21000202, 2}}},
    {4, 20000, {{22700102, 10}, {20503003, 1}, {21000202, 5}}},
};
const std::vector<Row> LOGINS = {
    {1, 1, {{20503004, 3}, {22700101, 1}}},
    {2, 2, {{20503001, 2}, {22700102, 1}}},
    {3, 3, {{20503004, 5}, {21000202, 1}}},
    {5, 5, {{20503002, 1}, {22700101, 5}}},
};
/// The pay levels of the consecutive recharge: diamonds a day, its label, and each day's rewards.
struct Tier {
    int64_t pay = 0;
    std::string tag;
    std::vector<std::vector<Reward>> days;
};
const std::vector<Tier> TIERS = {
    {500, "每日充值500", {{{22700101, 2}, {20503004, 2}}, {{22700102, 2}}, {{21000202, 1}, {20503001, 1}}}},
    {2000, "每日充值2000", {{{22700101, 5}, {20503004, 5}}, {{22700102, 5}}, {{21000202, 3}, {20503002, 1}}}},
};

/// Diamonds that the veteran recharged in the holiday before this server kept count.
constexpr int64_t VETERAN_RECHARGED = 1500;
/// The days of the holiday on which the role came into the game, and the login rows it claimed, of each holiday.
constexpr const char* LOGIN_DAYS = "jieri.login";
/// The role's recharged diamonds in all when the holiday last counted them: what it recharges after adds to the
/// holiday's.
constexpr const char* RECHARGE_SEEN = "jieri.recharged.seen";

template <class Record>
void addItems(Record& record, const std::vector<Reward>& rewards) {
    for (const Reward& reward : rewards) {
        auto& item = *record.add_items();
        item.set_key(reward.typeId);
        item.set_val(reward.num);
        item.set_val2(1);
    }
}

int stateOf(bool reached, bool taken) {
    return taken ? CLAIM_CLAIMED : reached ? CLAIM_CLAIMABLE : CLAIM_UNMET;
}

/// The holiday's recharge rebate, login and consecutive recharge, counted for each role and each holiday: the rebate
/// follows the diamonds recharged in the holiday, the login the days of the holiday on which the role was in the game
/// (a day that begins while it plays among them), and the consecutive recharge the days on which it recharged at least
/// a level's diamonds. A claim gives the rows' items and sends the state again; the next holiday starts at none.
class HolidayRewards : public Domain {
    void init() override {
        on(&HolidayRewards::sendRebate);
        on(&HolidayRewards::fetchRebate);
        on(&HolidayRewards::sendLogin);
        on(&HolidayRewards::fetchLogin);
        on(&HolidayRewards::sendLianChong);
        on(&HolidayRewards::fetchLianChong);
        // The hub's list marks each page while one of its rows waits to be claimed, as the page's own state says, and
        // none for a role that no server keeps.
        const auto offer = [this](const std::string& word, std::function<bool(Player&)> waits) {
            server().scripts().offer(word,
                                     [waits](Player& player) -> int64_t { return player.clock && waits(player); });
        };
        offer("jieri_rebate_waits", [this](Player& player) {
            return std::ranges::any_of(REBATES,
                                       [&](const Row& row) { return rebateState(player, row) == CLAIM_CLAIMABLE; });
        });
        offer("jieri_login_waits", [this](Player& player) {
            return std::ranges::any_of(LOGINS,
                                       [&](const Row& row) { return loginState(player, row) == CLAIM_CLAIMABLE; });
        });
        offer("jieri_lianchong_waits", [this](Player& player) {
            return std::ranges::any_of(TIERS, [&](const Tier& tier) {
                for (size_t day = 1; day <= tier.days.size(); ++day) {
                    if (lianChongState(player, tier, day) == CLAIM_CLAIMABLE) return true;
                }
                return false;
            });
        });
        server().changed.connect(*this, [this](Player& player, News news) {
            // A new day may begin the next holiday, whose days and diamonds count anew.
            if (news == News::Day) {
                loginDays(player);
                sendLogin(player, {});
                sendRebate(player, {});
                sendLianChong(player, {});
            }
            if (news != News::Recharge) return;
            int64_t& seen = player.counters[RECHARGE_SEEN];
            const int64_t total = player.counters[Payments::RECHARGED_GOLD];
            claimed(player, "recharged") += std::max<int64_t>(total - std::exchange(seen, total), 0);
            countRechargeDay(player);
            sendRebate(player, {});
            sendLianChong(player, {});
        });
    }

    void onCreateVeteran(Player& player) override {
        // The veteran has played the first days of the holiday already.
        for (int day = 0; day < 2; ++day) player.countDayCameIn(LOGIN_DAYS, holiday());
        claimed(player, "recharged") = VETERAN_RECHARGED;
        claimed(player, "lianchong.days.500") = 2;
        claimed(player, "lianchong.days.2000") = 1;
    }

    void onCreate(Player& player) override {
        player.counters[RECHARGE_SEEN] = player.counters[Payments::RECHARGED_GOLD];
    }

    void onEnterGame(Player& player) override { loginDays(player); }

    Calendar::Cycle holiday() const { return server().calendar().cycle(HOLIDAY_DAYS); }

    /// A count of the role's in this holiday.
    int64_t& claimed(Player& player, const std::string& what) const {
        return player.ofCycle("jieri." + what, holiday());
    }

    /// Counts today among the holiday's days of the role, once.
    int64_t loginDays(Player& player) const { return player.daysCameIn(LOGIN_DAYS, holiday()); }

    int64_t& loginClaimed(Player& player, const Row& row) const {
        return claimed(player, "login.claimed." + std::to_string(row.id));
    }

    void countRechargeDay(Player& player) {
        const int64_t recharged = player.daily(Payments::RECHARGED_GOLD);
        for (const Tier& tier : TIERS) {
            int64_t& counted = player.daily("jieri.lianchong.counted." + std::to_string(tier.pay));
            if (counted || recharged < tier.pay) continue;
            counted = 1;
            ++claimed(player, "lianchong.days." + std::to_string(tier.pay));
        }
    }

    void sendRebate(Player& player, const moxproto::m_jieri_recharge_tos&) {
        moxproto::m_jieri_recharge_toc reply;
        reply.set_pay_total(recharged(player));
        for (const Row& row : REBATES) {
            auto& entry = *reply.add_list();
            entry.set_id(row.id);
            entry.set_need_gold(row.need);
            entry.set_state(rebateState(player, row));
            addItems(entry, row.rewards);
        }
        player.send(reply);
    }

    void fetchRebate(Player& player, const moxproto::m_jieri_recharge_fetch_tos& request) {
        const auto row = std::ranges::find(REBATES, request.type(), &Row::id);
        moxproto::m_jieri_recharge_fetch_toc reply;
        reply.set_err_code(row == REBATES.end() ? ERR_CONDITION_NOT_MET
                                                : claimOnce(player, recharged(player) >= row->need,
                                                            "rebate." + std::to_string(row->id), row->rewards));
        player.send(reply);
        sendRebate(player, {});
    }

    void sendLogin(Player& player, const moxproto::m_jieri_denglu_info_tos&) {
        moxproto::m_jieri_denglu_info_toc reply;
        reply.set_days(loginDays(player));
        for (const Row& row : LOGINS) {
            auto& entry = *reply.add_list();
            entry.set_days(row.need);
            entry.set_state(loginState(player, row));
            for (const Reward& reward : row.rewards) {
                auto& item = *entry.add_items();
                item.set_key(reward.typeId);
                item.set_val(reward.num);
            }
        }
        player.send(reply);
    }

    void fetchLogin(Player& player, const moxproto::m_jieri_denglu_fetch_tos& request) {
        const auto row = std::ranges::find(LOGINS, request.days(), &Row::need);
        moxproto::m_jieri_denglu_fetch_toc reply;
        reply.set_err_code(row == LOGINS.end() ? ERR_CONDITION_NOT_MET
                                               : claimOnce(player, loginDays(player) >= row->need,
                                                           loginClaimed(player, *row), row->rewards));
        player.send(reply);
        sendLogin(player, {});
    }

    void sendLianChong(Player& player, const moxproto::m_jieri_lianchonghaoli_info_tos&) {
        moxproto::m_jieri_lianchonghaoli_info_toc reply;
        for (const Tier& tier : TIERS) {
            for (size_t day = 1; day <= tier.days.size(); ++day) {
                auto& entry = *reply.add_list();
                entry.set_pay(tier.pay);
                entry.set_day(static_cast<int64_t>(day));
                entry.set_tag(tier.tag);
                entry.set_state(lianChongState(player, tier, day));
                for (const Reward& reward : tier.days[day - 1]) {
                    auto& item = *entry.add_item_list();
                    item.set_key(reward.typeId);
                    item.set_val(reward.num);
                    item.set_val2(1);
                }
            }
        }
        player.send(reply);
    }

    void fetchLianChong(Player& player, const moxproto::m_jieri_lianchonghaoli_fetch_tos& request) {
        const auto tier = std::ranges::find(TIERS, request.pay(), &Tier::pay);
        moxproto::m_jieri_lianchonghaoli_fetch_toc reply;
        const auto day = static_cast<size_t>(request.day());
        if (tier == TIERS.end() || day < 1 || day > tier->days.size()) {
            reply.set_err_code(ERR_CONDITION_NOT_MET);
        } else {
            const bool met = claimed(player, "lianchong.days." + std::to_string(tier->pay)) >= request.day();
            reply.set_err_code(claimOnce(player, met, dayKey(tier->pay, day), tier->days[day - 1]));
        }
        player.send(reply);
        sendLianChong(player, {});
    }

    int64_t recharged(Player& player) const { return claimed(player, "recharged"); }

    int rebateState(Player& player, const Row& row) const {
        return stateOf(recharged(player) >= row.need, claimed(player, "rebate." + std::to_string(row.id)) != 0);
    }

    int loginState(Player& player, const Row& row) const {
        return stateOf(loginDays(player) >= row.need, loginClaimed(player, row) != 0);
    }

    int lianChongState(Player& player, const Tier& tier, size_t day) const {
        const int64_t days = claimed(player, "lianchong.days." + std::to_string(tier.pay));
        return stateOf(days >= static_cast<int64_t>(day), claimed(player, dayKey(tier.pay, day)) != 0);
    }

    static std::string dayKey(int64_t pay, size_t day) {
        return "lianchong." + std::to_string(pay) + "." + std::to_string(day);
    }

    /// Gives `rewards` once a role, under `key`, if their condition is `met`: the reply's error code, 0 once given.
    int32_t claimOnce(Player& player, bool met, const std::string& key, const std::vector<Reward>& rewards) {
        return claimOnce(player, met, claimed(player, key), rewards);
    }
    /// The same, counted in `count`.
    int32_t claimOnce(Player& player, bool met, int64_t& count, const std::vector<Reward>& rewards) {
        std::vector<config::Item> items;
        for (const Reward& reward : rewards) items.push_back({reward.typeId, reward.num, true});
        return domain<Bag>().giveOnce(player, count, items, met);
    }
};

}  // namespace

DEVSERVER_DOMAIN(HolidayRewards);

}  // namespace devserver
