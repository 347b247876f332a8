#include <algorithm>

#include "config/codes/ActivityDays.h"
#include "config/codes/ClaimStatus.h"
#include "config/derived/Activities.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "proto/welfare.pb.h"

namespace devserver {
namespace {

constexpr int SEVEN_DAY_WELFARE_TYPE = 3;
constexpr int64_t SEVEN_DAY_REWARD_CELLS = 6;
/// The king-city owner's event, told in the same reply, lasts the first ten days from the opening, as the merged
/// server's form of its view reads them.
constexpr int64_t KING_CITY_EVENT_DAYS = 10;
constexpr const char* SEVEN_DAY_LOGIN_DAYS = "sevenDay.days";
constexpr const char* SEVEN_DAY_COUNTED_TODAY = "sevenDay.today";

std::string fetchedKey(int64_t day) {
    return "sevenDay.fetched." + std::to_string(day);
}

/// The seven-day login: each server day on which the role is in the game, at its login or when the day turns, makes
/// the next day's reward due; a due reward is fetched once, into the bag, of the role's class. The state is told again
/// as the day turns and as the role's level changes.
class SevenDayLogins : public Domain {
    void init() override {
        on(&SevenDayLogins::query);
        on(&SevenDayLogins::fetch);
        onNews({News::Day}, [this](Player& player) {
            countToday(player);
            query(player, {});
        });
        // The main screen's button for it stands from a level on and is drawn again only on this news, so a role that
        // levels up in the game is told it anew.
        domain<Roles>().changed.connect(*this, [this](Player& player, const moxproto::m_role_attr_change_toc& change) {
            if (server().isInGame(player) && change.attr().has_level()) query(player, {});
        });
    }

    /// The veteran has fetched its first day and waits for the second.
    void onCreateVeteran(Player& player) override {
        player.counters[SEVEN_DAY_LOGIN_DAYS] = 1;
        player.counters[fetchedKey(1)] = 1;
    }

    void onEnterGame(Player& player) override { countToday(player); }

    static void countToday(Player& player) {
        int64_t& counted = player.daily(SEVEN_DAY_COUNTED_TODAY);
        if (counted) return;
        counted = 1;
        int64_t& days = player.counters[SEVEN_DAY_LOGIN_DAYS];
        days = std::min<int64_t>(days + 1, SEVEN_LOGIN_DAYS);
    }

    static int status(Player& player, int64_t day) {
        if (player.counters[fetchedKey(day)]) return CLAIM_CLAIMED;
        return day <= player.counters[SEVEN_DAY_LOGIN_DAYS] ? CLAIM_CLAIMABLE : CLAIM_UNMET;
    }

    void query(Player& player, const moxproto::m_welfare_query_tos& request) {
        if (request.welfare_type() != 0 && request.welfare_type() != SEVEN_DAY_WELFARE_TYPE) return;
        moxproto::m_welfare_query_toc reply;
        reply.set_welfare_type(SEVEN_DAY_WELFARE_TYPE);
        for (int64_t day = 1; day <= SEVEN_LOGIN_DAYS; ++day) reply.add_reward_status(status(player, day));
        reply.set_reserve_field2(Calendar::lastSecondOf(server().calendar().openedTime(), KING_CITY_EVENT_DAYS));
        player.send(reply);
    }

    void fetch(Player& player, const moxproto::m_welfare_fetch_tos& request) {
        if (request.welfare_type() != SEVEN_DAY_WELFARE_TYPE) return;
        const int64_t day = request.reward_id();
        const auto* row = gameconfig::welfare2()[SEVEN_DAY_WELFARE_TYPE].find(day);
        if (!row || day < 1 || day > SEVEN_LOGIN_DAYS)
            return refuse<moxproto::m_welfare_fetch_toc>(player, ERR_CONDITION_NOT_MET);
        if (status(player, day) == CLAIM_CLAIMED)
            return refuse<moxproto::m_welfare_fetch_toc>(player, ERR_ALREADY_FETCHED);
        if (status(player, day) != CLAIM_CLAIMABLE)
            return refuse<moxproto::m_welfare_fetch_toc>(player, ERR_CONDITION_NOT_MET);
        const int category = std::clamp(Roles::of(player).attr().category(), 1, 3);
        std::vector<config::Item> items;
        for (int64_t cell = 1; cell <= SEVEN_DAY_REWARD_CELLS; ++cell) {
            const std::vector<int64_t> ids = row->reward(cell);
            if (ids.empty()) continue;
            const int64_t id = ids.size() == 3 ? ids[category - 1] : ids.front();
            if (id > 0) items.push_back({id, std::max<int64_t>(row->num(cell), 1), true});
        }
        if (!domain<Bag>().add(player, items))
            return refuse<moxproto::m_welfare_fetch_toc>(player, ERR_BAG_POS_NOT_ENOUGH);
        player.counters[fetchedKey(day)] = 1;
        moxproto::m_welfare_fetch_toc reply;
        reply.set_welfare_type(SEVEN_DAY_WELFARE_TYPE);
        reply.set_reward_id(day);
        player.send(reply);
        query(player, {});
    }
};

}  // namespace

DEVSERVER_DOMAIN(SevenDayLogins);

}  // namespace devserver
