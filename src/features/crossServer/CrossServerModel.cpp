/*
 * Holds what the client knows of the cross-server modes: the tower climb, the 1v1 ranks and the
 * boxes of the secret map. Setters turn server replies into maps by id or ordered lists and store
 * them through set(), which replaces a whole value, or edit(), which changes one entry. Getters
 * join that state with the current map and the config tables, and answer with an empty or default
 * value when something is not known.
 */
#include "features/crossServer/CrossServerModel.h"

#include <algorithm>

#include "base/Random.h"
#include "config/InstanceMaps.h"
#include "runtime/state/GameGlobal.h"

namespace {

// One below the first tower map, so that the first map less this base is floor 1.
constexpr int64_t FLOOR_BASE_MAP_ID = CROSS_TOWER_FIRST_MAP_ID - 1;
constexpr int CROSS_SERVER_MODEL_BOX_TAKEN = 2;
// The reply type under which setRankInfo files the list that ownStanding reads.
constexpr int32_t OWN_STANDING = 2;

}  // namespace

int64_t CrossServerModel::currentMap() {
    return gameGlobal().map.mapId;
}

bool CrossServerModel::isTowerFloor(int64_t mapId) {
    return mapId >= CROSS_TOWER_FIRST_MAP_ID && mapId <= CROSS_TOWER_TOP_MAP_ID;
}

// Makes no range check: the result is a floor only for maps that isTowerFloor accepts.
int64_t CrossServerModel::floorOf(int64_t mapId) {
    return mapId - FLOOR_BASE_MAP_ID;
}

// Replaces the whole route. If a floor comes twice, its last point stays.
void CrossServerModel::setClimbPoint(const moxproto::m_cross_climb_points_toc& reply) {
    std::map<int64_t, int64_t> route;
    for (const auto& point : reply.point()) route[point.floor()] = point.id();
    climbPoint.set(std::move(route));
}

void CrossServerModel::setClimbRankInfo(std::vector<moxproto::p_climb_rank> list) {
    // Stable, so that players of equal rank keep the order in which they were sent.
    std::ranges::stable_sort(list, {}, &moxproto::p_climb_rank::rank);
    climbRankInfo.set(std::move(list));
}

// Picks the exit that leads towards the target map. If exit 12 is the right one here, a higher
// target gives row 12, and any other target gives a random row of the table except 12.
std::optional<gameconfig::crossClimbPointRow> CrossServerModel::getCorrectPointConfig(int64_t targetMap) const {
    const int64_t here = currentMap();
    const auto correct = climbPoint->find(floorOf(here));
    if (correct == climbPoint->end()) return std::nullopt;
    const auto exits = gameconfig::crossClimbPoint();
    // A published exit that the table lacks leads nowhere, up or down.
    if (!exits.find(correct->second)) return std::nullopt;
    if (targetMap > here) return exits.find(correct->second);

    std::vector<gameconfig::crossClimbPointRow> others;
    for (const auto& row : exits) {
        if (row.id() != correct->second) others.push_back(row);
    }
    // Random::pick needs something to choose from, and the table may hold the correct exit alone.
    if (others.empty()) return std::nullopt;
    return Random::pick(others);
}

CrossServerModel::ExitText CrossServerModel::getMapClimbPoint() const {
    const int64_t here = currentMap();
    if (here >= CROSS_TOWER_TOP_MAP_ID) return {true, "已达最高层"};
    const auto point = mapClimbPoint->find(here);
    const auto row = point == mapClimbPoint->end() ? std::nullopt : gameconfig::crossClimbPoint().find(point->second);
    if (row) return {true, row->dir()};
    return {false, "??"};
}

void CrossServerModel::setMapClimbPoint(int64_t mapId, int64_t point) {
    // Adds or overwrites this map's exit and keeps those of the other maps.
    mapClimbPoint.edit([mapId, point](auto& exits) { exits[mapId] = point; });
}

void CrossServerModel::clearClimbInfo() {
    climbPoint.set({});
    climbRankInfo.set({});
    luckPigTime.set(0);
    climbInfo.set({});
    beforeJumpMapId_ = 0;
    guideFlag_ = false;
}

void CrossServerModel::setRankInfo(const moxproto::m_cross_1v1_rank_toc& reply) {
    // Replaces the list of the reply's own type; lists of other types stay.
    rankInfo.edit([&reply](auto& byType) { byType[reply.type()] = {reply.rank().begin(), reply.rank().end()}; });
}

moxproto::p_cross_1v1_rank CrossServerModel::ownStanding() const {
    const auto own = rankInfo->find(OWN_STANDING);
    // Without a standing this is a default message, whose numbers read 0, so callers need no null
    // check.
    return own == rankInfo->end() || own->second.empty() ? moxproto::p_cross_1v1_rank() : own->second.front();
}

// Orders each round so that neighbours are opponents and the one found in the next round stands
// first. With players A, B, C, D by rank_id and B and C in the next round, the result is B, A, C,
// D. The bracket is taken by value because it is reordered in place.
void CrossServerModel::setRankPromoteInfo(moxproto::m_cross_1v1_rank_promote_toc bracket) {
    using Round = google::protobuf::RepeatedPtrField<moxproto::p_cross_1v1_rank>;
    Round* rounds[] = {bracket.mutable_promote_sixteen(), bracket.mutable_promote_eight(),
                       bracket.mutable_promote_four(), bracket.mutable_promote_twe(), bracket.mutable_promote_one()};
    // Stops before the final list, which has no next round to compare with.
    for (size_t round = 0; round + 1 < std::size(rounds); ++round) {
        Round& players = *rounds[round];
        const Round& next = *rounds[round + 1];
        // Must come before the pairing, which takes players 0 and 1, then 2 and 3, as they stand.
        std::stable_sort(players.begin(), players.end(),
                         [](const auto& a, const auto& b) { return a.rank_id() < b.rank_id(); });
        // A last player without an opponent is left in place.
        for (int first = 0; first + 1 < players.size(); first += 2) {
            const int64_t roleId = players[first].role_id();
            const bool wentThrough =
                std::ranges::any_of(next, [roleId](const auto& player) { return player.role_id() == roleId; });
            if (!wentThrough) players.SwapElements(first, first + 1);
        }
    }
    rankPromoteInfo.set(std::move(bracket));
}

void CrossServerModel::setSecretMapInfo(const moxproto::m_cross_scrolls_map_info_toc& reply) {
    std::map<int64_t, moxproto::p_secret_box> boxes;
    for (const auto& box : reply.box_list()) boxes[box.box_id()] = box;
    secretMapInfo.set(std::move(boxes));
}

void CrossServerModel::changeSecretMapInfo(const moxproto::p_secret_box& box) {
    secretMapInfo.edit([&box](auto& boxes) { boxes[box.box_id()] = box; });
}

void CrossServerModel::changeSecretMapInfoState(int64_t boxId) {
    secretMapInfo.edit([boxId](auto& boxes) {
        // Creates the entry if the box was not listed yet, which is why the id is set as well as
        // the status.
        auto& box = boxes[boxId];
        box.set_box_id(boxId);
        box.set_status(CROSS_SERVER_MODEL_BOX_TAKEN);
    });
}

bool CrossServerModel::isBoxTaken(int64_t boxId) const {
    const auto box = secretMapInfo->find(boxId);
    // A box that is not listed counts as not taken.
    return box != secretMapInfo->end() && box->second.status() == CROSS_SERVER_MODEL_BOX_TAKEN;
}
