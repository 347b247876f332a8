#include <algorithm>
#include <optional>
#include <vector>

#include "base/Containers.h"
#include "base/Text.h"
#include "config/fixed/GameConstants.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/core/Server.h"
#include "devserver/domains/ItemUse.h"
#include "devserver/domains/Rankings.h"
#include "devserver/domains/Roles.h"
#include "features/mail/server/EventEnds.h"
#include "features/mail/server/Letters.h"
#include "features/mail/server/RewardLetters.h"
#include "proto/jieri_txdq.pb.h"
#include "tables/jierihuodong_tongxindingqing2.h"

namespace devserver {
namespace {

using TierRow = gameconfig::jierihuodong_tongxindingqing2Row;

/// The bag routes items of this kind to the flower event.
constexpr int64_t ROSE_KIND = 295;
const std::map<int64_t, int64_t> ROSES_IN_BUNCH = {{20503001, 9}, {20503002, 99}, {20503003, 999}};
constexpr int32_t NAMED = 1;
/// The flower event runs in rounds of ten days from the opening day, as the holiday hub announces it.
constexpr int64_t ROUND_DAYS = 10;
/// The round that the role's counts are of, and the round before it with its counts.
constexpr const char* ROUND = "flowers.round";
constexpr const char* ROUND_BEFORE = "flowers.round.before";
constexpr const char* BEFORE = ".before";
/// Of the veteran, received and given in the round that runs: enough for the first place of either board alone.
constexpr int64_t VETERAN_ROSES = 60'000;

/// A flower board: the roses that a role has received (charm) or given (boldness) in a round, and the columns of its
/// tiers in the table, a tier a place.
struct Board {
    int32_t key;
    /// As its tab names it.
    const char* name;
    /// The role's count of the round.
    const char* count;
    int64_t (TierRow::*reward)() const;
    int64_t (TierRow::*rewardNum)() const;
    int64_t (TierRow::*threshold)() const;
};

const Board BOARDS[] = {
    {116, "魅力榜", "flowers.charm", &TierRow::reward1, &TierRow::reward1_num, &TierRow::menkan1},
    {117, "魄力榜", "flowers.boldness", &TierRow::reward2, &TierRow::reward2_num, &TierRow::menkan2},
};
const Board& CHARM = BOARDS[0];
const Board& BOLDNESS = BOARDS[1];

/// The tiers in the order of places.
std::vector<TierRow> tiers() {
    std::vector<TierRow> rows(gameconfig::jierihuodong_tongxindingqing2().begin(),
                              gameconfig::jierihuodong_tongxindingqing2().end());
    std::ranges::sort(rows, {}, [](const TierRow& row) { return text::toInt(row.charm()).value_or(0); });
    return rows;
}

/// What the role has counted on the board in the round of that start: a round's count is kept until the role counts
/// in the round after the next, by when the round's end has been settled.
int64_t countIn(const Player& player, const Board& board, int64_t round) {
    const std::string count = board.count;
    if (valueOr(player.counters, ROUND) == round) return valueOr(player.counters, count);
    if (valueOr(player.counters, ROUND_BEFORE) == round) return valueOr(player.counters, count + BEFORE);
    return 0;
}

/// The role's count on the board in the round that runs, to be added to: a count of an earlier round moves aside.
int64_t& counting(Player& player, const Board& board, int64_t round) {
    int64_t& counted = player.counters[ROUND];
    if (counted != round) {
        player.counters[ROUND_BEFORE] = std::exchange(counted, round);
        for (const Board& each : BOARDS)
            player.counters[std::string(each.count) + BEFORE] = std::exchange(player.counters[each.count], 0);
    }
    return player.counters[board.count];
}

struct Place {
    Player* player;
    int64_t roses;
};

/// Roses given to another role who is in the world, by id or by name: the receiver hears of them with the giver's name
/// unless the gift is anonymous, and both count them for the flower boards of the round, charm received and boldness
/// given. A board ranks the roles of the round by their roses, a place a tier of the table, each place to a role that
/// reaches its tier's threshold (of equal roses, the older role first); as a round ends, each ranked role receives its
/// tier's reward by mail.
class Flowers : public Domain {
    void init() override {
        domain<ItemUse>().setEffect(ROSE_KIND, [this](const ItemUse::Use& use) { return give(use); });
        on(&Flowers::kiss);
        for (const Board& board : BOARDS)
            domain<Rankings>().addBoard(board.key, [this, &board](Player& player) { return boardFor(player, board); });
        ends_.emplace(
            server(), *this, "flowers.settled",
            [this]() -> std::optional<int64_t> {
                const Calendar::Cycle round = server().calendar().cycle(ROUND_DAYS);
                if (round.number <= 1) return std::nullopt;
                return round.start - ROUND_DAYS * Calendar::SECONDS_A_DAY;
            },
            [this](Player& player, int64_t start) { mailPlaces(player, start); },
            [](int64_t start) { return start + ROUND_DAYS * Calendar::SECONDS_A_DAY; });
    }

