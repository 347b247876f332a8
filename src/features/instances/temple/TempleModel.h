#pragma once

#include <optional>

#include "base/Singleton.h"
#include "proto/common_fb.pb.h"
#include "proto/shendian.pb.h"
#include "tables/shendian.h"
#include "ui/model/BaseModel.h"

/// The twelve temples: a chain of twelve levels, each a map with one boss, in each of three difficulties.
///
/// Inside, a level is fought, then cleared: by hand the next one may then be entered, and while trusting it is entered
/// by itself once the bosses are dead. Once the last level is cleared the role leaves.
class TempleModel : public BaseModel, public Singleton<TempleModel> {
public:
    using Level = gameconfig::shendianRow;
    static constexpr int DIFFICULTIES = 3, LEVELS = 12;
    /// Counted down before the next level is entered by itself, and before the temple is left after the last one.
    static constexpr int64_t AUTO_NEXT_SECONDS = 10, LEAVE_SECONDS = 30;

    /// How far the role has come in the level that it is in.
    enum class Progress {
        Fighting,
        Cleared,     ///< as the server says
        BossesDead,  ///< and so cleared
    };

    Field<moxproto::m_shendian_rank_toc> ranking;
    /// By difficulty; empty until the server has told them.
    Field<std::vector<int64_t>> challengesLeft;

    // Inside the temples. They start afresh on each visit.
    /// The map of the level that the role is in; 0 outside.
    Field<int64_t> levelMap;
    /// The bosses of the level that the role is in.
    Field<std::optional<moxproto::p_monster_statistic>> bosses;
    Field<Progress> progress;
    /// The next level is entered by itself once the bosses are dead.
    Field<bool> trusting;

    /// On a temple map, or 0 elsewhere.
    void enterLevel(int64_t mapId);
    /// Every count of the bosses starts the way on afresh, once none is left.
    void countBosses(std::optional<moxproto::p_monster_statistic> count);
    void clearLevel();

    /// The button to the next level works.
    bool mayGoOn() const;
    /// The next level is counted down to.
    bool goesOnByItself() const;
    /// The last level is cleared: the temple is left.
    bool leaves() const;

    static bool isTempleMap(int64_t mapId) { return gameconfig::shendian().find(mapId).has_value(); }
    static std::optional<Level> getShenDianData(int64_t difficulty, int64_t section);
    /// Nothing outside the temples.
    static std::optional<Level> currentLevel();
    static std::optional<Level> nextLevel();
    static bool isOnLastLevel();

    /// That of the boss of the role's class, and the level's bonus.
    static int64_t expOf(const Level& level);
    /// Of all levels of the same difficulty.
    static int64_t totalExpOf(const Level& level);
    /// Whether the role can still store so much more experience.
    static bool hasRoomForExp(int64_t gain);

    /// One main quest lets the role in without a challenge left.
    static bool mayChallenge(int64_t challengesLeft);
    /// Whether the role may have the next level entered by itself.
    static bool mayTrust();
};
