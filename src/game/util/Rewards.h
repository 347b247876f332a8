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
