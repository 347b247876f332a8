// The bosses of the merge's nirvana map on the local server, which the map panel marks: those standing on the role's
// copy of the map it asks about. A boss that has fallen is not listed until it stands again.

#include "config/derived/Monsters.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Maps.h"
#include "proto/hefu.pb.h"
#include "tables/monsterVO.h"

namespace devserver {
namespace {

class MergeBosses : public Domain {
    void init() override { on(&MergeBosses::sendBosses); }

    void sendBosses(Player& player, const moxproto::m_hefu_boss_map_info_tos& request) {
        moxproto::m_hefu_boss_map_info_toc reply;
        reply.set_map_id(request.map_id());
        const MapCopy* copy = domain<Maps>().copyOf(player);
        if (copy && copy->mapId == request.map_id()) {
            for (const auto& [id, monster] : copy->monsters) {
                const auto type = gameconfig::monsterVO().find(monster.typeid_());
                if (monster.hp() <= 0 || !type || !gameconfig::isBoss(*type)) continue;
                auto& boss = *reply.add_list();
                boss.set_monster_type_id(monster.typeid_());
                boss.set_monster_id(id);
                boss.set_tx(monster.pos().tx());
                boss.set_ty(monster.pos().ty());
            }
        }
        player.send(reply);
    }
};

}  // namespace

DEVSERVER_DOMAIN(MergeBosses);

}  // namespace devserver
