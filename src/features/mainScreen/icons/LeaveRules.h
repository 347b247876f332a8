#pragma once

#include <functional>
#include <map>

#include "base/Singleton.h"

/// The order in which the ways out of a map are tried. A cross-server quit is `m_cross_server_quit_tos` with the map's
/// id, an instance quit `m_copy_quit_tos`.
enum class LeaveRank {
    CrossTempleBoss,  ///< 300008: cross-server quit
    GradeBoss,
    Quiz,
    IdleFarming,
    NewcomerFarming,
    VipFarming,
    Cross1V1,             ///< cross-server quit
    CrossSafeHouse,       ///< 400020: cross-server quit
    CrossSafeHouseField,  ///< 400021, 400022, 400024: `m_cross_server_enter_tos` with 400020
    CrossMap300011,       ///< cross-server quit
    GodsWar,
    CrossMelee,      ///< 300006: the melee's own cross-server quit
    DivineArtifact,  ///< instance quit
    Maps850001,
    Map660001,
    CrossFlagBattle,    ///< 300007: cross-server quit
    CrossTower,         ///< 60811 to 60830: cross-server quit
    CrossChampionship,  ///< 300009, 310007: cross-server quit
    CrossLadder,
    CrossDragon,  ///< `cfg_cross_shenlong_map2`: cross-server quit
    Map890001,
    RedPacketFarming,
    Map915001,
    ExperienceInstance,  ///< 52103: `m_exp_fb_quit_tos`
    BeastHunt,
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
