/*
 * Keeps the attributes by id and sums their values into a role's fight record.
 * `AttributeLine::add` reads a table row, picks the value for the role's class and passes it to
 * `RoleAttributes::add`, which finds the attribute and adds to a field of its own or to the map of
 * further attributes. An id must be defined before anything adds to it or describes it, because
 * `at` throws for an unknown one.
 */
#include "devserver/domains/RoleAttributes.h"

#include <stdexcept>

#include "base/Text.h"
#include "config/fixed/ChineseMapConfig.h"

namespace devserver {
namespace {

using Into = RoleAttribute::Into;
using Unit = RoleAttribute::Unit;

// What the constructor needs for one attribute; name and unit come from the shared vocabulary.
struct Standing {
    std::string_view id;
    Into into;
    int onlyClass = 0;
};

/// The role's own figures, and the shared vocabulary's attributes that lines add to. Their names are the vocabulary's.
constexpr Standing STANDING[] = {
    {attribute::LIFE, Into::LIFE},
    {attribute::MANA, Into::MANA},
    {attribute::ATTACK, Into::ATTACK},
    {attribute::WARRIOR_ATTACK, Into::ATTACK, 1},
    {attribute::MAGIC_ATTACK, Into::ATTACK, 2},
    {attribute::DAOSHU_ATTACK, Into::ATTACK, 3},
    {attribute::DEFENCE, Into::DEFENCE},
    {attribute::MAGIC_DEFENCE, Into::MAGIC_DEFENCE},
    {attribute::DAMAGE, Into::FURTHER},
    {attribute::DAMAGE_TAKEN_LESS, Into::FURTHER},
    {attribute::HIT, Into::FURTHER},
    {attribute::DODGE, Into::FURTHER},
    {attribute::CRIT, Into::FURTHER},
    {attribute::CRIT_DAMAGE, Into::FURTHER},
    {attribute::TOUGHNESS, Into::FURTHER},
};

void addTo(moxproto::p_role_fight& fight, Into into, int64_t value) {
    switch (into) {
        case Into::LIFE: fight.set_max_hp(fight.max_hp() + value); break;
        case Into::MANA: fight.set_max_mp(fight.max_mp() + value); break;
        case Into::ATTACK: fight.set_attack(fight.attack() + value); break;
        case Into::DEFENCE: fight.set_defence(fight.defence() + value); break;
        case Into::MAGIC_DEFENCE: fight.set_magic_defence(fight.magic_defence() + value); break;
        // Each defence gets the full value: 10 adds 10 to both, not 5.
        case Into::BOTH_DEFENCES:
            addTo(fight, Into::DEFENCE, value);
            addTo(fight, Into::MAGIC_DEFENCE, value);
            break;
        // Nothing to do without the id; `RoleAttributes::add` enters these in the map itself.
        case Into::FURTHER: break;
    }
}

}  // namespace

RoleAttributes::RoleAttributes() {
    for (const Standing& each : STANDING) {
        define({.id = std::string(each.id),
                .name = std::string(chineseMapConfig::propertyMap(each.id).shortName),
                .into = each.into,
                .unit = chineseMapConfig::isPercent(each.id) ? Unit::HUNDREDTHS : Unit::POINTS,
                .onlyClass = each.onlyClass});
    }
    // Stands outside the table, so its name is given here rather than looked up.
    define({.id = attribute::BOTH_DEFENCES, .name = "双防", .into = Into::BOTH_DEFENCES});
}

void RoleAttributes::define(RoleAttribute attribute) {
    // Copied first, because the attribute is moved from and the error text still needs the id.
    const std::string id = attribute.id;
    if (!byId_.emplace(id, std::move(attribute)).second) throw std::logic_error("attribute defined twice: " + id);
}

const RoleAttribute& RoleAttributes::at(std::string_view id) const {
    const auto found = byId_.find(id);
    if (found == byId_.end()) throw std::out_of_range("no attribute " + std::string(id));
    // Map entries stay where they are, so the reference outlives later definitions.
    return found->second;
}

void RoleAttributes::add(std::string_view id, int64_t value, int category, moxproto::p_role_fight& fight) const {
    // Looked up before the value is tested, so an unknown id throws even with a value of 0.
    const RoleAttribute& attribute = at(id);
    // An attack of class 1 gives a role of class 2 nothing.
    if (value == 0 || (attribute.onlyClass != 0 && attribute.onlyClass != category)) return;
    if (attribute.into != Into::FURTHER) return addTo(fight, attribute.into, value);
    (*fight.mutable_further())[attribute.id] += value;
}

std::string RoleAttributes::describe(std::string_view id, int64_t value) const {
    const RoleAttribute& attribute = at(id);
    switch (attribute.unit) {
        case Unit::POINTS: return attribute.name + text::number(value);
        case Unit::PERCENT: return attribute.name + text::number(value) + "%";
        // 1500 reads as 15%.
        case Unit::HUNDREDTHS: return attribute.name + text::number(static_cast<double>(value) / 100) + "%";
    }
    return attribute.name;
}

// The columns carry no class of their own; the attributes they add to do, and
// `RoleAttributes::add` drops those of other classes.
std::vector<AttributeLine::Column> AttributeLine::classAttacks(std::vector<Column> more) {
    std::vector<Column> columns{{"attack", attribute::WARRIOR_ATTACK},
                                {"magic", attribute::MAGIC_ATTACK},
                                {"daoshu", attribute::DAOSHU_ATTACK}};
    columns.insert(columns.end(), more.begin(), more.end());
    return columns;
}

// The attacks end up in front, then the two defences, then `more`.
std::vector<AttributeLine::Column> AttributeLine::itemColumns(std::vector<Column> more) {
    std::vector<Column> columns{{"defense", attribute::DEFENCE}, {"mofang", attribute::MAGIC_DEFENCE}};
    columns.insert(columns.end(), more.begin(), more.end());
    return classAttacks(columns);
}

void AttributeLine::add(const RoleAttributes& attributes, const config::Row& row, int category,
                        moxproto::p_role_fight& fight) const {
    for (const Column& column : columns) {
        if (column.onlyClass != 0 && column.onlyClass != category) continue;
        int64_t value = 0;
        if (column.byClass == ByClass::NONE) value = row.cell(column.name).asInt();
        // For class 2, the column `hp` is read from `hp2`.
        if (column.byClass == ByClass::SUFFIX) value = row.cell(column.name + std::to_string(category)).asInt();
        if (column.byClass == ByClass::LIST) {
            const std::vector<int64_t> values = row.cell(column.name).asInts();
            // A single value serves all classes; otherwise class 2 takes the second, so 10, 20, 30
            // gives it 20. A class below 1, or one past the end of the list, gets 0.
            const auto index = values.size() == 1 ? 0 : static_cast<size_t>(category - 1);
            if (category >= 1 && index < values.size()) value = values[index];
        }
        attributes.add(column.adds, value, category, fight);
    }
}

}  // namespace devserver
