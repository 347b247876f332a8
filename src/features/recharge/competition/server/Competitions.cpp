#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "base/Text.h"
#include "config/codes/ClaimStatus.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Payments.h"
#include "devserver/domains/Roles.h"
#include "features/mail/server/EventEnds.h"
#include "features/mail/server/Letters.h"
#include "game/items/ItemConstant.h"
#include "proto/competition.pb.h"
#include "proto/equip.pb.h"
#include "proto/guzhou.pb.h"
#include "proto/zhanshen.pb.h"
#include "tables/competition.h"

namespace devserver {
namespace {

using CompetitionsRow = gameconfig::competitionRow;

constexpr int COMPETITIONS_CLAIMABLE = 1, COMPETITIONS_NOT_REACHED = 2, COMPETITIONS_CLAIMED = 3;
constexpr int64_t PAY_TYPES[] = {1, 4, 8, 10};
constexpr int64_t LEVEL_TYPES[] = {3, 9, 11};
constexpr int64_t SUIT_LEVEL_TYPE = 7;
constexpr int64_t ALL_TYPES[] = {1, 3, 4, 7, 8, 9, 10, 11};
/// The ten main wear positions, whose pieces a divine-suit condition counts, all of which it asks.
constexpr int64_t SUIT_SLOTS = EQUIP_POS_BRACELET_RIGHT - EQUIP_POS_WEAPON + 1;
/// The highest divine-suit (神化) level that a developer may give the worn pieces.
constexpr int64_t MOST_SUIT_LEVEL = 20;

bool isMainSlot(const Goods& goods) {
    return goods.loadposition() >= EQUIP_POS_WEAPON && goods.loadposition() <= EQUIP_POS_BRACELET_RIGHT;
}

/// The pieces worn at the main positions whose divine-suit level reaches the condition's.
int64_t piecesAtSuitLevel(Player& player, int64_t level) {
    return std::ranges::count_if(Equipment::worn(player), [level](const Goods& goods) {
        return isMainSlot(goods) && goods.typeid_() != 0 && goods.shenhua_level() >= level;
    });
}

bool isOneOf(int64_t type, const auto& types) {
    return std::ranges::count(types, type) > 0;
}

/// The channel's rows of a type in display order.
std::vector<CompetitionsRow> rowsOf(int64_t type) {
    std::vector<CompetitionsRow> rows;
    for (const auto& row : gameconfig::competition())
        if (row.type() == type && row.agent() == "default") rows.push_back(row);
    std::ranges::sort(rows, {}, &CompetitionsRow::serialno);
    return rows;
}

/// The tier that a comparison counts, as the growth lines keep it with the role: the divine artifact's stage (the count
/// of its script), the war pet's level and the gu curse's tier.
int64_t tierOf(Player& player, int64_t type) {
    constexpr int64_t HAMMER_LEVEL = 3, WARGOD_LEVEL = 9, GUZHOU_LEVEL = 11, GUZHOU_STARS_A_TIER = 10;
    if (type == HAMMER_LEVEL) return player.counters["shenqi.stage"];
    if (type == WARGOD_LEVEL) return player.saved<moxproto::m_zhanshen_info_toc>("zhanshen").level();
    if (type == GUZHOU_LEVEL) return player.saved<moxproto::m_guzhou_info_toc>("guzhou").level() / GUZHOU_STARS_A_TIER;
    return 0;
}

/// The recharge competitions on the local server: their amounts are met by the diamonds recharged during the event
/// (from the first day of its rows that run today), their comparison tiers by those of the growth lines, and what is
/// claimed is counted with the role. When an event ends, each role receives by mail, in the letter of the row's
/// `biaoti` and `zhengwen`, every reward that it had reached and left unclaimed.
class Competitions : public Domain {
    void init() override {
        for (int64_t type : ALL_TYPES)
            ends_.push_back(std::make_unique<EventEnds>(
                server(), *this, "competition.settled." + text::number(type), [this, type] { return lastEnded(type); },
                [this, type](Player& player, int64_t start) { mailUnclaimed(player, type, start); },
                [this, type](int64_t start) { return endOf(type, start); }));
        on(&Competitions::sendPay);
        on(&Competitions::sendLevel);
        on(&Competitions::sendRank);
        on(&Competitions::sendSuit);
        on(&Competitions::sendSuitStatus);
        on(&Competitions::claimPay);
        on(&Competitions::claimLevel);
        on(&Competitions::claimSuit);
        domain<GameMaster>().add(
            {"shenhua N",
             "sets the divine-suit (神化) level of each piece that the role wears at the ten main positions"},
            [this](Player& player, const GameMaster::Arguments& arguments) {
                const int64_t level = arguments.number(1, MOST_SUIT_LEVEL);
                for (Goods& goods : Equipment::worn(player))
                    if (isMainSlot(goods)) goods.set_shenhua_level(static_cast<int32_t>(level));
                moxproto::m_equip_list_toc list;
                *list.mutable_equips() = Equipment::worn(player);
                player.send(list);
                player.send(suitInfo(player));
            });
        server().changed.connect(*this, [this](Player& player, News subject) {
            if (subject != News::Recharge && subject != News::Day) return;
            if (subject == News::Recharge) countRecharge(player);
            for (int64_t type : PAY_TYPES) player.send(payInfo(player, type));
        });
    }

