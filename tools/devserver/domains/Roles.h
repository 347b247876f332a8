#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/Row.h"
#include "config/codes/RoleConstants.h"
#include "devserver/core/Domain.h"
#include "proto/role.pb.h"

namespace moxproto {
class m_role_score_query_tos;
}

namespace devserver {

/// A growth line's share of the role's attributes: the columns of its table that add to them, and the rows of that
/// table that the role's place in the line names; or, for a line whose values are rolled rather than read from a
/// row, those values as they stand with the role.
struct AttributeLine {
    enum class Adds { ATTACK, DEFENCE, MAGIC_DEFENCE, BOTH_DEFENCES, LIFE, MANA };
    /// How a column tells the classes apart: not at all, by a list of one value for all or one a class (1, 2, 3),
    /// or by a column a class with the class's number after the name (`hp1`, `hp2`, `hp3`).
    enum class ByClass { NONE, LIST, SUFFIX };
    struct Column {
        std::string name;
        Adds adds;
        ByClass byClass = ByClass::NONE;
        int onlyClass = 0;  ///< read only for a role of this class, as the attack of one class; 0: for all
    };

    /// A value that is no table's row, as one rolled into a piece of equipment.
    struct Gain {
        Adds adds;
        int64_t value = 0;
    };

    std::vector<Column> columns;
    /// The row of the role's level in the line, or every row it has reached; none before the line starts.
    std::function<std::vector<config::Row>(Player&)> rows;
    /// What the role has of the line beside its rows.
    std::function<std::vector<Gain>(Player&)> gains;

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
    void add(const config::Row& row, int category, moxproto::p_role_fight& fight) const;
    static void add(Gain gain, moxproto::p_role_fight& fight);
};

/// A role's own record: level and experience, fighting attributes, money and scores.
class Roles : public Domain {
public:
    static constexpr int VETERAN_LEVEL = 500;
    /// Of `payScore`.
    static constexpr int ERR_SCORE_NOT_ENOUGH = 12;

    /// To read. Write to it directly only what the client learns otherwise: the position, the buffs.
    static moxproto::p_role_detail& of(Player& player) { return player.saved<moxproto::p_role_detail>(); }

    /// Edits the record and tells the client what has changed in `base`, `attr` and `fight`.
    void change(Player& player, const std::function<void(moxproto::p_role_detail&)>& edit);

    void addExp(Player& player, int64_t exp);
    void setLevel(Player& player, int level);
    /// Adds to life and mana, or takes from them, within their bounds.
    void restore(Player& player, int64_t hp, int64_t mp = 0);

    static int64_t money(Player& player, MoneyType type);
    /// The money that a table price's currency word asks for: "gold_unbind" and "silver_unbind" unbound money, every
    /// other gold or silver word ("gold_bind", "gold_any", "gold_bind_unbind", ...) bound money, which `pay` makes up
    /// with unbound money.
    static MoneyType moneyOf(const config::Amount& price);
    /// Throws `std::logic_error` rather than overdraw: a caller that takes money checks first, or pays with `pay`.
    void addMoney(Player& player, MoneyType type, int64_t amount);
    /// 0 when paid, else the error code, and nothing is taken. Unbound money makes up for what bound money lacks.
    int pay(Player& player, MoneyType type, int64_t amount);
    /// What `pay` would answer, without paying.
    static int lacks(Player& player, MoneyType type, int64_t amount);

    static int64_t score(Player& player, int type);
    void addScore(Player& player, int type, int64_t amount);
    /// As `pay`.
    int payScore(Player& player, int type, int64_t amount);

    /// Adds what a domain gives the role (worn equipment, buffs) to the attributes of its level.
    using Bonus = std::function<void(Player&, moxproto::p_role_fight&)>;
    void addBonus(Bonus bonus) { bonuses_.push_back(std::move(bonus)); }
    /// Adds a growth line's rows to the role's attributes. The line calls `refresh` after every change of its place.
    void addLine(AttributeLine line);
    /// Works out the attributes and the combat power anew, after a bonus has changed.
    void refresh(Player& player);

    /// After every `change` that changed something, with what did.
    Signal<Player&, const moxproto::m_role_attr_change_toc&> changed;
    Signal<Player&> levelChanged;
    /// After `pay` has taken money of that type, with how much.
    Signal<Player&, MoneyType, int64_t> paid;

private:
    void init() override;
    void onCreate(Player& player) override;
    void onCreateVeteran(Player& player) override;

    void computeAttributes(Player& player) const;
    void reachLevel(Player& player, int level, int64_t exp);

    void queryScore(Player& player, const moxproto::m_role_score_query_tos& request);
    void listTitles(Player& player, const moxproto::m_role_titles_tos&);
    void dismount(Player& player, const moxproto::m_role_mount_down_tos&);
    void cure(Player& player, const moxproto::m_role2_npc_recure_tos&);
    void setSkin(Player& player, const moxproto::m_skin_set_tos& request);
    void sendUpgrades(Player& player, const moxproto::m_jinjie_skill_info_tos&);

    std::vector<Bonus> bonuses_;
};

}  // namespace devserver
