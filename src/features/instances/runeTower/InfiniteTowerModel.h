#pragma once

#include <optional>

#include "base/Singleton.h"
#include "config/InstanceMaps.h"
#include "tables/rune_tower.h"
#include "ui/model/BaseModel.h"

/// A floor of the rune tower. Both numbers count from 1; (0, 0) is the ground below the first.
struct TowerFloor {
    int64_t type = 0;  ///< the tier
    int64_t level = 0;

    auto operator<=>(const TowerFloor&) const = default;
};

/// What the tower adds to the role once a floor is cleared, all floors below it included.
struct TowerBonus {
    int64_t hp = 0, immune = 0, tough = 0, combatpower = 0;
};

/// The rune tower, "无尽挑战": tiers of ten floors, cleared one after the other.
class InfiniteTowerModel : public BaseModel, public Singleton<InfiniteTowerModel> {
public:
    using Row = gameconfig::rune_towerRow;
    static constexpr int64_t MAP_ID = RUNE_TOWER_MAP_ID;
    static constexpr int64_t FLOORS_PER_TIER = 10, GROUND = 0, ROOF = FLOORS_PER_TIER + 1;

    /// The last floor cleared.
    Field<TowerFloor> progress;

    bool isCleared(TowerFloor floor) const { return floor <= *progress; }
    /// Until the whole tower is cleared.
    bool isNotice() const { return *progress != topFloor(); }
    /// The top floor stays the next one when it is cleared.
    TowerFloor nextChallengeFloor() const;
    bool isSkillActive(int64_t skillId) const;

    /// The number of tiers.
    static int64_t getTowerType();
    static TowerFloor topFloor() { return {getTowerType(), FLOORS_PER_TIER}; }
    static TowerFloor previousFloor(TowerFloor floor);
    static std::optional<Row> getOneTowerConfig(TowerFloor floor);
    /// For the role's class; all 0 for a floor without a row.
    static TowerBonus bonusAt(TowerFloor floor);
    /// The title that the floor gives a class, the role's own for 0.
    static std::string getGradeName(TowerFloor floor, int category = 0);
    /// From the top down: the locked floor above `floor` or the ROOF, the floors of its tier from there, the GROUND.
    static std::vector<int64_t> getNeedShowTower(TowerFloor floor);
    /// The first floor for a skill that no floor unlocks.
    static TowerFloor unlockingFloor(int64_t skillId);
};
