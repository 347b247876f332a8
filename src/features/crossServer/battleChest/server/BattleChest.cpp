#include "config/InstanceMaps.h"
#include "devserver/domains/Gathering.h"
#include "devserver/domains/Maps.h"
#include "proto/cross_collect.pb.h"
#include "tables/crossCollect.h"

namespace devserver {
namespace {

/// The camp that the contest's script gives every role.
constexpr int CAMP = 2;
/// What the role has collected today, by the chest's kind.
constexpr const char* COPPER_TAKEN = "battleChest.copper";
constexpr const char* IRON_TAKEN = "battleChest.iron";

/// The battle chest's way home, where the role is put back at its camp's spawn point, and the chests that the role
/// has collected, which the side panel counts; the camp and the contest's times are its script's.
class BattleChest : public Domain {
    void init() override {
        on(&BattleChest::goHome);
        on(&BattleChest::count);
        domain<Gathering>().gathered.connect(*this, [](Player& player, int64_t typeId) {
            const auto contest = gameconfig::crossCollect().at(1);
            const bool iron = typeId == contest.box_type_id();
            if (!iron && typeId != contest.copper_box_type_id()) return;
            ++player.daily(iron ? IRON_TAKEN : COPPER_TAKEN);
            player.send(counts(player));
        });
    }

    static moxproto::m_cross_collect_num_toc counts(Player& player) {
        moxproto::m_cross_collect_num_toc reply;
        reply.set_num1(player.daily(COPPER_TAKEN));
        reply.set_num2(player.daily(IRON_TAKEN));
        return reply;
    }

    void count(Player& player, const moxproto::m_cross_collect_num_tos&) { player.send(counts(player)); }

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
