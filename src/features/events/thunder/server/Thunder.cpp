#include <fmt/format.h>

#include <algorithm>
#include <numeric>

#include "base/Random.h"
#include "config/codes/ThunderKinds.h"
#include "config/derived/Festivals.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/core/LoginDays.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Instances.h"
#include "devserver/domains/Roles.h"
#include "proto/thunder.pb.h"
#include "tables/rizavog.h"
#include "tables/rizavog_boss.h"

namespace devserver {
namespace {

constexpr int64_t THUNDER_EVENT_DAYS = 7;
/// Where the bosses of an act's instance stand as it begins.
const Cell BOSS_CELL{24, 30};

/// The act's boss row whose instance is that map; null for any other map.
std::optional<gameconfig::rizavog_bossRow> bossOfMap(int64_t mapId) {
    for (const auto& boss : gameconfig::rizavog_boss())
        if (boss.map_id() == mapId) return boss;
    return std::nullopt;
}

int64_t bossesOf(const gameconfig::rizavog_bossRow& boss) {
    return std::max<int64_t>(boss.monster_num(), 1);
}

/// The equipment set whose pieces an act's collection counts, by item kind: the thunder pieces in act 1, the
/// azure-dragon pieces in act 2.
struct ActSet {
    int64_t act;
    int64_t firstKind, lastKind;
};
constexpr ActSet ACT_SETS[] = {{.act = 1, .firstKind = 1201, .lastKind = 1210},
                               {.act = 2, .firstKind = 1001, .lastKind = 1010}};

std::string fetchKey(int64_t act, int64_t type, int64_t id) {
    return fmt::format("thunder.fetch.{}.{}.{}", act, type, id);
}

}  // namespace

/// The thunder event, which runs act 1 (thunder) until `thunder 2` turns it to the azure dragon, in weeks from the
/// opening day: the login rewards of the days on which the
/// role came into the game that week, claimed once a week; purchases and collection rewards marked for good, spending
/// rewards for the day; the entry into the act's boss instance, and a card flop whose prizes are dealt at random from
/// the act's card rows.
class Thunder : public Domain {
    void init() override {
        on(&Thunder::info);
        on(&Thunder::fetch);
        on(&Thunder::enter);
        on(&Thunder::cardInfo);
        on(&Thunder::cardStart);
        on(&Thunder::cardOpen);
        on(&Thunder::cardReset);
        // The instance holds the act's bosses; each that falls tells the role how many are left.
        domain<Instances>().addKind({
            .covers = [](int64_t mapId) { return bossOfMap(mapId).has_value(); },
            .plan =
                [](Player&, InstanceRun& run) {
                    if (const auto boss = bossOfMap(run.mapId))
                        run.waves = {{{boss->monster_typeid(), bossesOf(*boss), BOSS_CELL}}};
                },
            .killed = [](Player& player, InstanceRun& run, int64_t) { sendBossesLeft(player, run); },
        });
        // A new day and spending anywhere move the record's counts: an open window follows them as they change.
        countLoginDays(
            server(), *this, [this](Player& player) { loginDays(player); },
            [this](Player& player) { info(player, {}); });
        againOn({News::Spend}, &Thunder::info);
        // A piece of the act's set put on counts towards the collection at once.
        domain<Equipment>().loaded.connect(*this, [this](Player& player, const Goods& goods) {
            if (isOfActSet(goods)) info(player, {});
        });
        domain<GameMaster>().add(
            {"thunder ACT", "runs act ACT of the thunder event (雷霆降世): 1 thunder, 2 azure dragon"},
            [this](Player& player, const GameMaster::Arguments& arguments) {
                const int64_t act = arguments.number(1);
                if (!gameconfig::rizavog().find(act)) throw GameMaster::Refusal{"没有这一期活动"};
                act_ = act;
                info(player, {});
            });
    }

    /// The act that runs.
    int64_t act_ = 1;

    Calendar::Cycle week() const { return server().calendar().cycle(THUNDER_EVENT_DAYS); }

    /// The days of this week on which the role has been in the game, today among them.
    int64_t loginDays(Player& player) const { return player.daysCameIn("thunder.login", week()); }

    bool isOfActSet(const Goods& goods) const {
        const auto set = std::ranges::find(ACT_SETS, act_, &ActSet::act);
        return set != std::end(ACT_SETS) && goods.type() >= set->firstKind && goods.type() <= set->lastKind;
    }

    /// The pieces of the running act's set that the role wears.
    int64_t piecesWorn(Player& player) const {
        return std::ranges::count_if(Equipment::worn(player), [this](const Goods& goods) { return isOfActSet(goods); });
    }

