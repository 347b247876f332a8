/*
 * Holds the state of a temple visit and works out from it how the role may go on. enterLevel,
 * countBosses and clearLevel move the progress, and mayGoOn, goesOnByItself and leaves read it
 * together with the current map's row. On the last level the first two are false, so that leaves
 * alone can hold there. The static questions use the tables, the role and the global state, not
 * the fields.
 */
#include "features/instances/temple/TempleModel.h"

#include "base/Text.h"
#include "features/quests/mission/MissionModel.h"
#include "game/role/RoleModel.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/levelVO.h"
#include "tables/monsterVO.h"

namespace {
constexpr int64_t TEMPLE_QUEST_ID = 10000147;
constexpr int TRUST_LEVEL = 150, TRUST_MONTH_CARD = 2;
constexpr int64_t EXP_CAP_LEVEL = 160, EXP_CAP_FACTOR = 3;
}  // namespace

void TempleModel::enterLevel(int64_t mapId) {
    // Trusting survives the change from level to level and ends with the visit.
    if (mapId == 0) {
        bosses.set(std::nullopt);
        trusting.set(false);
    }
    levelMap.set(mapId);
    progress.set(Progress::Fighting);
}

void TempleModel::countBosses(std::optional<moxproto::p_monster_statistic> count) {
    // A count with cur_num 0 means dead; no count at all means that the fight is still on.
    const bool dead = count && count->cur_num() <= 0;
    bosses.set(std::move(count));
    progress.set(dead ? Progress::BossesDead : Progress::Fighting, dead);
}

void TempleModel::clearLevel() {
    // A clear that comes after BossesDead must not replace it, or goesOnByItself would turn false.
    if (*progress == Progress::Fighting) progress.set(Progress::Cleared);
}

bool TempleModel::mayGoOn() const {
    return *progress != Progress::Fighting && !isOnLastLevel();
}

bool TempleModel::goesOnByItself() const {
    return *trusting && *progress == Progress::BossesDead && !isOnLastLevel();
}

bool TempleModel::leaves() const {
    return *progress != Progress::Fighting && isOnLastLevel();
}

std::optional<TempleModel::Level> TempleModel::getShenDianData(int64_t difficulty, int64_t section) {
    for (const Level level : gameconfig::shendian()) {
        if (level.hard_lv() == difficulty && level.section_id() == section) return level;
    }
    return {};
}

std::optional<TempleModel::Level> TempleModel::currentLevel() {
    return gameconfig::shendian().find(gameGlobal().map.mapId);
}

std::optional<TempleModel::Level> TempleModel::nextLevel() {
    const auto level = currentLevel();
    return level ? getShenDianData(level->hard_lv(), level->section_id() + 1) : std::nullopt;
}

bool TempleModel::isOnLastLevel() {
    const auto level = currentLevel();
    return level && level->section_id() == LEVELS;
}

int64_t TempleModel::expOf(const Level& level) {
    // The clamp keeps the column within monster1 to monster3. The cell's first number is the
    // boss's type; without a monster row only reward_exp counts.
    const auto boss = level.cell("monster" + text::number(std::clamp(myRole().category(), 1, 3))).asInts();
    const auto monster = gameconfig::monsterVO().find(boss.empty() ? 0 : boss.front());
    return (monster ? monster->exp() : 0) + level.reward_exp();
}

int64_t TempleModel::totalExpOf(const Level& level) {
    int64_t sum = 0;
    for (const Level other : gameconfig::shendian()) {
        if (other.hard_lv() == level.hard_lv()) sum += expOf(other);
    }
    return sum;
}

bool TempleModel::hasRoomForExp(int64_t gain) {
    // A gain that exactly reaches the cap has no room.
    return myRole().exp() + gain < EXP_CAP_FACTOR * gameconfig::levelVO().at(EXP_CAP_LEVEL).exp();
}

bool TempleModel::mayChallenge(int64_t challengesLeft) {
    const MissionPtr quest = missionModel().getMainMission();
    return challengesLeft > 0 || (quest && quest->id == TEMPLE_QUEST_ID);
}

bool TempleModel::mayTrust() {
    return myRole().level() >= TRUST_LEVEL || dataGlobal().month_vip_lv >= TRUST_MONTH_CARD;
}
