#include <ranges>
#include <string>

#include "devserver/core/Server.h"
#include "devserver/domains/Roles.h"
#include "devserver/domains/Standings.h"
#include "proto/open_server_rank.pb.h"

namespace devserver {
namespace {

/// The race of role levels; the other races have no ranking on the local server.
constexpr int32_t LEVEL_RACE = 1;

struct Rival {
    int64_t roleId;
    const char* name;
    int64_t level;
};

/// Two rivals that the roles race against.
constexpr Rival RIVALS[] = {{9002, "北风烈", 121}, {9003, "踏雪寻梅", 118}};

/// Answers the rankings of the server-opening races: the level race ranks every role of the server by its level among
/// the rivals.
class LevelRace : public Domain {
    void init() override { on(&LevelRace::ranking); }

    void ranking(Player& player, const moxproto::m_open_server_act_rank_info_tos& request) {
        moxproto::m_open_server_act_rank_info_toc reply;
        reply.set_type(request.type());
        if (request.type() == LEVEL_RACE) {
            Standings<int64_t, std::string> racers;
            for (const Rival& rival : RIVALS) racers.standIn(rival.roleId, rival.level, rival.name);
            for (Player* role : server().players()) {
                const auto& roles = Roles::of(*role);
                racers.role(*role, roles.attr().level(), roles.base().role_name());
            }
            // The reply names the places from the last to the first.
            for (const auto& racer : std::views::reverse(racers.places())) {
                auto& place = *reply.add_list();
                place.set_role_id(racer.id);
                place.set_name(racer.line);
                place.add_value(racer.score);
            }
        }
        player.send(reply);
    }
};

DEVSERVER_DOMAIN(LevelRace);

}  // namespace
}  // namespace devserver