    int64_t& fetched(Player& player, int64_t type, int64_t id) const {
        if (type == THUNDER_LIST_CONSUME) return player.daily(fetchKey(act_, type, id));
        if (type == THUNDER_LIST_LOGIN) return player.ofCycle(fetchKey(act_, type, id), week());
        return player.counters[fetchKey(act_, type, id)];
    }

    template <class Rows>
    void addFetched(Player& player, int64_t type, const Rows& rows, moxproto::p_thunder_fetched& list) {
        for (const auto& row : rows)
            if (fetched(player, type, row.id()) > 0) list.add_ids(static_cast<int32_t>(row.id()));
    }

    void info(Player& player, const moxproto::m_thunder_info_tos&) {
        moxproto::m_thunder_info_toc reply;
        reply.set_act_id(act_);
        reply.set_start_time(week().start);
        reply.set_end_time(week().end);
        reply.set_login_days(loginDays(player));
        reply.set_consume_num(player.daily("spend.gold"));
        reply.set_collect_num(piecesWorn(player));
        addFetched(player, THUNDER_LIST_LOGIN, gameconfig::rizavog_login2()[act_], *reply.mutable_login_fetch_list());
        addFetched(player, THUNDER_LIST_CONSUME, gameconfig::rizavog_consume2()[act_],
                   *reply.mutable_consume_fetch_list());
        addFetched(player, THUNDER_LIST_SHOP, gameconfig::rizavog_shop2()[act_], *reply.mutable_shop_fetch_list());
        addFetched(player, THUNDER_LIST_COLLECT, gameconfig::rizavog_collect2()[act_],
                   *reply.mutable_collect_fetch_list());
        player.send(reply);
    }

    /// Claims or buys the row once, as `done` counts: 0, else the reason.
    int take(Player& player, const moxproto::m_thunder_fetch_tos& request, int64_t& done) {
        const auto rowOf = [&](const auto& groups) {
            const auto& rows = groups[act_];
            const auto found = std::ranges::find_if(rows, [&](const auto& row) { return row.id() == request.id(); });
            return found == rows.end() ? std::nullopt : std::optional(*found);
        };
        switch (request.type()) {
            case THUNDER_LIST_LOGIN: {
                const auto row = rowOf(gameconfig::rizavog_login2());
                if (!row) return ERR_CONDITION_NOT_MET;
                return domain<Bag>().giveOnce(player, done, row->rewards(), row->days() <= loginDays(player));
            }
            case THUNDER_LIST_CONSUME: {
                const auto row = rowOf(gameconfig::rizavog_consume2());
                if (!row) return ERR_CONDITION_NOT_MET;
                return domain<Bag>().giveOnce(player, done, row->rewards(), row->num() <= player.daily("spend.gold"));
            }
            case THUNDER_LIST_SHOP: {
                const auto row = rowOf(gameconfig::rizavog_shop2());
                if (done > 0) return ERR_ALREADY_FETCHED;
                if (!row) return ERR_GOODS_NOT_FOUND;
                if (const int lacks = Roles::lacks(player, MONEY_TYPE_GOLD, row->price())) return lacks;
                if (!domain<Bag>().add(player, row->item(), row->num(), row->bind() == 1))
                    return ERR_BAG_POS_NOT_ENOUGH;
                done = 1;
                return domain<Roles>().pay(player, MONEY_TYPE_GOLD, row->price());
            }
            case THUNDER_LIST_COLLECT: {
                const auto row = rowOf(gameconfig::rizavog_collect2());
                if (!row) return ERR_CONDITION_NOT_MET;
                return domain<Bag>().giveOnce(player, done, row->rewards(), row->num() <= piecesWorn(player));
            }
            default: return ERR_CONDITION_NOT_MET;
        }
    }

    void fetch(Player& player, const moxproto::m_thunder_fetch_tos& request) {
        if (const int code = take(player, request, fetched(player, request.type(), request.id())))
            return refuseByNotice(player, code);
        moxproto::m_thunder_fetch_toc reply;
        reply.set_type(request.type());
        reply.set_id(request.id());
        player.send(reply);
    }

    /// Takes the role into the act's boss instance, whose bosses it then counts.
    void enter(Player& player, const moxproto::m_thunder_enter_tos&) {
        const auto boss = gameconfig::rizavog_boss().find(act_);
        if (!boss) return refuseByNotice(player, ERR_CONDITION_NOT_MET);
        if (const int refusal = domain<Instances>().enter(player, boss->map_id()))
            return refuseByNotice(player, refusal);
        if (const InstanceRun* run = domain<Instances>().runOf(player)) sendBossesLeft(player, *run);
    }