    void onCreate(Player& player) override {
        for (const auto& end : ends_) end->skipEnded(player);
    }

    /// The rows of the type's event that ended last: those whose last day is the latest before today.
    std::vector<CompetitionsRow> endedRows(int64_t type) const {
        const int64_t today = server().calendar().countedDay();
        std::optional<int64_t> last;
        for (const auto& row : rowsOf(type))
            if (row.endday() < today) last = std::max<int64_t>(last.value_or(row.endday()), row.endday());
        std::vector<CompetitionsRow> rows;
        if (last)
            for (const auto& row : rowsOf(type))
                if (row.endday() == *last) rows.push_back(row);
        return rows;
    }

    /// The midnight of the first day of the type's event that ended last.
    std::optional<int64_t> lastEnded(int64_t type) const {
        const auto rows = endedRows(type);
        if (rows.empty()) return std::nullopt;
        const Calendar& calendar = server().calendar();
        const int64_t first = std::ranges::min(rows, {}, &CompetitionsRow::startday).startday();
        return calendar.midnight() - (calendar.countedDay() - first) * Calendar::SECONDS_A_DAY;
    }

    /// The first second after the last day of the type's event that ended last, which began at `start`.
    int64_t endOf(int64_t type, int64_t start) const {
        const auto rows = endedRows(type);
        if (rows.empty()) return start;
        const int64_t first = std::ranges::min(rows, {}, &CompetitionsRow::startday).startday();
        return start + (rows.front().endday() - first + 1) * Calendar::SECONDS_A_DAY;
    }

    /// Mails each reward of the event that ended, from `start`, that the role reached and did not claim, and counts it
    /// claimed: a recharge row by the diamonds recharged during the event, a comparison by the growth line's tier, a
    /// divine-suit condition by the pieces worn.
    void mailUnclaimed(Player& player, int64_t type, int64_t start) {
        const auto all = rowsOf(type);
        const int64_t recharged = isOneOf(type, PAY_TYPES) ? player.counted(rechargedKey(type), start) : 0;
        for (const auto& row : endedRows(type)) {
            int64_t key = row.id();
            bool met = recharged >= row.condition();
            if (isOneOf(type, LEVEL_TYPES)) {
                key = std::ranges::find(all, row.serialno(), &CompetitionsRow::serialno) - all.begin() + 1;
                met = tierOf(player, type) >= row.condition();
            } else if (type == SUIT_LEVEL_TYPE) {
                key = row.condition();
                met = isSuitMet(player, row);
            }
            int64_t& claimed = claimedOf(player, type, key);
            if (!met || claimed > 0) continue;
            claimed = 1;
            domain<Letters>().send(player,
                                   {.title = row.biaoti(), .text = row.zhengwen(), .goods = rewardsOf(player, row)});
        }
    }

    static std::string rechargedKey(int64_t type) { return "competition.recharged." + text::number(type); }

    /// The midnight of the first day of the type's event that runs today: the first day of its rows that run today.
    std::optional<int64_t> eventStart(int64_t type) const {
        const Calendar& calendar = server().calendar();
        const int64_t today = calendar.countedDay();
        std::optional<int64_t> first;
        for (const auto& row : rowsOf(type))
            if (row.startday() <= today && today <= row.endday())
                first = std::min<int64_t>(first.value_or(today), row.startday());
        if (!first) return std::nullopt;
        return calendar.midnight() - (today - *first) * Calendar::SECONDS_A_DAY;
    }

