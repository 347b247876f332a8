/*
 * Translates attribute field names into display texts and tells which attributes are percentages.
 * Both answers come from a linear search through a constant table, where a missing key yields
 * empty texts or false, not an error. The results refer to data that lives as long as the program,
 * so callers may keep them.
 */
#include "config/fixed/ChineseMapConfig.h"

#include <algorithm>

#include "config/fixed/GameConstants.h"

namespace chineseMapConfig {
namespace {

// Keys are matched exactly, so each spelling needs its own row: defence and defense, or
// magic_defence and mofang, carry the same texts. Keys must stay unique, because the search stops
// at the first match. A row of three strings has an empty description.
constexpr Property PROPERTIES[] = {
    {"hp", "生命", "生命值"},
    {"hp1", "生命", "生命值"},
    {"hp2", "生命", "生命值"},
    {"hp3", "生命", "生命值"},
    {"max_hp", "生命", "生命值"},
    {"mp", "魔法值", "魔法值"},
    {"max_mp", "魔法值", "魔法值"},
    {"blood1", "血量", "血量值"},
    {"blood2", "血量", "血量值"},
    {"blood3", "血量", "血量值"},
    {"hp_recover", "回血速度", "回血速度"},
    {"mp_recover", "回魔速度", "回魔速度"},
    {"max_attack", "攻击", "攻击", "战士的物理攻击力"},
    {"min_attack", "攻击", "攻击", "战士的物理攻击力"},
    {"max_magic", "仙力", "仙力", "仙族的魔法攻击力"},
    {"min_magic", "仙力", "仙力", "仙族的魔法攻击力"},
    {"max_daoshu", "巫力", "巫力", "巫族的道术攻击力"},
    {"min_daoshu", "巫力", "巫力", "巫族的道术攻击力"},
    {"defence", "防御", "防御", "用来抵御物理攻击，战士和大部分怪物属于物理攻击"},
    {"magic_defence", "魔防", "魔防", "用来抵御仙族和巫族伤害"},
    {"attack_speed", "攻击速度", "攻击速度"},
    {"move_speed", "移动速度", "移动速度"},
    {"luck", "幸运", "幸运"},
    {"star", "星级", "星级"},
    {"amplify", "伤害", "伤害", "增加对敌人造成攻击伤害的比例"},
    {"immune", "免伤", "免伤", "降低敌人对你造成的攻击伤害比例"},
    {"magic_immune", "魔法免伤", "魔法免伤"},
    {"hit", "命中", "命中", "角色的命中能力"},
    {"dodge", "闪避", "闪避", "角色的躲避能力"},
    {"crit", "暴击", "暴击"},
    {"crit_damage", "暴击值", "暴击值"},
    {"tough", "坚韧", "坚韧"},
    {"dizzy", "麻痹", "麻痹"},
    {"awake", "清醒", "清醒"},
    {"block", "物理格档", "物理格档", "每次被攻击后，有几率降低50%所受到物理的伤害"},
    {"mblock", "魔道格挡", "魔道格挡", "每次被攻击后，有几率降低50%所受到魔法和道术的伤害"},
    {"wreck", "破击", "破击", "每次被攻击时，降低目标格挡几率"},
    {"disarm", "致命", "致命", "每次攻击有一定几率减少目标百分比血量，几率和百分比与双方致命值之差有关"},
    {"attack", "攻击", "攻击", "战士的物理攻击力"},
    {"magic", "仙力", "仙力", "仙族的魔法攻击力"},
    {"daoshu", "巫力", "巫力", "巫族的道术攻击力"},
    {"defense", "防御", "防御", "用来抵御物理攻击，战士和大部分怪物属于物理攻击"},
    {"mofang", "魔防", "魔防", "用来抵御仙族和巫族伤害"},
    {"children_hp", "子女生命", "子女生命值"},
    {"children_attack", "子女攻击", "子女攻击"},
    {"children_defence", "子女防御", "子女防御"},
    {"neigong", "内功", "内功值"},
    {"hp_rate", "生命加成", "生命加成"},
    {"attack_rate", "攻击加成", "攻击加成"},
    {"defence_rate", "防御加成", "防御加成"},
    {"exp_rate", "经验加成", "经验加成"},
    // The elite currencies that buy god stones.
    {"red_elite", "赤焰精华", "赤焰精华"},
    {"blue_elite", "碧海精华", "碧海精华"},
    {"yellow_elite", "金辉精华", "金辉精华"},
    {"agate_elite", "玛瑙精华", "玛瑙精华"},
    {"mystery_elite", "玄秘精华", "玄秘精华"},
    {"sun_elite", "烈阳精华", "烈阳精华"},
    {"moon_elite", "皓月精华", "皓月精华"},
    {"star_elite", "星辰精华", "星辰精华"},
    {"jade_elite", "翠玉精华", "翠玉精华"},
};

constexpr Property UNKNOWN{};

// In the declared unit, 1250 under one of these keys is 12.5%. A key added here needs a row in
// PROPERTIES too, or it has no name to show.
constexpr std::string_view PERCENT_KEYS[] = {"amplify", "immune",      "magic_immune", "dizzy",
                                             "awake",   "block",       "mblock",       "wreck",
                                             "hp_rate", "attack_rate", "defence_rate", "exp_rate"};

}  // namespace

const Property& propertyMap(std::string_view key) {
    const auto* found = std::ranges::find(PROPERTIES, key, &Property::key);
    // Both arms are lvalues of the same type, so the returned reference leads to the table row or
    // to UNKNOWN, never to a temporary.
    return found == std::end(PROPERTIES) ? UNKNOWN : *found;
}

std::span<const std::string_view> propertyPercent() {
    return PERCENT_KEYS;
}

bool isPercent(std::string_view key) {
    return std::ranges::count(PERCENT_KEYS, key) > 0;
}

std::string_view roleCategoryName(long long category) {
    return GameConstants::categoryName(category);
}

}  // namespace chineseMapConfig
