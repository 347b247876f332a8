/*
 * Derives floors, bonuses and titles from the progress and the configuration tables. Floors
 * compare by tier first and then by level, and the next floor and the cleared check rest on that
 * order. A floor without a row gives an empty row, a zero bonus or an empty title, so callers need
 * no check of their own before asking.
 */
#include "features/instances/runeTower/InfiniteTowerModel.h"

#include "base/Capped.h"
#include "config/derived/Instances.h"
#include "game/role/RoleModel.h"

TowerFloor InfiniteTowerModel::nextChallengeFloor() const {
    const auto [type, level] = *progress;
    // Before any floor is cleared the progress is (0, 0), and the first floor comes next.
    if (type <= 0 || level <= 0) return {1, 1};
    // (1, 10) leads to (2, 1). With five tiers, (5, 10) would lead to (6, 1), which min brings
    // back to (5, 10).
    return std::min(level < FLOORS_PER_TIER ? TowerFloor{type, level + 1} : TowerFloor{type + 1, 1}, topFloor());
}

bool InfiniteTowerModel::isSkillActive(int64_t skillId) const {
    // The contains check is needed: unlockingFloor answers (1, 1) for an unknown skill, which
    // would then pass as active once the first floor is cleared.
    return gameconfig::runeBySkill().contains(skillId) && isCleared(unlockingFloor(skillId));
}

int64_t InfiniteTowerModel::getTowerType() {
    return static_cast<int64_t>(gameconfig::rune_tower2().size());
}

TowerFloor InfiniteTowerModel::previousFloor(TowerFloor floor) {
    // (2, 4) gives (2, 3), (2, 1) gives (1, 10), and (1, 1) gives the ground, (0, 0).
    if (floor.level > 1) return {floor.type, floor.level - 1};
    return floor.type > 1 ? TowerFloor{floor.type - 1, FLOORS_PER_TIER} : TowerFloor{};
}

std::optional<InfiniteTowerModel::Row> InfiniteTowerModel::getOneTowerConfig(TowerFloor floor) {
    const Row* row = gameconfig::rune_tower2()[floor.type].find(floor.level);
    return row ? std::optional(*row) : std::nullopt;
}

TowerBonus InfiniteTowerModel::bonusAt(TowerFloor floor) {
    const auto row = getOneTowerConfig(floor);
    if (!row) return {};
    // Health is picked by the role's class; the other three are the same for all classes.
    return {ofMyClass(row->hp()), row->immune(), row->tough(), row->combatpower()};
}

std::string InfiniteTowerModel::getGradeName(TowerFloor floor, int category) {
    const auto row = getOneTowerConfig(floor);
    if (!row) return {};
    // Kept in a local because the pointer below points into it.
    const auto names = row->gradename();
    const std::string* name = nth(names, category != 0 ? category : myRole().category());
    return name ? *name : "";
}

std::vector<int64_t> InfiniteTowerModel::getNeedShowTower(TowerFloor floor) {
    std::vector<int64_t> levels;
    if (floor.level == FLOORS_PER_TIER) levels.push_back(ROOF);
    // For (2, 4) this starts at the locked floor 5 and runs down to 1. For level 10 the cap holds
    // the start at 10, below the ROOF already added.
    for (int64_t level = capped(floor.level + 1, {.most = FLOORS_PER_TIER, .least = GROUND}); level > GROUND; --level) {
        if (getOneTowerConfig({floor.type, level})) levels.push_back(level);
    }
    levels.push_back(GROUND);
    return levels;
}

TowerFloor InfiniteTowerModel::unlockingFloor(int64_t skillId) {
    const Row* row = gameconfig::runeBySkill().find(skillId);
    return row ? TowerFloor{row->type(), row->towerlevel()} : TowerFloor{1, 1};
}
