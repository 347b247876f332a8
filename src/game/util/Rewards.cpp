/*
 * Turns reward cells, gift rows and reward lists into items, choosing by class, sex, faction or
 * rebirth tier. Loose text goes through numbersIn, which keeps only digit runs, or through
 * parseReward and readEntry, which give meaning to each field. Gifts are gathered column by column
 * through appendColumn. The choices read the current global role data, so results should not be
 * kept across a change of role.
 */
#include "game/util/Rewards.h"

#include "base/Containers.h"
#include "base/Text.h"
#include "game/role/RoleModel.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/activity_jingjie_reward.h"
#include "tables/gift.h"

namespace GameUtil {
namespace {

/// The gift table's columns "goods10" to "goods12" are by class, "goods20" and "goods21" by faction.
constexpr int64_t CLASS_COLUMN_BASE = 9, FACTION_COLUMN_BASE = 19;

// Everything but digits separates: "{3001,5}" gives 3001 and 5, a minus sign is lost, and "1.5"
// gives 1 and 5.
std::vector<int64_t> numbersIn(std::string_view cell) {
    constexpr char DIGITS[] = "0123456789";
    std::vector<int64_t> numbers;
    for (size_t begin = cell.find_first_of(DIGITS); begin != cell.npos;) {
        const size_t end = cell.find_first_not_of(DIGITS, begin);
        // A run that cannot be converted becomes 0 instead of being dropped, so later numbers keep
        // their place in the group.
        numbers.push_back(text::toInt(cell.substr(begin, end - begin)).value_or(0));
        begin = cell.find_first_of(DIGITS, end);
    }
    return numbers;
}

void appendColumn(ItemList& items, int64_t giftId, const std::string& suffix) {
    // An unknown gift adds nothing.
    if (const auto row = gameconfig::gift().find(giftId))
        std::ranges::copy(row->cell("goods" + suffix).asItems(), std::back_inserter(items));
}

ClassReward readEntry(const std::vector<std::string>& fields) {
    // Positions count from 1; a missing or unreadable field reads as 0.
    const auto field = [&](int position) {
        const auto* piece = nth(fields, position);
        return piece ? text::toInt(*piece).value_or(0) : 0;
    };
    if (!text::contains(fields.front(), "clothes"))
        return fields.size() == 3 ? ClassReward{field(1), field(2), field(3)} : ClassReward{0, field(1), field(2)};

    // "clothes1" and "clothes2" name a hero in the list; plain "clothes" gives 0, which finds none
    // and so means the player.
    const int heroNumber = text::contains(fields.front(), "clothes1")   ? 1
                           : text::contains(fields.front(), "clothes2") ? 2
                                                                        : 0;
    const auto* hero = nth(gameGlobal().hero_list, heroNumber);
    const int sex = hero ? hero->sex : dataGlobal().mySex;
    // For a male, "clothes,5001,5002,1" yields item 5001, otherwise 5002; field 4 is the count in
    // both cases.
    return {hero ? hero->category : dataGlobal().myCategory, field(sex == SEX_MALE ? 2 : 3), field(4), sex};
}

}  // namespace

int64_t itemOfClass(const std::vector<int64_t>& idsByClass) {
    return ofClass(idsByClass, dataGlobal().myCategory);
}

ItemList genItemReward(std::string_view cell, int stride) {
    const auto numbers = numbersIn(cell);
    ItemList items;
    // The stride test also keeps a step of 0 or less from looping forever. A last group needs only
    // item and count.
    for (int first = 0; stride >= 2 && first + 1 < std::ssize(numbers); first += stride) {
        // With stride 3, "3001,5,1,3002,2" gives 5 bound of 3001 and 2 unbound of 3002, whose flag
        // is missing.
        const auto* flag = stride > 2 ? nth(numbers, first + stride) : nullptr;
        items.push_back({numbers[first], numbers[first + 1], flag && *flag > 0});
    }
    return items;
}

ItemList getGiftByCategory(const std::vector<int64_t>& giftIds) {
    ItemList items;
    for (const int64_t id : giftIds) {
        appendColumn(items, id, "");
        // Class 1 reads "goods10", after the common "goods" column.
        appendColumn(items, id, text::number(CLASS_COLUMN_BASE + dataGlobal().myCategory));
    }
    return items;
}

ItemList getGiftById(int64_t giftId) {
    ItemList items = getGiftByCategory({giftId});
    // Only factions 1 and 2 have a column, "goods20" and "goods21".
    if (const int faction = myRole().faction_id(); faction == 1 || faction == 2)
        appendColumn(items, giftId, text::number(FACTION_COLUMN_BASE + faction));
    return items;
}

std::vector<ClassReward> parseReward(std::string_view list, std::string_view separator) {
    std::vector<ClassReward> rewards;
    for (const auto& entry : text::split(text::replaceAll(text::replaceAll(list, "{", ""), "}", ""), separator)) {
        if (entry.empty()) continue;
        // Item id 0, which also stands for an unreadable id, drops the entry.
        if (const ClassReward reward = readEntry(text::split(entry, ",")); reward.item_id != 0)
            rewards.push_back(reward);
    }
    return rewards;
}

std::optional<int64_t> getActivityJingjieReward(int64_t rewardKind) {
    for (const auto row : gameconfig::activity_jingjie_reward()) {
        const auto range = row.jingjie();
        // Tier bounds are inclusive; rows without exactly two bounds are passed over, and the
        // first match wins.
        if (range.size() == 2 && range[0] <= myRole().grade() && myRole().grade() <= range[1])
            return row.type(rewardKind);
    }
    return std::nullopt;
}

}  // namespace GameUtil
