#pragma once

#include <set>

#include "base/Singleton.h"
#include "game/items/GoodsModel.h"

/// What recycling some pieces yields.
struct RecycleYield {
    int64_t stones = 0;  ///< strengthening stones, without the super-VIP bonus
    int64_t diamonds = 0;
    /// Further items, by type, in the order in which they first appear.
    std::vector<std::pair<int64_t, int64_t>> items;

    void add(int64_t typeId);
};

/// Which of the bag's equipment may be recycled, and how much of each category the server still takes today.
class RecycleModel : public Singleton<RecycleModel> {
public:
    /// From this month-card level on, the counts set no limit and recycling can be automatic.
    static constexpr int UNLIMITED_MONTH_CARD = 2;
    /// The category that is open from the first day and is never recycled automatically.
    static constexpr int64_t SPECIAL_RECYCLE_ID = 100;

    /// The counts left, by recycle id.
    using Counts = std::map<int64_t, int64_t>;

    /// An id that `left` does not name keeps its count.
    void setRecyleNum(Counts left);
    /// The last counts given.
    const Counts& getRecyleNum() const { return lastCounts_; }

    /// Held equipment that the table lists and that is not deified.
    static GoodsList getAllBagRecycle();
    /// The part of it that is on offer: nothing that the player has improved or would rather wear.
    GoodsList getRecycleList() const;
    static bool isRecycleMaterial(const std::set<int64_t>& typeIds);
    /// The super-VIP bonus, in ten-thousandths, on the stones of a recycle.
    static int64_t stoneBonusRate();
    /// The bonus stones on that many stones.
    static int64_t stoneBonus(int64_t stones);
    /// 0 for what cannot be recycled.
    static int64_t recycleIdOf(const GoodsModel& goods);

private:
    Counts lastCounts_;
    Counts left_;
};
