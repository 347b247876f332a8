#pragma once

#include <cstdint>
#include <memory>

#include "base/Geometry.h"
#include "game/scene/Departure.h"

class Node;
struct Portal;

/// The client's stay in the world: entering it, changing maps, teleports and the heartbeat.
///
/// On every entry it raises GAME_ENTER (only after logging in), MAP_ENTER, CHANGED_MAP and CHANGED_MAP_A, in that
/// order, and then calls `change_map_callback`.
namespace SceneModule {

/// What a teleport is made with; the server decides what each costs.
enum TransferKind : int {
    TRANSFER_ORDINARY = 0,
    TRANSFER_QUEST = 3,
    TRANSFER_BY_ITEM = 4,
    TRANSFER_SUMMONS = 7,
};

/// True from the first entry on, also while the connection is lost.
bool alreadyEnterGame();

/// Teleports. On arrival MAP_TRANSFER_SUCC is raised and `change_map_callback` is called, once. These and every request
/// that the schema marks `moves_role` leave the open panels behind (`Departure`).
void startTransfer(int64_t mapId, int64_t x, int64_t y, int kind = TRANSFER_ORDINARY, int64_t extra = 0);
void startChangeMap(int64_t mapId, int64_t x, int64_t y);
/// To the map's arrival cell; nothing for a map without a row.
void startChangeMap(int64_t mapId);
/// Asks once, however often it is called before the answer. A step onto a portal leaves the panels open, unless a walk
/// sent to another map led there: then they are what it set out from.
void enterPortal(const Portal& portal, Departure departure = {});

/// While the answer to one of these is awaited, for a few seconds at most, the role takes no step.
bool isChangingMap();

bool isHideSkillEffect();
bool isHideMapEffect();

/// The connection's delay as signal bars and a number, 96 x 20.
std::unique_ptr<Node> createNetStatusView();

}  // namespace SceneModule
