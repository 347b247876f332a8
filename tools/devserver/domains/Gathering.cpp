/*
 * Answers a client's touch of a thing on the map. A start or finish is checked for existence, kind
 * and distance, then put to the registered keepers, and the reply goes out before anything is
 * removed. Only a finish without an error code takes the thing, through its keeper or else through
 * Maps, and then emits `gathered`.
 */
#include "devserver/domains/Gathering.h"

#include "base/Containers.h"
#include "config/MissionConstant.h"
#include "config/WorldConstants.h"
#include "devserver/core/Scripts.h"
#include "devserver/domains/Maps.h"
#include "proto/monster.pb.h"
#include "tables/monsterVO.h"

namespace devserver {
namespace {

constexpr int REACH = 4;
constexpr int GATHERING_MS = 1500;

// Reach is a square, not a circle: from cell (10, 10) a thing at (14, 6) is still within it, one
// at (15, 10) is not.
bool canGather(Cell from, const moxproto::p_map_monster& thing) {
    const Cell cell = cellOf(thing.pos());
    return gameconfig::monsterVO().at(thing.typeid_()).type() == MONSTER_CLASS_COLLECTABLE &&
           std::abs(cell.x - from.x) <= REACH && std::abs(cell.y - from.y) <= REACH;
}

}  // namespace

void Gathering::init() {
    on(&Gathering::touch);
}

void Gathering::touch(Player& player, const moxproto::m_monster_touch_tos& request) {
    if (!isOneOf(request.status(), {MissionConstant::TOUCH_START, MissionConstant::TOUCH_DONE})) {
        if (const Touch* handler = findIn(taken_, request.status())) return (*handler)(player, request);
        server().scripts().answer(player, request);
        return;
    }
    Maps& maps = domain<Maps>();
    MapCopy* copy = maps.copyOf(player);
    const auto* thing = copy ? findIn(copy->monsters, request.monster_id()) : nullptr;
    moxproto::m_monster_touch_toc reply;
    reply.set_status(thing && canGather(maps.cellOf(player), *thing) ? request.status()
                                                                     : MissionConstant::TOUCH_FAILED);
    reply.set_countdown(GATHERING_MS);
    const Keeper* keeper = nullptr;
    if (reply.status() != MissionConstant::TOUCH_FAILED) {
        // The first keeper with an answer owns the thing, even if that answer is 0; later keepers
        // are not asked.
        for (const Keeper& candidate : keepers_) {
            const auto refusal = candidate.refusal(player, *copy, request.monster_id());
            if (!refusal) continue;
            keeper = &candidate;
            reply.set_err_code(*refusal);
            break;
        }
    }
    player.send(reply);
    if (reply.status() != MissionConstant::TOUCH_DONE || reply.err_code()) return;

    // Read before the removal below, after which `thing` may no longer point at a live monster.
    const int64_t typeId = thing->typeid_();
    if (keeper)
        keeper->take(player, *copy, request.monster_id());
    else
        maps.gather(*copy, request.monster_id());
    gathered.emit(player, typeId);
}

DEVSERVER_DOMAIN(Gathering);

}  // namespace devserver
