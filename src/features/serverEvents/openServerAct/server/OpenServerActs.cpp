#include <map>
#include <set>

#include "base/Text.h"
#include "config/MapGrid.h"
#include "config/codes/ClaimStatus.h"
#include "config/codes/OpenServerActKinds.h"
#include "config/codes/RoleConstants.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Payments.h"
#include "devserver/domains/Roles.h"
#include "proto/copy.pb.h"
#include "proto/open_server_act.pb.h"
#include "tables/openServerActivity.h"

namespace devserver {
namespace {

using Row = gameconfig::openServerActivityRow;

/// The status of the first siege's entries until a guild has taken the city.
constexpr int NO_SIEGE_WINNER = 3;
/// Why a tier whose copies others have taken is refused: the code's own words speak of the day's times.
constexpr char NONE_LEFT[] = "奖励已被领完";
constexpr int64_t ADVANCE_GROUP = openServerAct::ADVANCE;

bool isAdvance(int64_t type) {
    return std::ranges::count(openServerAct::ADVANCE_TYPES, type) > 0;
}

int64_t groupOf(int64_t type) {
    return isAdvance(type) ? ADVANCE_GROUP : type;
}

int64_t numberIn(const Row& row, size_t field, std::string_view separator = "|") {
    const auto parts = text::split(row.condition().asText(), separator);
    return field < parts.size() ? text::toInt(parts[field]).value_or(0) : 0;
}

/// The activities of the first week on the local server: each kind's entries follow the role's level, rebirth tier,
/// recharges and the server day; what is claimed is counted with the role.
class OpenServerActs : public Domain {
    using enum openServerAct::Kind;
    static constexpr int64_t FIRST_DAY = 1;
    static constexpr int64_t LAST_DAY = openServerAct::LAST_DAY;
    static constexpr int64_t REWARD_ID_BASE = openServerAct::REWARD_ID_BASE;

    void init() override {
        on(&OpenServerActs::sendInfo);
        on(&OpenServerActs::claim);
        on(&OpenServerActs::sendNotices);
        on(&OpenServerActs::sendRechargeStep);
        on(&OpenServerActs::sendRebates);
        on(&OpenServerActs::sendVersion);
        on(&OpenServerActs::enterBossMap);
        // A level or a rebirth tier reached may open a tier of the level rush or of the rebirth contests, whose tabs'
        // red points the notices light.
        domain<Roles>().changed.connect(*this, [this](Player& player, const moxproto::m_role_attr_change_toc& change) {
            if (server().isInGame(player) && (change.attr().has_level() || change.attr().has_grade()))
                sendNotices(player, {});
        });
        againOnNewDay(&OpenServerActs::sendVersion);
        againOn({News::Day, News::Recharge}, &OpenServerActs::sendRechargeStep, &OpenServerActs::sendNotices);
    }

    void onEnterGame(Player& player) override {
        sendVersion(player, {});
        sendRechargeStep(player, {});
        sendNotices(player, {});
    }

    int serverDay() const { return server().calendar().serverDay(); }

    /// The channel's rows of that type, or of its group, that run today, or on any day. The server day is at least the
    /// first, so a row that ends before it (the sample's recharge rows of day 0) never runs and counts on no day.
    std::vector<Row> rowsOf(int64_t type, bool todayOnly = true) const {
        std::vector<Row> rows;
        for (const auto& row : gameconfig::openServerActivity()) {
            const bool ofType = isAdvance(type) ? row.type() == type : groupOf(row.type()) == type;
            const bool runs =
                todayOnly ? row.startDay() <= serverDay() && serverDay() <= row.endDay() : row.endDay() >= FIRST_DAY;
            if (row.agent() == "default" && ofType && runs) rows.push_back(row);
        }
        std::ranges::sort(rows, {}, &Row::id);
        return rows;
    }

    static std::string claimKey(int64_t rewardId) { return "openServer.claimed." + text::number(rewardId); }

    static int64_t& claimedOf(Player& player, int64_t rewardId) { return player.counters[claimKey(rewardId)]; }

