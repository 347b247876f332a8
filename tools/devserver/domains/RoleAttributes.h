#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/Row.h"
#include "proto/role.pb.h"

namespace devserver {

class Player;

/// The ids of the attributes that every role has; a domain defines the rest of its own (`RoleAttributes::define`).
namespace attribute {
inline constexpr char LIFE[] = "max_hp", MANA[] = "max_mp";
/// The attack of every class, and of one class alone.
inline constexpr char ATTACK[] = "attack", WARRIOR_ATTACK[] = "max_attack", MAGIC_ATTACK[] = "max_magic",
                      DAOSHU_ATTACK[] = "max_daoshu";
inline constexpr char DEFENCE[] = "defence", MAGIC_DEFENCE[] = "magic_defence", BOTH_DEFENCES[] = "both_defences";
inline constexpr char DAMAGE[] = "amplify", DAMAGE_TAKEN_LESS[] = "immune";
inline constexpr char HIT[] = "hit", DODGE[] = "dodge", CRIT[] = "crit", CRIT_DAMAGE[] = "crit_damage",
                      TOUGHNESS[] = "tough";
}  // namespace attribute

/// One attribute of the role: its id, the name that the panels give it, and how it sums.
struct RoleAttribute {
    /// Where it sums: into a figure of the role's fight record, or by its id among the further attributes there.
    enum class Into { LIFE, MANA, ATTACK, DEFENCE, MAGIC_DEFENCE, BOTH_DEFENCES, FURTHER };
    /// How a value reads: points, whole percents, or hundredths of a percent.
    enum class Unit { POINTS, PERCENT, HUNDREDTHS };

    std::string id;
    std::string name;
    Into into = Into::FURTHER;
    Unit unit = Unit::POINTS;
    int onlyClass = 0;  ///< the attack of one class, which gives a role of another class nothing; 0: for all
};

/// The one list of what the role's record holds. It starts with the role's own figures and the attributes of the
/// shared vocabulary that lines add to; a domain whose pieces carry attributes of their own defines them in its
/// `init`, before the lines that name them.
class RoleAttributes {
public:
    RoleAttributes();

    /// Throws when the id is another attribute's.
    void define(RoleAttribute attribute);
    /// Throws for an id that nothing has defined.
    const RoleAttribute& at(std::string_view id) const;
    bool contains(std::string_view id) const { return byId_.contains(id); }
    /// Adds `value` of that attribute to `fight`, for a role of class `category`.
    void add(std::string_view id, int64_t value, int category, moxproto::p_role_fight& fight) const;
    /// The name and the value as a panel writes them: "攻击1555", "免伤15%".
    std::string describe(std::string_view id, int64_t value) const;

private:
    std::map<std::string, RoleAttribute, std::less<>> byId_;
};

/// A growth line's or a worn piece's share of the role's attributes: the columns of its table that add to them, and
/// the rows of that table that the role's place in the line names; or, for values that are rolled rather than read
/// from a row, those values as they stand with the role.
struct AttributeLine {
    /// How a column tells the classes apart: not at all, by a list of one value for all or one a class (1, 2, 3),
    /// or by a column a class with the class's number after the name (`hp1`, `hp2`, `hp3`).
    enum class ByClass { NONE, LIST, SUFFIX };
    struct Column {
        std::string name;
        std::string adds;  ///< the id of the attribute
        ByClass byClass = ByClass::NONE;
        int onlyClass = 0;  ///< read only for a role of this class, as the attack of one class; 0: for all
    };

    /// A value that is no table's row, as one rolled into a piece of equipment.
    struct Gain {
        std::string adds;  ///< the id of the attribute
        int64_t value = 0;
    };

    std::vector<Column> columns;
    /// The row of the role's level in the line, or every row it has reached; none before the line starts.
    std::function<std::vector<config::Row>(Player&)> rows;
    /// What the role has of the line beside its rows.
    std::function<std::vector<Gain>(Player&)> gains;
    /// The combat power that the line's panels say it gives, in place of what its attributes are worth; unset: the
    /// line gives what its attributes are worth.
    std::function<int64_t(Player&)> power;

    /// The attack of each class in a column of its own (`attack`, `magic`, `daoshu`), then `more`.
    static std::vector<Column> classAttacks(std::vector<Column> more);
    /// The item table's columns: the class attacks, `defense` and `mofang`, then `more`.
    static std::vector<Column> itemColumns(std::vector<Column> more);
    /// What the line's `rows` answers for a level that may have no row.
    template <class TableRow>
    static std::vector<config::Row> only(const std::optional<TableRow>& row) {
        if (!row) return {};
        return {*row};
    }
    /// What one row adds to `fight` for a role of class `category`.
    void add(const RoleAttributes& attributes, const config::Row& row, int category,
             moxproto::p_role_fight& fight) const;
};

}  // namespace devserver
