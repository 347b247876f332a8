/*
 * Keeps the role's record: money, scores, experience, level and the attributes computed from them
 * and from the lines other domains add. Edits made in play go through `change`, which compares the
 * record before and after, sends the client only the fields that differ and emits `changed`.
 * `computeAttributes` rebuilds the figures from the level table and the lines and writes them
 * directly, so `refresh` and `reachLevel` call it inside `change`. Prices go through `pay`, which
 * checks with `lacks` before it takes anything.
 */
#include "devserver/domains/Roles.h"

#include <fmt/format.h>
#include <google/protobuf/util/message_differencer.h>

#include "base/Containers.h"
#include "config/derived/Core.h"
#include "devserver/domains/Accounts.h"
#include "proto/score.pb.h"
#include "tables/levelVO.h"
#include "tables/misc_config.h"
#include "tables/scoreName.h"
#include "tables/titleVO.h"

namespace devserver {
namespace {

using google::protobuf::util::MessageDifferencer;
using moxproto::p_role_attr;
using moxproto::p_role_detail;

constexpr int64_t BEGINNER_INGOTS = 1000;
// Each new role gets one upgrade entry for each of these item types, in this order.
constexpr int GROWTH_POSITIONS[] = {124, 123, 125, 140, 169, 170, 171};

// Getter and setter of one kind of money, so that reading, checking and paying share one code for
// all kinds.
struct Currency {
    int64_t (p_role_attr::*held)() const;
    void (p_role_attr::*set)(int64_t);
    int lackError;
    /// What is taken once this has run out.
    std::optional<MoneyType> fallback{};
    /// The refusal when the fallback cannot make up the rest either; `lackError` when 0. A bound-first price of ingots
    /// that no ingots cover lacks ingots ("元宝不足"), as the client's own shortage texts say of bound ingots.
    int lackOfBothError = 0;
};

// Throws for a type that is not in the table. The fallbacks themselves have none, so `lacks` and
// `pay` go at most one step further.
const Currency& currency(MoneyType type) {
    static const std::map<MoneyType, Currency> CURRENCIES = {
        {MONEY_TYPE_GOLD, {&p_role_attr::gold, &p_role_attr::set_gold, 4}},
        {MONEY_TYPE_BGOLD, {&p_role_attr::gold_bind, &p_role_attr::set_gold_bind, 21, MONEY_TYPE_GOLD}},
        {MONEY_TYPE_SILVER, {&p_role_attr::silver, &p_role_attr::set_silver, 5}},
        {MONEY_TYPE_BSILVER, {&p_role_attr::silver_bind, &p_role_attr::set_silver_bind, 6, MONEY_TYPE_SILVER, 5}},
        {MONEY_TYPE_MOJING, {&p_role_attr::mojing, &p_role_attr::set_mojing, 13}},
    };
    return CURRENCIES.at(type);
}

std::string scoreKey(int type) {
    return fmt::format("score{}", type);
}

// Takes the number of rows for the highest level, which holds while the table counts from 1
// without gaps.
int maxLevel() {
    return static_cast<int>(gameconfig::levelVO().allcount());
}

/// Fills `delta` with the fields of `after` that differ from `before`.
void keepChanges(const Message& before, const Message& after, Message& delta) {
    // Starts from a full copy and clears what is equal. A repeated field or a nested message that
    // differs in any part therefore stays in whole.
    delta.CopyFrom(after);
    const auto* type = after.GetDescriptor();
    for (int i = 0; i < type->field_count(); ++i) {
        const auto* field = type->field(i);
        if (MessageDifferencer().CompareWithFields(before, after, {field}, {field})) {
            delta.GetReflection()->ClearField(&delta, field);
        }
    }
}

/// Above the table's last level the attributes grow in proportion.
void setAttributesOfLevel(moxproto::p_role_fight& fight, int category, int level) {
    const auto& rows = gameconfig::levelAttrByCategory().at(category);
    const auto* exact = findIf(rows, [&](const auto& each) { return each.level() == level; });
    // The last row stands in for a level without one, so the rows must be in rising order and not
    // empty.
    const auto& row = exact ? *exact : rows.back();
    // With an exact row this changes nothing. Past the end, a last row of level 100 with 5000 life
    // gives 6000 at level 120. Multiplying before dividing keeps the integer result from losing
    // the fraction too early.
    const auto scaled = [&](int64_t value) { return value * level / row.level(); };
    fight.set_max_hp(scaled(row.addHp()));
    fight.set_max_mp(scaled(row.addMp()));
    // The record has one attack figure, so the row's three attack columns are summed into it.
    fight.set_attack(scaled(row.addAttack() + row.addMagic() + row.addDaoshu()));
    fight.set_defence(scaled(row.addDefence()));
    fight.set_magic_defence(scaled(row.addMagicDefence()));
}

/// Adds a line's share to the role's figures.
void addShare(moxproto::p_role_fight& fight, const moxproto::p_role_fight& share) {
    // Only maxima and lasting figures are summed; current life and mana are left to the callers.
    fight.set_max_hp(fight.max_hp() + share.max_hp());
    fight.set_max_mp(fight.max_mp() + share.max_mp());
    fight.set_attack(fight.attack() + share.attack());
    fight.set_defence(fight.defence() + share.defence());
    fight.set_magic_defence(fight.magic_defence() + share.magic_defence());
    for (const auto& [id, value] : share.further()) (*fight.mutable_further())[id] += value;
}

void fillUp(p_role_detail& role) {
    role.mutable_fight()->set_hp(role.fight().max_hp());
    role.mutable_fight()->set_mp(role.fight().max_mp());
}

}  // namespace

void Roles::init() {
    // A role saved by an earlier run, whose lines may have added otherwise, logs in with what they add now; the client
    // is handed the whole record next.
    domain<Accounts>().handingOver.connect(
        *this, [this](Player& player, const moxproto::m_role_chose_toc&) { computeAttributes(player); });
    on(&Roles::queryScore);
    on(&Roles::listTitles);
    on(&Roles::dismount);
    on(&Roles::cure);
    on(&Roles::setSkin);
    on(&Roles::sendUpgrades);
}

void Roles::onCreate(Player& player) {
    addMoney(player, MONEY_TYPE_BSILVER, BEGINNER_INGOTS);
    for (const int position : GROWTH_POSITIONS) of(player).add_equip_upgrade_infos()->set_item_type(position);
    // The maxima must be computed before `fillUp` copies them into current life and mana.
    computeAttributes(player);
    fillUp(of(player));
}

// Writes most of the record directly, without `change`; the closing `reachLevel` then recomputes
// the attributes and reports the level.
void Roles::onCreateVeteran(Player& player) {
    p_role_detail& role = of(player);
    p_role_attr& attr = *role.mutable_attr();
    attr.set_gold(288'000);
    attr.set_gold_bind(66'000);
    attr.set_silver(38'000'000);
    attr.set_silver_bind(12'000'000);
    attr.set_mojing(52'000);
    attr.set_strong(3'600);
    attr.set_vip_level(3);
    attr.set_free_vip_level(5);
    attr.set_super_vip_level(3);
    attr.set_month_vip_level(1);
    for (auto& line : *role.mutable_equip_upgrade_infos()) line.set_order(3);
    for (const int number : {1, 2, 3}) role.add_titles(gameconfig::titleVO().atRowNumber(number).id());
    // Index 2 is the third title, so the loop above has to run first.
    role.add_cur_title(role.titles(2));
    for (const auto row : gameconfig::scoreName()) addScore(player, static_cast<int>(row.scoreId()), 8'800);
    // Stays on the same level with two fifths of its experience: 400 where 1000 are needed.
    reachLevel(player, attr.level(), gameconfig::levelVO().at(attr.level()).exp() * 2 / 5);
}

// Only base, attr and fight are compared, so an edit to titles or upgrade entries is neither sent
// nor emitted. An edit that changes nothing ends quietly. `edit` should not call `change` itself,
// or the inner difference would be reported twice.
void Roles::change(Player& player, const std::function<void(p_role_detail&)>& edit) {
    p_role_detail& role = of(player);
    const p_role_detail before = role;
    edit(role);

    moxproto::m_role_attr_change_toc delta;
    if (!MessageDifferencer::Equals(before.base(), role.base())) {
        keepChanges(before.base(), role.base(), *delta.mutable_base());
    }
    if (!MessageDifferencer::Equals(before.attr(), role.attr())) {
        keepChanges(before.attr(), role.attr(), *delta.mutable_attr());
    }
    if (!MessageDifferencer::Equals(before.fight(), role.fight())) {
        keepChanges(before.fight(), role.fight(), *delta.mutable_fight());
    }
    if (delta.ByteSizeLong() == 0) return;
    // A role not in the game gets no message, but listeners of `changed` hear of the edit either
    // way.
    if (server().isInGame(player)) player.send(delta);
    changed.emit(player, delta);
}

void Roles::addExp(Player& player, int64_t exp) {
    int level = of(player).attr().level();
    // A loss stops at 0 and never takes a level away.
    exp = std::max<int64_t>(0, of(player).attr().exp() + exp);
    // Carries the rest from level to level: if level 10 needs 100 and level 11 needs 150, a total
    // of 260 at level 10 ends at level 12 with 10 left. At the highest level the experience just
    // piles up.
    for (; level < maxLevel() && exp >= gameconfig::levelVO().at(level).exp(); ++level) {
        exp -= gameconfig::levelVO().at(level).exp();
    }
    // Several levels gained at once are reached in one step, so `levelChanged` fires once.
    if (level != of(player).attr().level()) return reachLevel(player, level, exp);
    change(player, [&](p_role_detail& role) { role.mutable_attr()->set_exp(exp); });
}

void Roles::setLevel(Player& player, int level) {
    // Experience starts again at 0, and `levelChanged` fires even when the level is the same.
    reachLevel(player, std::clamp(level, 1, maxLevel()), 0);
}

// The order matters: `computeAttributes` reads the level from the record, and `fillUp` needs the
// new maxima. A dead role isn't filled up, as that would give it life while its status says dead.
// Listeners of `levelChanged` run last and see the finished record.
void Roles::reachLevel(Player& player, int level, int64_t exp) {
    change(player, [&](p_role_detail& role) {
        role.mutable_attr()->set_level(level);
        role.mutable_attr()->set_exp(exp);
        computeAttributes(player);
        if (role.base().status() != ROLE_STATUS_DEAD) fillUp(role);
    });
    levelChanged.emit(player);
}

// Negative amounts take away. Both results stay between 0 and the maximum: 30 life and a gain of
// 100 with a maximum of 80 gives 80.
void Roles::restore(Player& player, int64_t hp, int64_t mp) {
    change(player, [&](p_role_detail& role) {
        moxproto::p_role_fight& fight = *role.mutable_fight();
        fight.set_hp(std::clamp<int64_t>(fight.hp() + hp, 0, fight.max_hp()));
        fight.set_mp(std::clamp<int64_t>(fight.mp() + mp, 0, fight.max_mp()));
    });
}

void Roles::addLine(AttributeLine line) {
    // Looked up only for the exception, so a line naming an undefined attribute fails when it is
    // added rather than at the first computation. The ids that `gains` returns are known only per
    // player and aren't checked here.
    for (const AttributeLine::Column& column : line.columns) attributes_.at(column.adds);
    lines_.push_back(std::move(line));
}

int64_t Roles::further(Player& player, std::string_view id) {
    const auto& further = of(player).fight().further();
    const auto found = further.find(std::string(id));
    return found == further.end() ? 0 : found->second;
}

// For a domain whose line now gives something else; the client hears only of the figures that
// really changed.
void Roles::refresh(Player& player) {
    change(player, [&](p_role_detail&) { computeAttributes(player); });
}

// A line that says what power it gives gives that; every other line, and the level, give what their attributes are
// worth. The further attributes that the role no longer has stay at 0, so that a client that merges the change
// forgets them.
void Roles::computeAttributes(Player& player) const {
    p_role_detail& role = of(player);
    moxproto::p_role_fight& fight = *role.mutable_fight();
    const int category = role.attr().category();
    // The ids are noted before the map is cleared, so that the lost ones can be put back with 0 at
    // the end.
    std::vector<std::string> had;
    for (const auto& [id, value] : fight.further()) had.push_back(id);
    fight.clear_further();
    setAttributesOfLevel(fight, category, role.attr().level());
    // Two sums run from here: `fight` takes every line, `worth` only the level and the lines
    // without a stated power.
    moxproto::p_role_fight worth = fight;
    int64_t stated = 0;
    for (const AttributeLine& line : lines_) {
        // A fresh share for each line lets the same figures go into both sums.
        moxproto::p_role_fight share;
        if (line.rows)
            for (const config::Row& row : line.rows(player)) line.add(attributes_, row, category, share);
        if (line.gains)
            for (const AttributeLine::Gain& gain : line.gains(player))
                attributes_.add(gain.adds, gain.value, category, share);
        addShare(fight, share);
        if (line.power)
            stated += line.power(player);
        else
            addShare(worth, share);
    }
    // Leaves a value that was computed again as it is and adds 0 only where the id is gone.
    for (const std::string& id : had) fight.mutable_further()->try_emplace(id, 0);
    // Current life is capped, never raised: 900 becomes 800 when the maximum falls to 800.
    fight.set_hp(std::min(fight.hp(), fight.max_hp()));
    fight.set_mp(std::min(fight.mp(), fight.max_mp()));
    // With 2000 life, 150 attack, defences of 40 and 60 and a stated 300, this gives 1000 + 1500 +
    // 500 + 300 = 3300. Mana and further attributes have no weight of their own here.
    role.mutable_attr()->set_combat_power(worth.max_hp() / 2 + worth.attack() * 10 +
                                          (worth.defence() + worth.magic_defence()) * 5 + stated);
}

int64_t Roles::money(Player& player, MoneyType type) {
    return (of(player).attr().*currency(type).held)();
}

// Bound money is the default: only the two "_unbind" kinds give unbound money, and a kind that
// doesn't begin with "silver" counts as gold.
MoneyType Roles::moneyOf(const config::Amount& price) {
    if (price.kind.starts_with("silver")) return price.kind == "silver_unbind" ? MONEY_TYPE_SILVER : MONEY_TYPE_BSILVER;
    return price.kind == "gold_unbind" ? MONEY_TYPE_GOLD : MONEY_TYPE_BGOLD;
}

// Takes money too, with a negative amount, but knows no fallback and throws on an overdraft.
// Prices therefore go through `pay`.
void Roles::addMoney(Player& player, MoneyType type, int64_t amount) {
    const int64_t total = money(player, type) + amount;
    if (total < 0) throw std::logic_error(fmt::format("{} would overdraw money of type {}", player.name, int(type)));
    change(player, [&](p_role_detail& role) { (role.mutable_attr()->*currency(type).set)(total); });
}

// Returns 0 when the price can be met and takes nothing. A bound silver price of 100 with 30 held
// asks silver for the other 70; if that is short as well, the answer is 5 rather than 6.
int Roles::lacks(Player& player, MoneyType type, int64_t amount) {
    const Currency& kind = currency(type);
    const int64_t lack = amount - money(player, type);
    // A negative price is refused, since paying it would add money.
    if (amount < 0 || (lack > 0 && !kind.fallback)) return kind.lackError;
    if (lack > 0 && lacks(player, *kind.fallback, lack) != 0)
        return kind.lackOfBothError ? kind.lackOfBothError : kind.lackError;
    return 0;
}

int Roles::pay(Player& player, MoneyType type, int64_t amount) {
    // Covers the fallback too, so a price is taken whole or not at all.
    if (const int error = lacks(player, type, amount)) return error;
    const int64_t held = money(player, type);
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): lacks has found a fallback that covers what is not held
    if (amount > held) pay(player, *currency(type).fallback, amount - held);
    addMoney(player, type, -std::min(amount, held));
    // Emitted once for each kind of money drawn on: for 100 with 30 bound held, first 70 of the
    // fallback, then 30 of the bound.
    if (amount > 0) paid.emit(player, type, std::min(amount, held));
    return 0;
}

int64_t Roles::score(Player& player, int type) {
    return valueOr(player.counters, scoreKey(type));
}

void Roles::addScore(Player& player, int type, int64_t amount) {
    player.counters[scoreKey(type)] += amount;
    moxproto::m_role_score_change_toc news;
    news.set_type(type);
    // The message carries the change, whereas `queryScore` answers with the total.
    news.set_score(amount);
    if (amount != 0 && server().isInGame(player)) player.send(news);
}

int Roles::payScore(Player& player, int type, int64_t amount) {
    // A negative amount would raise the score, so it is refused like a missing one.
    if (amount < 0 || score(player, type) < amount) return ERR_SCORE_NOT_ENOUGH;
    addScore(player, type, -amount);
    return 0;
}

void Roles::queryScore(Player& player, const moxproto::m_role_score_query_tos& request) {
    moxproto::m_role_score_query_toc reply;
    reply.set_type(request.type());
    reply.set_score(score(player, request.type()));
    player.send(reply);
}

void Roles::listTitles(Player& player, const moxproto::m_role_titles_tos&) {
    sendTitles(player);
}

// Titles lie outside what `change` compares, so they need this message of their own.
void Roles::sendTitles(Player& player) {
    moxproto::m_role_titles_toc reply;
    *reply.mutable_titles() = of(player).titles();
    *reply.mutable_cur_title() = of(player).cur_title();
    player.send(reply);
}

void Roles::dismount(Player& player, const moxproto::m_role_mount_down_tos&) {
    change(player, [](p_role_detail& role) { role.mutable_attr()->mutable_skin()->set_mounts(0); });
}

void Roles::cure(Player& player, const moxproto::m_role2_npc_recure_tos&) {
    const int64_t price = gameconfig::misc_config().at("npc_recure_cost").value().asAmount().amount;
    moxproto::m_role2_npc_recure_toc reply;
    // Bound silver is drawn first and silver makes up the rest. The role is filled up only once
    // this has succeeded, and that change reaches the client before the reply.
    reply.set_err_code(pay(player, MONEY_TYPE_BSILVER, price));
    if (reply.err_code() == 0) change(player, fillUp);
    player.send(reply);
}

void Roles::setSkin(Player& player, const moxproto::m_skin_set_tos& request) {
    // Other kinds are ignored without an answer.
    if (request.kind() != SKIN_KIND_HAT) return;
    change(player, [&](p_role_detail& role) { role.mutable_attr()->mutable_skin()->set_hat(request.value()); });
}

void Roles::sendUpgrades(Player& player, const moxproto::m_jinjie_skill_info_tos&) {
    moxproto::m_role_upgrade_infos_toc reply;
    *reply.mutable_infos() = of(player).equip_upgrade_infos();
    player.send(reply);
}

DEVSERVER_DOMAIN(Roles);

}  // namespace devserver