    /// How many of the row's copies are left for the whole server, first come first served: its number less the roles
    /// that have claimed it, none below 0. A row without a number (-1) sets the server no limit, so each role has a
    /// copy of its own, left until it claims it: a claimable row never reads as none left.
    int64_t copiesLeft(Player& player, int64_t type, const Row& row) const {
        const int64_t rewardId = type * REWARD_ID_BASE + row.id();
        if (row.maxFetchNum() < 0) return claimedOf(player, rewardId) > 0 ? 0 : 1;
        const std::string key = claimKey(rewardId);
        const auto claims = std::ranges::count_if(server().players(), [&key](const Player* role) {
            const auto claimed = role->counters.find(key);
            return claimed != role->counters.end() && claimed->second > 0;
        });
        return std::max<int64_t>(row.maxFetchNum() - claims, 0);
    }

    static int64_t recharged(Player& player) { return player.counters[Payments::RECHARGED_GOLD]; }

    bool isMet(Player& player, int64_t type, const Row& row) const {
        const auto& role = Roles::of(player).attr();
        switch (type) {
            case LEVEL_RUSH: return role.level() >= numberIn(row, 1);
            case REBIRTH_CONTEST:
            case REBIRTH_WELFARE: return role.grade() >= numberIn(row, 1);
            case RECHARGE: return recharged(player) >= row.condition().asInt();
            case LOGIN: return serverDay() >= row.condition().asInt();
            case SALE: return true;
            default: return false;
        }
    }

    moxproto::p_open_server_act_entry entryOf(Player& player, int64_t type, const Row& row) const {
        moxproto::p_open_server_act_entry entry;
        entry.set_id(row.id());
        const int64_t claimed = claimedOf(player, type * REWARD_ID_BASE + row.id());
        // A sale's number is each role's own limit, which its progress counts.
        entry.set_remain_num(type == SALE ? row.maxFetchNum() : copiesLeft(player, type, row));
        if (type == SALE) {
            entry.set_progress(claimed);
            entry.set_max_progress(std::max<int64_t>(row.maxFetchNum(), 1));
            entry.set_status(claimed < entry.max_progress() ? CLAIM_CLAIMABLE : CLAIM_CLAIMED);
        } else if (type == FIRST_SIEGE) {
            entry.set_status(NO_SIEGE_WINNER);
        } else {
            const bool open = isMet(player, type, row) && entry.remain_num() != 0;
            entry.set_status(claimed > 0 ? CLAIM_CLAIMED : open ? CLAIM_CLAIMABLE : CLAIM_UNMET);
        }
        return entry;
    }

    moxproto::m_open_server_act_info_toc infoOf(Player& player, int64_t type) const {
        moxproto::m_open_server_act_info_toc info;
        info.set_type(static_cast<int32_t>(type));
        const int64_t opening = server().calendar().openedTime();
        for (const auto& row : rowsOf(type)) *info.add_list() = entryOf(player, type, row);
        // The dates span all of the type's days, so that one that has ended still reads from its first to its last.
        int64_t first = LAST_DAY, last = 1;
        for (const auto& row : rowsOf(type, false)) {
            first = std::min(first, row.startDay());
            last = std::max(last, row.endDay());
        }
        info.set_start_time(opening + (std::min(first, last) - 1) * Calendar::SECONDS_A_DAY);
        info.set_end_time(Calendar::lastSecondOf(opening, last));
        if (type == RECHARGE) info.set_total_gold(recharged(player));
        return info;
    }

    void sendInfo(Player& player, const moxproto::m_open_server_act_info_tos& request) {
        player.send(infoOf(player, request.type()));
    }

