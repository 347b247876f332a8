#pragma once

#include <map>

#include "base/Singleton.h"
#include "game/items/GoodsModel.h"
#include "tables/mount2.h"
#include "ui/model/BaseModel.h"

constexpr int64_t EQUIP_POS_JADE_STONE = 133, EQUIP_POS_SOUL_BEAD = 283;

/// Where a kind stands: the piece worn and the step to the next level. At the top the next is the current.
struct UpgradeLevels {
    int64_t curId = 0;
    int64_t curLevel = 0;
    int64_t gold = 0;  ///< ingots of the step
    int64_t nextLevel = 0;
    int64_t nextId = 0;
};

/// Where a god-stone series stands: the stone to exchange for next, or the top stone once it is owned.
struct GodStoneSeriesEntry {
    bool isMax = false;
    GoodsPtr goodsModel;
    /// The series' best stone is the worn one.
    bool isEquiped = false;
};

/// What the exchange for a stone costs in its elite currency, and how much of it the role holds.
struct GodStoneCost {
    int64_t need = 0;
    int64_t held = 0;
    std::string currency;
};

/// The levels of the upgradable wear positions (the jade stone, the soul bead) by the upgrade table, and what the
/// role may raise now.
class GodStoneModel : public BaseModel, public Singleton<GodStoneModel> {
public:
    GodStoneModel();

    using Rows = std::map<int64_t, gameconfig::mount2Row>;
    /// By the item type of each level's piece.
    const Rows& getMountConfigByKind(int64_t kind) const;
    /// By level, from 0.
    const Rows& getMountLevelConfigByKind(int64_t kind) const;
    UpgradeLevels getCurLevelAndNextConfig(int64_t kind) const;
    /// How many levels follow on from level 1 without a gap.
    int64_t getMaxLevelByType(int64_t kind) const;
    /// The essence gathered towards the next level; none without a record.
    static std::optional<int64_t> essenceOf(int64_t kind);

    /// Whether the kind can rise a level now: essence and ingots enough, below the top.
    bool isNotice2(int64_t kind) const;
    bool isNotice() const { return isNotice2(EQUIP_POS_JADE_STONE); }
    /// Diamonds for the missing essence of the one-key advance: per 100 missing, rounded up; never below 0.
    static int64_t discountPrice(const gameconfig::mount2Row& row, int64_t essence);
    /// Whether today is a server day of the list ("4|5|6").
    static bool isInDay(const std::vector<int64_t>& days);

    /// Recomputes whether a god-stone instance can still be entered; true when that did not change.
    bool checkGodStoneFbTimes();
    bool isRemainGodStoneFbNum() const { return remainsGodStoneFb_; }

    // --- The god stones: nine series of nine levels, the next of each bought at the NPC exchange.
    static constexpr int GOD_STONE_SERIES = 9, GOD_STONE_LEVELS = 9;
    /// The type of the stone of series `series` (1 to 9) and level `level` (1 to 9).
    static int64_t godStoneId(int series, int level) { return (80 + series) * 10000 + level; }
    /// One entry a series, the first series first.
    std::vector<GodStoneSeriesEntry> getStoneMax() const;
    /// Of the exchange for the stone; nothing needed at the top.
    static GodStoneCost getCost(int64_t typeId, bool atTop);

    /// Set while an upgrade request waits for its answer.
    bool pending = false;

private:
    void initMountConfig();

    std::map<int64_t, Rows> byId_;
    std::map<int64_t, Rows> byLevel_;
    bool remainsGodStoneFb_ = false;
};
