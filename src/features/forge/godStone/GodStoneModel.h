#pragma once

#include <map>

#include "base/Singleton.h"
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

    /// Set while an upgrade request waits for its answer.
    bool pending = false;

private:
    void initMountConfig();

    std::map<int64_t, Rows> byId_;
    std::map<int64_t, Rows> byLevel_;
    bool remainsGodStoneFb_ = false;
};
