#include "config/InstanceMaps.h"
#include "devserver/domains/Maps.h"
#include "proto/cross_collect.pb.h"
#include "tables/crossCollect.h"

namespace devserver {
namespace {

/// The camp that the contest's script gives every role.
constexpr int CAMP = 2;

/// The battle chest's way home: the role is put back at its camp's spawn point.
class BattleChest : public Domain {
    void init() override { on(&BattleChest::goHome); }

    void goHome(Player& player, const moxproto::m_cross_collect_go_home_tos&) {
        const auto* copy = domain<Maps>().copyOf(player);
        if (!copy || copy->mapId != CROSS_CHEST_MAP_ID) return;
        const auto contest = gameconfig::crossCollect().at(1);
        const auto born = CAMP == 1 ? contest.born1() : contest.born2();
        domain<Maps>().place(player, Cell{born.x, born.y});
    }
};

}  // namespace

DEVSERVER_DOMAIN(BattleChest);

}  // namespace devserver
