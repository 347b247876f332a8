/*
 * Groups skills by class, buffs by kind and effects by skill or buff. Both class lists draw on the
 * same range of basic skills and differ only in their order. Buff effects are written as text,
 * which is parsed here into BuffEffectSpec values.
 */
#include "config/derived/Combat.h"

#include "base/Text.h"
#include "config/Builders.h"
#include "tables/skillIdToScoreId.h"

namespace gameconfig {
namespace {

constexpr int64_t FIRST_BASIC_SKILL = 101;
constexpr int64_t LAST_BASIC_SKILL = 309;

// Both bounds are included: skills 101 and 309 count as basic, 100 and 310 do not.
std::vector<skillVORow> basicSkills() {
    return rowsWhere(skillVO(),
                     [](auto row) { return row.sid() >= FIRST_BASIC_SKILL && row.sid() <= LAST_BASIC_SKILL; });
}

/// Reads "name#x#y#loop#order#needbend#scale#dir"; a number that is left off keeps its default.
BuffEffectSpec parseEffect(std::string_view item) {
    const std::vector<std::string> fields = text::split(item, "#");
    // The index is checked before the field is read, and text that is no number falls back like a
    // missing field.
    const auto real = [&](size_t index, double fallback) {
        return index < fields.size() ? text::toReal(fields[index]).value_or(fallback) : fallback;
    };
    // Fractions are rounded down, so "2.7" reads as 2.
    const auto whole = [&](size_t index, int fallback) {
        return static_cast<int>(text::floorToInt(real(index, fallback)));
    };
    // The fallbacks come from the struct's own initialisers, so changing a default there changes
    // it here too. "glow#5#-8#1" gives x 5, y -8 and a loop, and keeps order 1, needbend 1, scale
    // 1 and dir 4.
    const BuffEffectSpec defaults;
    return {.name = fields[0],
            .action = fields[0],
            .x = real(1, defaults.x),
            .y = real(2, defaults.y),
            .loop = real(3, 0) > 0,
            .order = whole(4, defaults.order),
            .needbend = whole(5, defaults.needbend),
            .scale = real(6, defaults.scale),
            .dir = whole(7, defaults.dir)};
}

}  // namespace

DERIVED_TABLE(skillVO2) {
    // The sort by `sortid` decides which skill leads each class, and the first one is taken as the
    // normal attack.
    return groupBy(sortedBy(basicSkills(), &skillVORow::sortid), &skillVORow::category);
}

DERIVED_TABLE(skillVO3) {
    return groupBy(sortedBy(basicSkills(), &skillVORow::priority), &skillVORow::category);
}

DERIVED_TABLE(mobileSkillEffVO) {
    return groupBy(mSkillEffectVO2(), &mSkillEffectVO2Row::skillid);
}

DERIVED_TABLE(scoreIdToSkillId) {
    return setOf(skillIdToScoreId(), &skillIdToScoreIdRow::scoreId);
}

DERIVED_TABLE(buff_type) {
    return groupBy(sortedBy(buffVO(), &buffVORow::buff_id), &buffVORow::buff_type);
}

DERIVED_TABLE(buff_eff_list) {
    config::Groups<int64_t, BuffEffectSpec> effects;
    for (auto row : buffVO()) {
        // The slot is made per effect, so a buff without effects has no key at all.
        for (const std::string& item : row.eff()) effects.slot(row.buff_id()).push_back(parseEffect(item));
    }
    return effects;
}

}  // namespace gameconfig
