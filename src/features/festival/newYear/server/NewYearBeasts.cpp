#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "config/InstanceMaps.h"
#include "devserver/core/RoundCounts.h"
#include "devserver/core/Scripts.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Combat.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Standings.h"
#include "features/mail/server/EventEnds.h"
#include "features/mail/server/Letters.h"
#include "features/mail/server/RewardLetters.h"
#include "proto/yuan_dan.pb.h"

namespace devserver {
namespace {

/// The New Year beast (年兽) of its map.
constexpr int64_t BEAST = 10001001;
/// The New Year event runs in weeks from the opening day, as its open times say.
constexpr int64_t BEAST_WEEK_DAYS = 7;
constexpr const char* BEAST_DAMAGE = "damage";
constexpr int32_t BEAST_APPEARED = 1;
constexpr int32_t BEAST_ENDED = 2;

/// The places of the damage ranking and their rewards, by the last place of each tier. No table gives them; they are
/// the beast's own drops (强化石, 等级丹), more for a higher place.
struct BeastTier {
    size_t lastPlace;
    std::vector<config::Item> rewards;
};
const BeastTier BEAST_TIERS[] = {
    {1, {{22010001, 10, true}, {22010004, 3, true}}},
    {2, {{22010001, 6, true}, {22010004, 2, true}}},
    {3, {{22010001, 4, true}, {22010004, 1, true}}},
    {10, {{22010001, 2, true}}},
};

const RoundCounts BEAST_COUNTS("newYear.beast", {BEAST_DAMAGE});

/// The New Year beast's fight on its map: a role that comes onto the map is told the fight's time and the buffs on
/// sale (the script's rule) and the damage ranking of the week, which its side panel shows while it stays, and which
/// the roles on the map hear again, at most once a second, while the beast is struck; they hear too when the beast,
/// slain, has come again. As the week ends, each role of the ranking's places receives its tier's reward by mail, and
/// one on the map hears that the event has ended.
class NewYearBeasts : public Domain {
    void init() override {
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& map) {
            if (map.mapId != NEW_YEAR_BEAST_MAP_ID) return;
            server().scripts().play(player, "newYearBeast");
            player.send(rankingFor(player));
        });
        domain<Combat>().woundedMonster.connect(
            *this, [this](Player& player, MapCopy& map, const moxproto::p_map_monster& monster, int64_t damage) {
                if (map.mapId != NEW_YEAR_BEAST_MAP_ID || monster.typeid_() != BEAST) return;
                BEAST_COUNTS.counting(player, BEAST_DAMAGE, round()) += damage;
                changed_ = true;
            });
        // The prompt offers the way to the beast, so it goes to the roles away from its map.
        domain<Monsters>().returned.connect(*this, [this](MapCopy& map, const moxproto::p_map_monster& monster) {
            if (map.mapId != NEW_YEAR_BEAST_MAP_ID || monster.typeid_() != BEAST) return;
            moxproto::m_yuan_dan_fb_event_toc appeared;
            appeared.set_state(BEAST_APPEARED);
            for (Player* player : server().playersInGame())
                if (!map.players.contains(player->id)) player->send(appeared);
        });
        ends_.emplace(server(), *this, "newYear.beast.settled", EventEnds::RoundsOf{BEAST_WEEK_DAYS},
                      [this](Player& player, int64_t start) { settle(player, start); });
    }

    void onCreate(Player& player) override { ends_->skipEnded(player); }

    bool needsTick() const override { return changed_ && server().atEvery(1); }
    void tick(double) override {
        changed_ = false;
        for (Player* player : onTheMap()) player->send(rankingFor(*player));
    }

    int64_t round() const { return server().calendar().cycle(BEAST_WEEK_DAYS).start; }

    std::vector<Player*> onTheMap() const {
        std::vector<Player*> players;
        for (Player* player : server().playersInGame())
            if (const MapCopy* map = domain<Maps>().copyOf(*player); map && map->mapId == NEW_YEAR_BEAST_MAP_ID)
                players.push_back(player);
        return players;
    }

    /// The places of the week of that start.
    std::vector<Standings<int64_t>::Entry> placesIn(int64_t start) const {
        return Standings<int64_t>()
            .rolesAbove0(server().players(),
                         [start](const Player& role) { return BEAST_COUNTS.in(role, BEAST_DAMAGE, start); })
            .first(std::rbegin(BEAST_TIERS)->lastPlace);
    }

    moxproto::m_yuan_dan_fb_rank_toc rankingFor(Player& player) const {
        moxproto::m_yuan_dan_fb_rank_toc ranking;
        const auto places = placesIn(round());
        for (size_t i = 0; i < places.size(); ++i) {
            auto& entry = *ranking.add_list();
            entry.set_index(static_cast<int32_t>(i + 1));
            entry.set_role_name(places[i].role->name);
            entry.set_damage(places[i].score);
            if (places[i].role == &player) *ranking.mutable_my_info() = entry;
        }
        return ranking;
    }

    void settle(Player& player, int64_t start) {
        const auto places = placesIn(start);
        if (const auto mine = std::ranges::find(places, &player, &Standings<int64_t>::Entry::role);
            mine != places.end()) {
            const size_t place = mine - places.begin() + 1;
            const BeastTier& tier =
                *std::ranges::find_if(BEAST_TIERS, [place](const BeastTier& each) { return place <= each.lastPlace; });
            domain<Letters>().send(player, rewardLetters::newYearBeast(static_cast<int64_t>(place), tier.rewards));
        }
        if (const MapCopy* map = domain<Maps>().copyOf(player); map && map->mapId == NEW_YEAR_BEAST_MAP_ID) {
            moxproto::m_yuan_dan_fb_event_toc ended;
            ended.set_state(BEAST_ENDED);
            player.send(ended);
        }
    }

    std::optional<EventEnds> ends_;
    /// The beast has been struck since the roles on its map last heard the ranking.
    bool changed_ = false;
};

}  // namespace

DEVSERVER_DOMAIN(NewYearBeasts);

}  // namespace devserver
