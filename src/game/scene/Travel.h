#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "base/Geometry.h"
#include "ui/text/HtmlUtil.h"

/// Sends the role somewhere and acts on arrival: `carry` teleports, `find` walks. Unknown ids do nothing.
namespace GameUtil {

void openNpcTalk(int64_t npcId, std::any extraArgs = {});
/// The same for an arrival that the player did not wait for: the talk comes to the front, and the full-window panels
/// that are open close first (`ui::closeFullWindows`), as those left behind close on arriving on another map.
void openNpcTalkInFront(int64_t npcId);
/// Teleports, and keeps `onArrive` in `change_map_callback` for five seconds.
void carryTo(int64_t mapId, Cell cell, std::function<void()> onArrive, int kind = 0, int64_t extra = 0);
/// Teleports if the role may, else walks.
void carryOrWalkTo(int64_t mapId, Cell cell, std::function<void()> onArrive);
/// The same to an NPC, whose dialogue opens after `onArrive`.
void carryOrWalkToNpcAndOpen(int64_t npcId, std::function<void()> onArrive = {});

void carryToNpc(int64_t npcId, int kind = 0);
void carryToNpcAndOpen(int64_t npcId, std::function<void()> afterOpen = {}, int kind = 0, int64_t extra = 0);
/// Leaves the arrival action alone.
void carryToNpc2(int64_t npcId, int kind = 0, int64_t extra = 0);
void carryToMonster(int64_t mapId, int64_t typeId, int kind = 0);
void carryToMonsterRandom(int64_t mapId);
void carryToMonsterRandom2(int64_t mapId, int kind = 0);
void carryToMonsterByPos(int64_t mapId, int64_t x, int64_t y);
void carryToCollect(int64_t mapId, int64_t typeId);
void carryToMap(int64_t mapId, std::function<void()> onArrive = {});
void carryToPoint(int64_t mapId, int64_t argument, std::function<void(int64_t)> onArrive);

void findNPC(int64_t npcId);
void findNpcAndOpen(int64_t npcId, std::any extraArgs = {});
/// A walk that the game takes by itself, such as the quests': on arrival the talk opens in front
/// (`openNpcTalkInFront`).
void findNpcAndOpenInFront(int64_t npcId);
void findMonsterAndAttack(int64_t mapId, int64_t typeId);
/// This one teleports.
void findMonsterAndAttack2(int64_t mapId, int64_t typeId, int kind = 0);
void findMonsterAndAttackByPos(int64_t mapId, int64_t x, int64_t y);
void findMonsterAndTouch(int64_t typeId);
/// Switches auto-fight on unless it runs.
void ensureAutoFight();

bool checkNPCNearMyself(int64_t npcId);
/// Also true for a monster that stands nowhere. Says in a tip when the role is near.
bool checkMonsterNearMyself(int64_t mapId, int64_t typeId);

}  // namespace GameUtil

namespace Helper {

/// Whether the role may teleport now.
bool isMyRoleCanFly();

struct FindNpcOptions {
    /// A question to put first.
    Markup text;
    /// Runs when the role sets out.
    std::function<void()> callback;
};
/// Takes the role to an NPC and opens its dialogue: on foot, or by teleport if `mayFly` and the role can.
void findNpc(int64_t npcId, bool mayFly = false, FindNpcOptions options = {});

}  // namespace Helper
