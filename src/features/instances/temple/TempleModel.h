#pragma once

#include <optional>

#include "base/Singleton.h"
#include "proto/common_fb.pb.h"
#include "proto/shendian.pb.h"
#include "tables/shendian.h"
#include "ui/model/BaseModel.h"

/// The twelve temples: a chain of twelve levels, each a map with one boss, in each of three difficulties.
class TempleModel : public BaseModel, public Singleton<TempleModel> {
public:
    using Level = gameconfig::shendianRow;
    static constexpr int DIFFICULTIES = 3, LEVELS = 12;

    Field<moxproto::m_shendian_rank_toc> ranking;
    /// By difficulty; empty until the server has told them.
    Field<std::vector<int64_t>> challengesLeft;
    /// The bosses of the level that the role is in.
    Field<std::optional<moxproto::p_monster_statistic>> bosses;
    Signal<> levelCleared;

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
