/*
 * Turns the numbers of classes, factions and grades into texts through one range-checked lookup.
 * The lists are static, so the returned references stay valid after the call.
 */
#include "config/fixed/GameConstants.h"

#include <span>

namespace GameConstants {
namespace {

// Numbers count from 1, hence the shift by one. Zero, negative numbers and those past the end give
// the shared empty string: with thirteen prefixes, grade 13 gets the last and 14 gets none.
const std::string& nameOf(std::span<const std::string> names, std::int64_t number) {
    static const std::string none;
    return number >= 1 && number <= std::ssize(names) ? names[number - 1] : none;
}

}  // namespace

const std::string& categoryName(std::int64_t category) {
    static const std::string names[] = {"战士", "仙族", "巫族"};
    return nameOf(names, category);
}

const std::string& factionName(std::int64_t faction) {
    static const std::string names[] = {"魔族", "神族"};
    return nameOf(names, faction);
}

const std::string& factionName2(std::int64_t faction) {
    static const std::string names[] = {"魔", "神"};
    return nameOf(names, faction);
}

const std::string& zodiacEquipPreTab(std::int64_t grade) {
    static const std::string prefixes[] = {"凡·",   "仙·",   "神·",   "圣·",   "帝·",   "皇·",  "鸿蒙·",
                                           "上古·", "远古·", "太古·", "创世·", "灭世·", "主宰·"};
    return nameOf(prefixes, grade);
}

}  // namespace GameConstants