    void claim(Player& player, const moxproto::m_open_server_act_reward_tos& request) {
        const int64_t type = request.id() / REWARD_ID_BASE;
        const int64_t id = request.id() % REWARD_ID_BASE;
        const auto rows = rowsOf(type);
        const auto row = std::ranges::find(rows, id, &Row::id);
        if (serverDay() > LAST_DAY || row == rows.end())
            return refuse<moxproto::m_open_server_act_reward_toc>(player, ERR_ACTIVITY_NOT_OPEN);
        const auto entry = entryOf(player, type, *row);
        if (entry.status() == CLAIM_CLAIMED)
            return refuse<moxproto::m_open_server_act_reward_toc>(player, ERR_ALREADY_FETCHED);
        if (entry.remain_num() == 0 && type != SALE)
            return refuse<moxproto::m_open_server_act_reward_toc>(player, ERR_TIMES_NOT_ENOUGH, NONE_LEFT);
        if (entry.status() != CLAIM_CLAIMABLE)
            return refuse<moxproto::m_open_server_act_reward_toc>(player, ERR_CONDITION_NOT_MET);
        const int64_t price = type == SALE ? numberIn(*row, 2) : 0;
        if (const int code = Roles::lacks(player, MONEY_TYPE_GOLD, price))
            return refuse<moxproto::m_open_server_act_reward_toc>(player, code);
        if (!domain<Bag>().add(player, rewardsOf(player, *row)))
            return refuse<moxproto::m_open_server_act_reward_toc>(player, ERR_BAG_POS_NOT_ENOUGH);
        if (price > 0) domain<Roles>().pay(player, MONEY_TYPE_GOLD, price);
        ++claimedOf(player, request.id());
        moxproto::m_open_server_act_reward_toc reply;
        reply.set_id(request.id());
        reply.set_status(entryOf(player, type, *row).status());
        player.send(reply);
        player.send(infoOf(player, type));
        sendNotices(player, {});
    }

    static std::vector<config::Item> rewardsOf(Player& player, const Row& row) {
        std::vector<config::Item> items;
        const int64_t category = Roles::of(player).attr().category();
        if (category >= 1 && category <= Row::categoryRewardColumns)
            for (const auto& item : row.categoryReward(category))
                if (item) items.push_back(item);
        for (int n = 1; n <= Row::rewardColumns; ++n)
            if (const auto item = row.reward(n)) items.push_back(item);
        return items;
    }

    /// The kinds, advancement races by their own type, that have something to claim.
    void sendNotices(Player& player, const moxproto::m_open_server_act_fetch_tos&) {
        moxproto::m_open_server_act_fetch_toc notices;
        std::set<int64_t> types;
        for (const auto& row : gameconfig::openServerActivity()) types.insert(row.type());
        for (int64_t type : types) {
            if (type == SALE) continue;
            const auto info = infoOf(player, type);
            if (std::ranges::any_of(info.list(), [](const auto& entry) { return entry.status() == CLAIM_CLAIMABLE; }))
                notices.add_list(static_cast<int32_t>(type));
        }
        player.send(notices);
    }

    void sendRechargeStep(Player& player, const moxproto::m_open_server_act_notify_tos&) {
        moxproto::m_open_server_act_notify_toc step;
        step.set_total_gold(recharged(player));
        const auto rows = rowsOf(RECHARGE);
        const auto next =
            std::ranges::find_if(rows, [&](const Row& row) { return row.condition().asInt() > recharged(player); });
        if (next != rows.end()) {
            step.set_next_fetch_id(next->id());
            step.set_next_need_gold(next->condition().asInt() - recharged(player));
        }
        player.send(step);
    }

    void sendRebates(Player& player, const moxproto::m_open_server_act_rebate_tos&) {
        moxproto::m_open_server_act_rebate_toc reply;
        for (const auto& row : rowsOf(REBATE)) {
            auto& entry = *reply.add_list();
            entry.set_pay_gold(numberIn(row, 0));
            entry.set_rebate(numberIn(row, 1));
        }
        player.send(reply);
    }

    /// The version of the lists follows the day, so that the client rebuilds them at midnight.
    void sendVersion(Player& player, const moxproto::m_open_server_act_version_tos&) {
        moxproto::m_open_server_act_version_toc version;
        version.set_version(serverDay());
        player.send(version);
    }

    void enterBossMap(Player& player, const moxproto::m_copy_open_activity_enter_tos& request) {
        if (!MapGrid::ofMap(request.map_id()))
            return refuse<moxproto::m_copy_open_activity_enter_toc>(player, ERR_ACTIVITY_NOT_OPEN);
        player.send(moxproto::m_copy_open_activity_enter_toc());
        domain<Maps>().moveTo(player, request.map_id());
    }
};

}  // namespace

DEVSERVER_DOMAIN(OpenServerActs);

}  // namespace devserver
