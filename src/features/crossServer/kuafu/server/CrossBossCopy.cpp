#include <iterator>
#include <utility>
#include <vector>

#include "base/Containers.h"
#include "config/InstanceMaps.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/PlacedFor.h"
#include "devserver/domains/TimedMaps.h"
#include "proto/map.pb.h"
#include "tables/monsterVO.h"

namespace devserver {
namespace {

/// The bosses of the copy, as its entry panel shows them.
constexpr int64_t COPY_BOSSES[] = {10533008, 10533010, 10533009};
/// Where each stands from the arrival cell, in cells: up left, up right and below, far enough apart that neither their
/// figures nor their names lie over one another, and right of the side panel at the screen's left edge.
constexpr Cell BOSS_OFFSETS[] = {{-3, -5}, {5, -4}, {0, 6}};
/// How far from its place a boss may stand when that cell is blocked.
constexpr int BOSS_SPREAD = 1;

/// The cross-server boss copy: its bosses stand around the arrival cell when the copy opens, waiting to be fought, its
/// time ends with its activity's window (`TimedMaps`), and whoever is there hears, once in and after each kill, how
/// many of each are still alive. The side panel that shows it comes with the answer to the entry, so a role that
/// enters hears it after that answer.
class CrossBossCopy : public Domain {
    void init() override {
        domain<Maps>().opened.connect(*this, [this](MapCopy& copy) {
            if (copy.mapId == CROSS_BOSS_COPY_MAP_ID) populate(copy);
        });
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) {
            if (copy.mapId == CROSS_BOSS_COPY_MAP_ID) entering_.push_back(player.id);
        });
        domain<Monsters>().killed.connect(*this, [](Player&, MapCopy& copy, const auto&) {
            if (copy.mapId == CROSS_BOSS_COPY_MAP_ID) copy.broadcast(statisticOf(copy));
        });
    }

    bool needsTick() const override { return !entering_.empty(); }

    void tick(double) override {
        for (const int64_t id : std::exchange(entering_, {})) {
            Player* player = server().findPlayer(id);
            const MapCopy* copy = player ? domain<Maps>().copyOf(*player) : nullptr;
            if (copy && copy->mapId == CROSS_BOSS_COPY_MAP_ID) player->send(statisticOf(*copy));
        }
    }

    /// The bosses are placed once a window: a copy that opens again within it has those left standing as they were.
    void populate(MapCopy& copy) {
        copy.setEndTime(domain<TimedMaps>().endOf(copy.mapId));
        if (!bosses_.opensAnew(domain<Maps>(), copy, copy.endTime())) return;
        const Cell arrival = Maps::arrivalCell(copy.mapId);
        for (size_t i = 0; i < std::size(COPY_BOSSES); ++i) {
            if (!gameconfig::monsterVO().contains(COPY_BOSSES[i])) continue;
            const Cell place{arrival.x + BOSS_OFFSETS[i].x, arrival.y + BOSS_OFFSETS[i].y};
            const auto& boss = domain<Monsters>().spawn(copy, COPY_BOSSES[i], copy.freeCellNear(place, BOSS_SPREAD),
                                                        {.aggressive = false});
            bosses_.keep(domain<Maps>(), copy, boss.monsterid());
        }
    }

    static moxproto::m_map_monster_statistic_toc statisticOf(const MapCopy& copy) {
        moxproto::m_map_monster_statistic_toc statistic;
        for (const int64_t typeId : COPY_BOSSES) {
            const auto monster = gameconfig::monsterVO().find(typeId);
            if (!monster) continue;
            moxproto::p_monster_statistic& count = *statistic.add_monster_statistic();
            count.set_typeid_(typeId);
            count.set_monster_name(monster->displayName());
            count.set_max_num(1);
            count.set_cur_num(findIf(copy.monsters, [typeId](const auto& each) {
                                  return each.second.typeid_() == typeId && each.second.hp() > 0;
                              }) != nullptr);
        }
        return statistic;
    }

    /// Who came in since the last tick.
    std::vector<int64_t> entering_;
    /// By the window's end.
    PlacedFor bosses_;
};

}  // namespace

DEVSERVER_DOMAIN(CrossBossCopy);

}  // namespace devserver
