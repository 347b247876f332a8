#pragma once

#include <functional>
#include <map>

#include "base/Singleton.h"

/// The order in which the ways out of a map are tried. Most of them are in features/instances/MapExits.cpp.
enum class LeaveRank {
    CrossTempleBoss,
    GradeBoss,
    Quiz,
    IdleFarming,
    NewcomerFarming,
    VipFarming,
    Cross1V1,
    CrossSafeHouse,
    CrossSafeHouseField,
    CrossMap300011,
    GodsWar,
    CrossMelee,
    DivineArtifact,  ///< to be left by `m_copy_quit_tos`
    Maps850001,
    Map660001,
    CrossFlagBattle,
    CrossTower,
    CrossChampionship,
    CrossLadder,
    CrossDragon,
    Map890001,
    RedPacketFarming,
    Map915001,
    ExperienceInstance,
    BeastHunt,
    AnyCrossServer,  ///< a cross-server map that no rule above names: the cross-server quit
    AnyOther,
};

struct LeaveRule {
    /// Empty: every map.
    std::function<bool(int64_t mapId)> appliesTo{};
    std::function<void()> leave;
};

/// What the main screen's leave button does once the player has confirmed. A feature adds its rule in its `init`:
///     LeaveRules::add(LeaveRank::GradeBoss, {.appliesTo = isGradeBossMap, .leave = requestQuit});
class LeaveRules : public Singleton<LeaveRules> {
public:
    static void add(LeaveRank rank, LeaveRule rule) { getInstance().rules_[rank] = std::move(rule); }
    /// Follows the first rule that applies to the current map.
    static void leaveCurrentMap();

private:
    std::map<LeaveRank, LeaveRule> rules_;
};