    int64_t* rechargedInEvent(Player& player, int64_t type) const {
        const auto start = eventStart(type);
        return start ? &player.counted(rechargedKey(type), *start) : nullptr;
    }

    /// Each event that runs today counts what the recharges since the last news paid in.
    void countRecharge(Player& player) const {
        const int64_t paidIn = Payments::paidSinceHeard(player, Payments::RECHARGED_GOLD, "competition");
        for (int64_t type : PAY_TYPES)
            if (int64_t* recharged = rechargedInEvent(player, type)) *recharged += paidIn;
    }

    /// The end of the last day of the type's rows that run today, as the main screen counts the event's icon down to
    /// it and switches the icon off then; the end of today while none runs (an icon switched on by hand).
    int64_t endTime(int64_t type) const {
        const Calendar& calendar = server().calendar();
        const int64_t today = calendar.countedDay();
        int64_t daysLeft = 1;
        for (const auto& row : rowsOf(type))
            if (row.startday() <= today && today <= row.endday())
                daysLeft = std::max(daysLeft, row.endday() - today + 1);
        return Calendar::lastSecondOf(calendar.midnight(), daysLeft);
    }

    static int64_t& claimedOf(Player& player, int64_t type, int64_t id) {
        return player.counters["competition.claimed." + text::number(type) + "." + text::number(id)];
    }

    /// By the row's `id` in a recharge list, by its place in a comparison.
    static int stateOf(Player& player, int64_t type, int64_t id, bool met) {
        return claimedOf(player, type, id) > 0 ? COMPETITIONS_CLAIMED
               : met                           ? COMPETITIONS_CLAIMABLE
                                               : COMPETITIONS_NOT_REACHED;
    }

    bool isMet(Player& player, const CompetitionsRow& row) const {
        const int64_t* recharged = rechargedInEvent(player, row.type());
        return recharged && *recharged >= row.condition();
    }

    moxproto::m_competition_pay_info_toc payInfo(Player& player, int64_t type) const {
        moxproto::m_competition_pay_info_toc info;
        info.set_type(static_cast<int32_t>(type));
        info.set_gold(player.daily(Payments::RECHARGED_GOLD));
        info.set_end_time(endTime(type));
        for (const auto& row : rowsOf(type)) {
            auto& entry = *info.add_list();
            entry.set_key(row.id());
            entry.set_val(stateOf(player, type, row.id(), isMet(player, row)));
        }
        return info;
    }

    /// A comparison list, in the reply of either request that asks for one.
    template <class Reply>
    Reply levelInfo(Player& player, int64_t type) const {
        Reply info;
        info.set_type(static_cast<int32_t>(type));
        info.set_end_time(endTime(type));
        const auto rows = rowsOf(type);
        const int64_t tier = tierOf(player, type);
        for (int64_t key = 1; key <= std::ssize(rows); ++key) {
            auto& entry = *info.add_list();
            entry.set_key(key);
            entry.set_val(stateOf(player, type, key, tier >= rows[key - 1].condition()));
        }
        return info;
    }

    /// A divine-suit condition is met once every main position wears a piece of its level.
    static bool isSuitMet(Player& player, const CompetitionsRow& row) {
        return piecesAtSuitLevel(player, row.condition()) >= SUIT_SLOTS;
    }

    moxproto::m_shenhua_competition_info_toc suitInfo(Player& player) const {
        moxproto::m_shenhua_competition_info_toc info;
        for (const auto& row : rowsOf(SUIT_LEVEL_TYPE)) {
            auto& condition = *info.add_list();
            condition.set_condition(row.condition());
            condition.set_desc_cond(row.name());
            condition.set_desc_tuijia("神化装备");
            condition.set_state(claimedOf(player, SUIT_LEVEL_TYPE, row.condition()) > 0 ? CLAIM_CLAIMED
                                : isSuitMet(player, row)                                ? CLAIM_CLAIMABLE
                                                                                        : CLAIM_UNMET);
            for (const auto& item : row.reward()) {
                auto& goods = *condition.add_goods_list();
                goods.set_type_id(item.typeid_);
                goods.set_num(item.num);
                goods.set_is_bind(item.bind);
            }
        }
        return info;
    }

