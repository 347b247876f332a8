#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Containers.h"
#include "base/Text.h"
#include "config/fixed/GameConstants.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/core/RoundCounts.h"
#include "devserver/core/Server.h"
#include "devserver/domains/ItemUse.h"
#include "devserver/domains/Rankings.h"
#include "devserver/domains/Roles.h"
#include "devserver/domains/Standings.h"
#include "features/mail/server/EventEnds.h"
#include "features/mail/server/Letters.h"
#include "features/mail/server/RewardLetters.h"
#include "proto/jieri_txdq.pb.h"
#include "tables/jierihuodong_tongxindingqing2.h"

namespace devserver {
namespace {

using FlowerTierRow = gameconfig::jierihuodong_tongxindingqing2Row;

/// The bag routes items of this kind to the flower event.
constexpr int64_t ROSE_KIND = 295;
const std::map<int64_t, int64_t> ROSES_IN_BUNCH = {{20503001, 9}, {20503002, 99}, {20503003, 999}};
constexpr int32_t NAMED = 1;
/// The flower event runs in rounds of ten days from the opening day, as the holiday hub announces it.
constexpr int64_t FLOWER_ROUND_DAYS = 10;
/// Of the veteran, received and given in the round that runs: enough for the first place of either board alone.
constexpr int64_t VETERAN_ROSES = 60'000;

/// A flower board: the roses that a role has received (charm) or given (boldness) in a round, and the columns of its
/// tiers in the table, a tier a place.
struct FlowerBoard {
    int32_t key;
    /// As its tab names it.
    const char* name;
    /// The role's count of the round.
    const char* count;
    int64_t (FlowerTierRow::*reward)() const;
    int64_t (FlowerTierRow::*rewardNum)() const;
    int64_t (FlowerTierRow::*threshold)() const;
};

const FlowerBoard FLOWER_BOARDS[] = {
    {116, "魅力榜", "charm", &FlowerTierRow::reward1, &FlowerTierRow::reward1_num, &FlowerTierRow::menkan1},
    {117, "魄力榜", "boldness", &FlowerTierRow::reward2, &FlowerTierRow::reward2_num, &FlowerTierRow::menkan2},
};
const FlowerBoard& CHARM_BOARD = FLOWER_BOARDS[0];
const FlowerBoard& BOLDNESS_BOARD = FLOWER_BOARDS[1];

/// The tiers in the order of places.
std::vector<FlowerTierRow> tiers() {
    std::vector<FlowerTierRow> rows(gameconfig::jierihuodong_tongxindingqing2().begin(),
                                    gameconfig::jierihuodong_tongxindingqing2().end());
    std::ranges::sort(rows, {}, [](const FlowerTierRow& row) { return text::toInt(row.charm()).value_or(0); });
    return rows;
}

const RoundCounts FLOWER_COUNTS("flowers", {CHARM_BOARD.count, BOLDNESS_BOARD.count});
using FlowerPlace = Standings<int64_t>::Entry;

/// Roses given to another role who is in the world, by id or by name: the receiver hears of them with the giver's name
/// unless the gift is anonymous, and both count them for the flower boards of the round, charm received and boldness
/// given. A board ranks the roles of the round by their roses, a place a tier of the table, each place to a role that
/// reaches its tier's threshold (of equal roses, the older role first); as a round ends, each ranked role receives its
/// tier's reward by mail.
class Flowers : public Domain {
    void init() override {
        domain<ItemUse>().setEffect(ROSE_KIND, [this](const ItemUse::Use& use) { return give(use); });
        on(&Flowers::kiss);
        for (const FlowerBoard& board : FLOWER_BOARDS)
            domain<Rankings>().addBoard(board.key, [this, &board](Player& player) { return boardFor(player, board); });
        ends_.emplace(server(), *this, "flowers.settled", EventEnds::RoundsOf{FLOWER_ROUND_DAYS},
                      [this](Player& player, int64_t start) { mailPlaces(player, start); });
    }

    void onCreate(Player& player) override { ends_->skipEnded(player); }

    void onCreateVeteran(Player& player) override {
        for (const FlowerBoard& board : FLOWER_BOARDS)
            FLOWER_COUNTS.counting(player, board.count, round()) = VETERAN_ROSES;
    }

    int64_t round() const { return server().calendar().cycle(FLOWER_ROUND_DAYS).start; }

    int give(const ItemUse::Use& use) {
        const int64_t* bunch = findIn(ROSES_IN_BUNCH, use.item.typeid_());
        if (!bunch || !use.request) return ERR_GOODS_CANNOT_USE;
        const auto& request = *use.request;
        Player* receiver = use.choice > 0 ? server().findPlayer(use.choice) : nullptr;
        if (!receiver && !request.extra_params().empty()) receiver = server().findPlayerByName(request.extra_params(0));
        if (!receiver || receiver == &use.player || !server().isInGame(*receiver)) return ERR_CONDITION_NOT_MET;
        const int64_t roses = *bunch * use.count;
        const int32_t mode = request.effect_ids_size() > 1 ? static_cast<int32_t>(request.effect_ids(1)) : NAMED;
        FLOWER_COUNTS.counting(*receiver, CHARM_BOARD.count, round()) += roses;
        FLOWER_COUNTS.counting(use.player, BOLDNESS_BOARD.count, round()) += roses;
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
    std::vector<FlowerPlace> placesIn(const FlowerBoard& board, int64_t round) {
        const std::vector<FlowerPlace> roles =
            Standings<int64_t>()
                .rolesAbove0(server().players(),
                             [&](const Player& role) { return FLOWER_COUNTS.in(role, board.count, round); })
                .places();
        const auto rows = tiers();
        std::vector<FlowerPlace> places;
        for (size_t i = 0; i < roles.size() && i < rows.size() && roles[i].score >= (rows[i].*board.threshold)(); ++i)
            places.push_back(roles[i]);
        return places;
    }

    moxproto::m_ranking_list_toc boardFor(Player& player, const FlowerBoard& board) {
        const auto places = placesIn(board, round());
        moxproto::m_ranking_list_toc reply;
        for (size_t i = 0; i < places.size(); ++i) {
            const auto& role = Roles::of(*places[i].role);
            reply.add_ranking_list(fmt::format("{}|{}|{}|{}|{}", i + 1, places[i].role->name,
                                               GameConstants::categoryName(role.attr().category()), role.attr().level(),
                                               places[i].score));
            if (places[i].role == &player) reply.set_self_ranking(static_cast<int32_t>(i + 1));
        }
        reply.mutable_ext()->set_val(FLOWER_COUNTS.in(player, board.count, round()));
        // Past a full board, one rose more than its last place's enters it.
        const auto rows = tiers();
        if (places.size() < rows.size()) {
            reply.mutable_ext()->set_val2((rows[places.size()].*board.threshold)());
        } else if (!places.empty()) {
            reply.mutable_ext()->set_val2(places.back().score + 1);
        }
        return reply;
    }

    void mailPlaces(Player& player, int64_t start) {
        const auto rows = tiers();
        for (const FlowerBoard& board : FLOWER_BOARDS) {
            const auto places = placesIn(board, start);
            const auto mine = std::ranges::find(places, &player, &FlowerPlace::role);
            if (mine == places.end()) continue;
            const auto place = mine - places.begin();
            const FlowerTierRow& tier = rows[place];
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
