#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/codes/RoleConstants.h"
#include "devserver/core/Domain.h"
#include "devserver/domains/RoleAttributes.h"
#include "proto/role.pb.h"

namespace moxproto {
class m_role_score_query_tos;
}

namespace devserver {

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

    /// What the role's record holds, and how each attribute sums.
    RoleAttributes& attributes() { return attributes_; }
    /// Adds what a line (a growth line, worn pieces, buffs) gives the role to the attributes of its level. Throws when
    /// a column names an attribute that nothing has defined. The line calls `refresh` after every change of its place.
    void addLine(AttributeLine line);
    /// What the role has of an attribute that its fight record holds among the further ones: 0 when none.
    static int64_t further(Player& player, std::string_view id);
    /// Works out the attributes and the combat power anew, after a bonus has changed.
    void refresh(Player& player);
    /// Tells the client the role's titles and those it shows.
    static void sendTitles(Player& player);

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

    RoleAttributes attributes_;
    std::vector<AttributeLine> lines_;
};

}  // namespace devserver