    void sendPay(Player& player, const moxproto::m_competition_pay_info_tos& request) {
        if (isOneOf(request.type(), PAY_TYPES)) player.send(payInfo(player, request.type()));
    }

    void sendLevel(Player& player, const moxproto::m_competition_level_info_tos& request) {
        if (isOneOf(request.type(), LEVEL_TYPES))
            player.send(levelInfo<moxproto::m_competition_level_info_toc>(player, request.type()));
    }

    void sendRank(Player& player, const moxproto::m_competition_rank_info_tos& request) {
        if (isOneOf(request.type(), LEVEL_TYPES))
            player.send(levelInfo<moxproto::m_competition_rank_info_toc>(player, request.type()));
    }

    void sendSuit(Player& player, const moxproto::m_shenhua_competition_info_tos&) { player.send(suitInfo(player)); }

    /// The whole server's divine-suit reward: no world of the local server reaches it.
    void sendSuitStatus(Player& player, const moxproto::m_competition_suit_info_tos&) {
        moxproto::m_competition_suit_info_toc status;
        status.set_status(CLAIM_UNMET);
        player.send(status);
    }

    static std::vector<config::Item> rewardsOf(Player& player, const CompetitionsRow& row) {
        std::vector<config::Item> items;
        const int64_t category = Roles::of(player).attr().category();
        if (category >= 1 && category <= CompetitionsRow::categoryrewardColumns) items = row.categoryreward(category);
        for (const auto& item : row.reward()) items.push_back(item);
        std::erase_if(items, [](const config::Item& item) { return item.typeid_ <= 0; });
        return items;
    }

    void claimPay(Player& player, const moxproto::m_competition_pay_get_reward_tos& request) {
        using Reply = moxproto::m_competition_pay_get_reward_toc;
        const auto rows = isOneOf(request.type(), PAY_TYPES) ? rowsOf(request.type()) : std::vector<CompetitionsRow>{};
        const auto row = std::ranges::find(rows, request.id(), &CompetitionsRow::id);
        if (row == rows.end()) return refuse<Reply>(player, ERR_ACTIVITY_NOT_OPEN);
        if (const int code = domain<Bag>().giveOnce(player, claimedOf(player, request.type(), row->id()),
                                                    rewardsOf(player, *row), isMet(player, *row)))
            return refuse<Reply>(player, code);
        player.send(Reply());
        player.send(payInfo(player, request.type()));
    }

    void claimLevel(Player& player, const moxproto::m_competition_level_get_reward_tos& request) {
        using Reply = moxproto::m_competition_level_get_reward_toc;
        const auto rows =
            isOneOf(request.type(), LEVEL_TYPES) ? rowsOf(request.type()) : std::vector<CompetitionsRow>{};
        if (request.key() < 1 || request.key() > std::ssize(rows)) return refuse<Reply>(player, ERR_ACTIVITY_NOT_OPEN);
        const CompetitionsRow& row = rows[request.key() - 1];
        if (const int code =
                domain<Bag>().giveOnce(player, claimedOf(player, request.type(), request.key()), rewardsOf(player, row),
                                       tierOf(player, request.type()) >= row.condition()))
            return refuse<Reply>(player, code);
        Reply reply;
        reply.set_type(request.type());
        reply.set_key(request.key());
        player.send(reply);
        player.send(levelInfo<moxproto::m_competition_level_info_toc>(player, request.type()));
    }

    void claimSuit(Player& player, const moxproto::m_shenhua_competition_fetch_tos& request) {
        using Reply = moxproto::m_shenhua_competition_fetch_toc;
        const auto rows = rowsOf(SUIT_LEVEL_TYPE);
        const auto row = std::ranges::find(rows, request.cond_id(), &CompetitionsRow::condition);
        if (row == rows.end()) return refuse<Reply>(player, ERR_ACTIVITY_NOT_OPEN);
        if (const int code = domain<Bag>().giveOnce(player, claimedOf(player, SUIT_LEVEL_TYPE, row->condition()),
                                                    rewardsOf(player, *row), isSuitMet(player, *row)))
            return refuse<Reply>(player, code);
        Reply reply;
        reply.set_cond_id(request.cond_id());
        player.send(reply);
        player.send(suitInfo(player));
    }

    std::vector<std::unique_ptr<EventEnds>> ends_;
};

}  // namespace

DEVSERVER_DOMAIN(Competitions);

}  // namespace devserver
