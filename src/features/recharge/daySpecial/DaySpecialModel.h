#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "ui/model/BaseModel.h"

/// A shop of daily discounted goods, one for each VIP tier.
struct DaySpecialTier {
    const char* name;
    int64_t shopId;
    int64_t vipLevel;  ///< of `super_vip_level`
};

/// In the order that the panel lists them, from 1.
inline constexpr std::array<DaySpecialTier, 4> DAY_SPECIAL_TIERS{{
    {"全民每日特卖", 6001, 0},
    {"VIP1每日特卖", 6002, 1},
    {"VIP3每日特卖", 6003, 3},
    {"VIP5每日特卖", 6004, 5},
}};

/// One goods of a shop's list: its goods id (of the shop table), the pieces left, and its time as the server sent it.
struct DaySpecialGoods {
    int64_t id = 0;
    int64_t sale_num = 0;
    int64_t time = 0;
};

/// The lists of the daily discount shops, kept for the run once they have come, and the prices made of them.
class DaySpecialModel : public BaseModel, public Singleton<DaySpecialModel> {
public:
    /// The one-key purchase takes this share of the discounted total, in tenths.
    static constexpr int64_t ONE_KEY_TENTHS = 8;

    void updateDaySpecialShopItemList(int64_t shopId, std::vector<DaySpecialGoods> list);
    /// Null before the shop's first list.
    const std::vector<DaySpecialGoods>* getDaySpecialShopItemList(int64_t shopId) const;
    /// The pieces left in all; nothing before the first list.
    std::optional<int64_t> getDaySpecialShopItemNum(int64_t shopId) const;

    /// The price of a piece after the discount, rounded up; 0 for goods that the table does not know.
    static int64_t discountedPrice(int64_t goodsId);
    /// What all that is left of the shop costs at once: each goods' share rounded down by itself.
    int64_t oneKeyPrice(int64_t shopId) const;

    /// The shop whose list has come.
    Signal<int64_t> listChanged;

private:
    std::map<int64_t, std::vector<DaySpecialGoods>> lists_;
    std::map<int64_t, int64_t> stock_;
};