    static void sendBossesLeft(Player& player, const InstanceRun& run) {
        const auto boss = bossOfMap(run.mapId);
        if (!boss || run.waves.empty() || run.waves.front().empty()) return;
        const MonsterGroup& bosses = run.waves.front().front();
        moxproto::m_thunder_enter_toc reply;
        reply.set_num(static_cast<int32_t>(std::max<int64_t>(bosses.count - bosses.killed, 0)));
        reply.set_max_num(static_cast<int32_t>(bosses.count));
        player.send(reply);
    }

    /// The role's board, dealt afresh when it has none.
    moxproto::m_thunder_card_info_toc& board(Player& player) {
        auto& card = player.saved<moxproto::m_thunder_card_info_toc>("thunder.card");
        if (card.list_size() == 0) deal(card);
        return card;
    }

    void deal(moxproto::m_thunder_card_info_toc& card) {
        const auto prizes = static_cast<int64_t>(gameconfig::rizavog_card2()[act_].size());
        card.Clear();
        for (int n = 0; n < THUNDER_CARDS; ++n)
            card.add_list(static_cast<int32_t>(Random::between(1, std::max<int64_t>(prizes, 1))));
    }

    void cardInfo(Player& player, const moxproto::m_thunder_card_info_tos&) { player.send(board(player)); }

    void cardStart(Player& player, const moxproto::m_thunder_card_start_tos&) {
        board(player).set_is_start(true);
        player.send(moxproto::m_thunder_card_start_toc());
    }

    void cardOpen(Player& player, const moxproto::m_thunder_card_open_tos& request) {
        auto& card = board(player);
        if (!card.is_start() || request.pos() < 0 || request.pos() > THUNDER_CARDS)
            return refuseByNotice(player, ERR_CONDITION_NOT_MET);
        std::vector<int> closed;
        for (int pos = 1; pos <= THUNDER_CARDS; ++pos)
            if (std::ranges::none_of(card.open_list(), [pos](const auto& open) { return open.key() == pos; }))
                closed.push_back(pos);
        if (request.pos() > 0) {
            if (std::ranges::find(closed, request.pos()) == closed.end())
                return refuseByNotice(player, ERR_ALREADY_FETCHED);
            closed = {request.pos()};
        }
        const auto& costs = gameconfig::rizavog_card_count2()[act_];
        int64_t cost = 0;
        for (size_t n = 0; n < closed.size(); ++n) {
            const size_t at = static_cast<size_t>(card.count()) + n;
            if (at < costs.size()) cost += costs[at].cost();
        }
        if (const int lacks = Roles::lacks(player, MONEY_TYPE_GOLD, cost)) return refuseByNotice(player, lacks);
        // The prizes not yet won, in a random order, go under the cards opened now; the bag takes all of them, or the
        // cards stay closed and nothing is paid.
        std::vector<int32_t> left;
        std::vector<bool> won(THUNDER_CARDS, false);
        for (const auto& open : card.open_list())
            for (int n = 0; n < card.list_size(); ++n)
                if (!won[n] && card.list(n) == open.val()) {
                    won[n] = true;
                    break;
                }
        for (int n = 0; n < card.list_size(); ++n)
            if (!won[n]) left.push_back(card.list(n));
        std::vector<std::pair<int, int32_t>> opened;
        std::vector<config::Item> prizes;
        for (const int pos : closed) {
            if (left.empty()) break;
            const auto at = Random::between(0, static_cast<int64_t>(left.size()) - 1);
            opened.emplace_back(pos, left[at]);
            const auto prize = prizeOf(left[at]);
            prizes.insert(prizes.end(), prize.begin(), prize.end());
            left.erase(left.begin() + at);
        }
        if (!domain<Bag>().add(player, prizes)) return refuseByNotice(player, ERR_BAG_POS_NOT_ENOUGH);
        if (const int code = domain<Roles>().pay(player, MONEY_TYPE_GOLD, cost)) return refuseByNotice(player, code);
        for (const auto& [pos, prize] : opened) {
            auto& open = *card.add_open_list();
            open.set_key(pos);
            open.set_val(prize);
        }
        card.set_count(card.open_list_size());
        moxproto::m_thunder_card_open_toc reply;
        *reply.mutable_open_list() = card.open_list();
        reply.set_count(card.count());
        player.send(reply);
    }

    std::vector<config::Item> prizeOf(int64_t reward) {
        const auto& rows = gameconfig::rizavog_card2()[act_];
        if (reward < 1 || reward > std::ssize(rows)) return {};
        const auto& row = rows[reward - 1];
        return {{row.item_id(), row.num(), row.bind() == 1}};
    }

    void cardReset(Player& player, const moxproto::m_thunder_card_reset_tos&) {
        deal(player.saved<moxproto::m_thunder_card_info_toc>("thunder.card"));
        player.send(moxproto::m_thunder_card_reset_toc());
    }
};

DEVSERVER_DOMAIN(Thunder);

}  // namespace devserver
