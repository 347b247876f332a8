#include "config/InstanceMaps.h"
#include "devserver/core/Scripts.h"
#include "devserver/domains/Gathering.h"
#include "devserver/domains/Maps.h"
#include "proto/cross_collect.pb.h"
#include "tables/crossCollect.h"

namespace devserver {
namespace {

/// What the role has collected today, by the chest's kind.
constexpr const char* COPPER_TAKEN = "battleChest.copper";
constexpr const char* IRON_TAKEN = "battleChest.iron";

/// The chests that the role has collected, which the side panel counts; the camp and the contest's times are its
/// script's. The side panel never asks for the counts: they come with its first answer, after each chest and, to a
/// role on the map, as a new day begins and they start again from none.
class BattleChest : public Domain {
    void init() override {
        on(&BattleChest::info);
        domain<Gathering>().gathered.connect(*this, [](Player& player, int64_t typeId) {
            const auto contest = gameconfig::crossCollect().at(1);
            const bool iron = typeId == contest.box_type_id();
            if (!iron && typeId != contest.copper_box_type_id()) return;
            ++player.daily(iron ? IRON_TAKEN : COPPER_TAKEN);
            player.send(counts(player));
        });
        server().changed.connect(*this, [this](Player& player, News subject) {
            const MapCopy* copy = domain<Maps>().copyOf(player);
            if (subject == News::Day && copy && copy->mapId == CROSS_CHEST_MAP_ID) player.send(counts(player));
        });
    }

    /// The side panel asks as it is built, on each arrival: the script tells the camp and the times.
    void info(Player& player, const moxproto::m_cross_collect_info_tos& request) {
        server().scripts().answer(player, request);
        player.send(counts(player));
    }

    static moxproto::m_cross_collect_num_toc counts(Player& player) {
        moxproto::m_cross_collect_num_toc reply;
        reply.set_num1(player.daily(COPPER_TAKEN));
        reply.set_num2(player.daily(IRON_TAKEN));
        return reply;
    }
};

}  // namespace

DEVSERVER_DOMAIN(BattleChest);

}  // namespace devserver
