// The cross-server escort's carts: the one that a role takes at its camp's start NPC is a monster of the world that
// belongs to it and walks with it, as the in-map panel looks for it beside the role. The rest of the escort (the
// counts, the ranks, the deposit and the robbery) is its script's.

#include <optional>

#include "config/InstanceMaps.h"
#include "devserver/core/Scripts.h"
#include "devserver/domains/Followers.h"
#include "devserver/domains/MapCopy.h"
#include "devserver/domains/Maps.h"
#include "proto/cross_yabiao.pb.h"
#include "tables/cross_yabiao_task.h"

namespace devserver {
namespace {

/// The marks of the script that say which cart runs, by its type.
constexpr std::pair<int, const char*> RUNNING_CARTS[] = {{2, "escort.advanced"}, {1, "escort.common"}};
constexpr int OWN_CAMP = 1;

int runningCart(Player& player) {
    for (const auto& [type, mark] : RUNNING_CARTS)
        if (player.hasMark(mark)) return type;
    return 0;
}

class CrossEscorts : public Domain {
    void init() override {
        carts_.emplace(domain<Maps>());
        carts_->keepUp(*this, [this](Player& player) { placeCart(player); });
        on(&CrossEscorts::start);
        on(&CrossEscorts::monsterInfo);
        on(&CrossEscorts::end);
    }

    void start(Player& player, const moxproto::m_cross_yabiao_start_tos& request) {
        server().scripts().answer(player, request);
        placeCart(player);
    }

    void monsterInfo(Player& player, const moxproto::m_cross_yabiao_monster_info_tos& request) {
        const int type = runningCart(player);
        if (!type) carts_->remove(player);
        const auto* cart = carts_->find(player);
        if (!cart) return void(server().scripts().answer(player, request));
        moxproto::m_cross_yabiao_monster_info_toc info;
        info.set_task_type(type);
        info.set_camp_id(OWN_CAMP);
        info.mutable_pos()->set_tx(cart->pos().tx());
        info.mutable_pos()->set_ty(cart->pos().ty());
        info.set_end_time(server().calendar().tomorrow());
        player.send(info);
    }

    void end(Player& player, const moxproto::m_cross_yabiao_end_tos& request) {
        server().scripts().answer(player, request);
        if (!runningCart(player)) carts_->remove(player);
    }

    /// Beside the role, on the escort map, while one runs.
    void placeCart(Player& player) {
        const int type = runningCart(player);
        const MapCopy* here = domain<Maps>().copyOf(player);
        if (!type || !here || here->mapId != CROSS_ESCORT_MAP_ID || carts_->find(player)) return;
        const auto task = gameconfig::cross_yabiao_task().find(type);
        if (!task) return;
        carts_->place(player, task->monster(), std::nullopt, [&player](moxproto::p_map_monster& cart) {
            cart.set_roleid(player.id);
            cart.set_owner_name(player.name);
        });
    }

    std::optional<Followers> carts_;
};

}  // namespace

DEVSERVER_DOMAIN(CrossEscorts);

}  // namespace devserver
