#pragma once

#include <map>
#include <set>

#include "game/scene/elements/MonsterElement.h"
#include "game/scene/elements/MyPlayer.h"

class DropElement;
class NpcElement;
class PropElement;

/// Every element of the current map by kind and id. The scene view owns them; a pointer from here is good for the
/// present frame. DisplaySwitches.h and LockedTarget.h hold more of the namespace.
namespace ElementsManager {

template <class Element>
using Registry = std::map<int64_t, Element*>;

/// Made on first use; it is not among the players.
MyPlayer& getMyPlayer();
MyPlayer* justGetMyPlayer();

// An element whose id is taken is refused, which gives null.
PlayerElement* addPlayer(std::unique_ptr<PlayerElement> player);
MonsterElement* addMonster(std::unique_ptr<MonsterElement> monster);
NpcElement* addNpc(std::unique_ptr<NpcElement> npc);
DropElement* addDrop(std::unique_ptr<DropElement> drop);
PropElement* addOthers(std::unique_ptr<PropElement> other);
PropElement* addCollect(std::unique_ptr<PropElement> collect);
PropElement* addFlags(std::unique_ptr<PropElement> flag);

void removePlayer(int64_t id);
void removeMonster(int64_t id);
void removeNpc(int64_t id);
void removeDrop(int64_t id);
void removeOthers(int64_t id);
void removeCollect(int64_t id);
void removeFlags(int64_t id);
void removeAllElements();

PlayerElement* alreadyHavePlayer(int64_t id);
MonsterElement* alreadyHaveMonster(int64_t id);
NpcElement* getNpcByKey(int64_t id);
DropElement* alreadyHaveDrop(int64_t id);
PropElement* alreadyHaveOthers(int64_t id);
PropElement* alreadyHaveCollect(int64_t id);
PropElement* alreadyHaveFlags(int64_t id);

/// Of any kind but drops and others; the own id gives the own player.
SceneElement* getElement(int kind, int64_t id);
/// The same for players and what is kept as a monster.
Actor* getActor(int kind, int64_t id);

const Registry<PlayerElement>& getAllPlayers();
const Registry<MonsterElement>& getAllMonsterCache();
const Registry<DropElement>& getAllDrops();
/// The drops that have been asked for already.
std::set<int64_t>& alreadyPickUpGoodsid();

void hideNpc(int64_t npcId, bool visible);
inline constexpr int DISTANCE_UNKNOWN = 999;
int getDistanceRealTime(int kind, int64_t id, Cell from);
std::string getElementsInformation();

// Where monsters stand: one a cell, the last to come.
void addMonsterPosition(Cell cell, int64_t monsterId);
void deleteMonsterPosition(Cell cell);
std::optional<int64_t> getMonsterByPos(Cell cell);
void resetMonsterPosition();

// The cells that other roles block for the path finder.
void inccell(Cell cell, int64_t roleId);
void descell(Cell cell);
std::optional<int64_t> getRoleByPos(Cell cell);
void resetcell();

inline constexpr int NEAR_DISTANCE = 3;
bool checkNPCNearby(int64_t npcId);
bool checkPosNearby(Cell cell, int distance = NEAR_DISTANCE);
/// The players who could be asked into a team.
std::vector<ElementData> getNearbyList();
bool checkOwnMonsterInVisibleRange();
bool curMapIsHaveBossExist();
bool isGodWarPlayer(int64_t monsterTypeId);
bool isJinglingPlayer(int64_t monsterTypeId);
bool isFakePlayer(int64_t monsterTypeId);
bool isChildren(int64_t monsterTypeId);

struct Neighbours {
    int count = 0;
    MonsterElement* last = nullptr;
};
/// The wild monsters on the eight cells round this one.
Neighbours getMonsterNumByPos(Cell cell);
bool isCanAutoUseBanYue(Cell cell);
MonsterElement* getNearMonsterForSound();
MonsterElement* getAnyMonsterForSay();
/// The nearest to the own role of those that `accepts`; the first of equally near ones.
MonsterElement* getNearestMonster(const std::function<bool(const MonsterElement&)>& accepts);

RoleSkin copySkin(const RoleSkin& skin);
struct FixedSkin {
    RoleSkin skin;
    bool changeMySelf = false;
};
/// The look that a map forces on a role.
FixedSkin getMapFixSkin(const RoleSkin& skin, int64_t mapId, int category, int sex, int64_t battleTeam = 0);

}  // namespace ElementsManager