    void onCreate(Player& player) override { ends_->skipEnded(player); }

    void onCreateVeteran(Player& player) override {
        for (const Board& board : BOARDS) counting(player, board, round()) = VETERAN_ROSES;
    }

    int64_t round() const { return server().calendar().cycle(ROUND_DAYS).start; }

    int give(const ItemUse::Use& use) {
        const int64_t* bunch = findIn(ROSES_IN_BUNCH, use.item.typeid_());
        if (!bunch || !use.request) return ERR_GOODS_CANNOT_USE;
        const auto& request = *use.request;
        Player* receiver = use.choice > 0 ? server().findPlayer(use.choice) : nullptr;
        if (!receiver && !request.extra_params().empty()) receiver = server().findPlayerByName(request.extra_params(0));
        if (!receiver || receiver == &use.player || !server().isInGame(*receiver)) return ERR_CONDITION_NOT_MET;
        const int64_t roses = *bunch * use.count;
        const int32_t mode = request.effect_ids_size() > 1 ? static_cast<int32_t>(request.effect_ids(1)) : NAMED;
        counting(*receiver, CHARM, round()) += roses;
        counting(use.player, BOLDNESS, round()) += roses;
        moxproto::m_jieri_txdq_toc notice;
        notice.set_num(roses);
        notice.set_model(mode);
        notice.set_role_id(use.player.id);
        if (mode == NAMED) notice.set_role_name(use.player.name);
        receiver->send(notice);
        return 0;
    }

    /// A kiss in return asks for no answer.
    void kiss(Player&, const moxproto::m_jieri_txdq_hw_tos&) {}

    /// The board's places in the round of that start.
    std::vector<Place> placesIn(const Board& board, int64_t round) {
        std::vector<Place> roles;
        for (Player* player : server().players())
            if (const int64_t roses = countIn(*player, board, round); roses > 0) roles.push_back({player, roses});
        std::ranges::sort(roles, [](const Place& a, const Place& b) {
            return a.roses != b.roses ? a.roses > b.roses : a.player->id < b.player->id;
        });
        const auto rows = tiers();
        std::vector<Place> places;
        for (size_t i = 0; i < roles.size() && i < rows.size() && roles[i].roses >= (rows[i].*board.threshold)(); ++i)
            places.push_back(roles[i]);
        return places;
    }

    moxproto::m_ranking_list_toc boardFor(Player& player, const Board& board) {
        const auto places = placesIn(board, round());
        moxproto::m_ranking_list_toc reply;
        for (size_t i = 0; i < places.size(); ++i) {
            const auto& role = Roles::of(*places[i].player);
            reply.add_ranking_list(fmt::format("{}|{}|{}|{}|{}", i + 1, places[i].player->name,
                                               GameConstants::categoryName(role.attr().category()), role.attr().level(),
                                               places[i].roses));
            if (places[i].player == &player) reply.set_self_ranking(static_cast<int32_t>(i + 1));
        }
        reply.mutable_ext()->set_val(countIn(player, board, round()));
        // Past a full board, one rose more than its last place's enters it.
        const auto rows = tiers();
        if (places.size() < rows.size()) {
            reply.mutable_ext()->set_val2((rows[places.size()].*board.threshold)());
        } else if (!places.empty()) {
            reply.mutable_ext()->set_val2(places.back().roses + 1);
        }
        return reply;
    }

    void mailPlaces(Player& player, int64_t start) {
        const auto rows = tiers();
        for (const Board& board : BOARDS) {
            const auto places = placesIn(board, start);
            const auto mine = std::ranges::find(places, &player, &Place::player);
            if (mine == places.end()) continue;
            const auto place = mine - places.begin();
            const TierRow& tier = rows[place];
            domain<Letters>().send(player,
                                   rewardLetters::flowerBoard(board.name, place + 1,
                                                              {{(tier.*board.reward)(), (tier.*board.rewardNum)()}}));
        }
    }

    std::optional<EventEnds> ends_;
};

}  // namespace

DEVSERVER_DOMAIN(Flowers);

}  // namespace devserver
