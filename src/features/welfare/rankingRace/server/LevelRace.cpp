#include <algorithm>

#include "devserver/core/Server.h"
#include "devserver/domains/Roles.h"
#include "proto/open_server_rank.pb.h"

namespace devserver {
namespace {

/// The race of role levels; the other races have no ranking on the local server.
constexpr int32_t LEVEL_RACE = 1;

struct Racer {
    int64_t roleId;
    std::string name;
    int64_t level;
};

/// Two rivals that the role races against, beside it at its own level.
const Racer RIVALS[] = {{9002, "北风烈", 121}, {9003, "踏雪寻梅", 118}};

/// Answers the rankings of the server-opening races: the level race ranks the role by its level among its rivals.
class LevelRace : public Domain {
    void init() override { on(&LevelRace::ranking); }

    void ranking(Player& player, const moxproto::m_open_server_act_rank_info_tos& request) {
        moxproto::m_open_server_act_rank_info_toc reply;
        reply.set_type(request.type());
        if (request.type() == LEVEL_RACE) {
            const auto& role = Roles::of(player);
            std::vector<Racer> racers(std::begin(RIVALS), std::end(RIVALS));
            racers.push_back({player.id, role.base().role_name(), role.attr().level()});
            // The reply names the places from the last to the first.
            std::ranges::stable_sort(racers, std::less{}, &Racer::level);
            for (const Racer& racer : racers) {
                auto& place = *reply.add_list();
                place.set_role_id(racer.roleId);
                place.set_name(racer.name);
                place.add_value(racer.level);
            }
        }
        player.send(reply);
    }
};

DEVSERVER_DOMAIN(LevelRace);

}  // namespace
}  // namespace devserver
