#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "config/CellValues.h"

using ItemList = std::vector<config::Item>;

namespace GameUtil {

/// A message's {key, val} or {key, val, val2} record as item, count and bind flag.
template <class Record>
config::Item toItem(const Record& record) {
    config::Item item{record.key(), record.val()};
    if constexpr (requires { record.val2(); }) item.bind = static_cast<bool>(record.val2());
    return item;
}

template <class Records>
ItemList toItems(const Records& records) {
    ItemList items;
    for (const auto& record : records) items.push_back(toItem(record));
    return items;
}

/// Of the item ids that a cell lists by class, that of the role's class; a single id serves every class.
int64_t itemOfClass(const std::vector<int64_t>& idsByClass);
inline int64_t itemOfClass(int64_t id) {
    return id;
}

/// The items of a row's numbered reward columns, in order, up to the first that is empty ("0") or the last column:
/// item cells in `reward1`... or `rewardItem1`..., or item ids in `reward1`... beside their counts in `num1`..., where
/// an id may be a list of one for each class. Every reward table of these shapes is read by this.
template <class Row>
ItemList rewardColumns(const Row& row) {
    ItemList items;
    const auto add = [&items](config::Item item) {
        if (item.typeid_ <= 0) return false;
        items.push_back(item);
        return true;
    };
    if constexpr (requires { Row::rewardItemColumns; }) {
        for (int n = 1; n <= Row::rewardItemColumns && add(row.rewardItem(n)); ++n) {
        }
    } else if constexpr (requires { Row::numColumns; }) {
        for (int n = 1; n <= Row::rewardColumns && add({itemOfClass(row.reward(n)), row.num(n)}); ++n) {
        }
    } else {
        for (int n = 1; n <= Row::rewardColumns && add(row.reward(n)); ++n) {
        }
    }
    return items;
}

/// Reads the numbers of any text in groups of `stride`: item, count and, last of three or more, the bind flag.
/// A column of the type `items` needs none of this.
ItemList genItemReward(std::string_view cell, int stride = 3);

/// What a gift holds for the player's class and faction.
ItemList getGiftById(int64_t giftId);
/// What these gifts hold for the player's class.
ItemList getGiftByCategory(const std::vector<int64_t>& giftIds);

struct ClassReward {
    int64_t category = 0;  ///< 0 for any class
    int64_t item_id = 0;
    int64_t num = 0;
    int64_t sex = 0;  ///< only of a fashion

    bool operator==(const ClassReward&) const = default;
};
/// Entries of "item,count", "class,item,count" or "clothes,item of sex 1,item of sex 2,count".
std::vector<ClassReward> parseReward(std::string_view list, std::string_view separator = "|");

/// The reward of that kind for the role's rebirth tier.
std::optional<int64_t> getActivityJingjieReward(int64_t rewardKind);

}  // namespace GameUtil
