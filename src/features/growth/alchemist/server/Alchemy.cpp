/*
 * Serves the alchemist's requests on the development server, with one saved message per role
 * holding segment, proficiency, specialisation and points. A handler checks the request, takes
 * payment, changes that message or the goods, and then answers. Re-rolled attributes live on the
 * goods themselves, and the role's attributes pick them up through a line registered at start, so
 * a change to a worn piece has to be followed by a refresh. The same roll function fills the goods
 * in play and the prepared weapons for tests and the developer's kit.
 */
#include "features/growth/alchemist/server/Alchemy.h"

#include <algorithm>

#include "base/Random.h"
#include "devserver/core/Scripts.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "game/items/ItemConstant.h"
#include "tables/alchemist_attr.h"
#include "tables/alchemist_div.h"
#include "tables/alchemist_focus.h"
#include "tables/alchemist_level.h"
#include "tables/itemVO.h"

namespace devserver {
namespace {

using State = moxproto::m_alchemist_info_toc;

constexpr int64_t ENHANCER_1 = 20000633, ENHANCER_2 = 20000634;
constexpr int64_t SEGMENT_KEY = 100;
constexpr int ROLLED_ATTRIBUTES = 3;
/// A one-key re-roll stops after so many rolls, if the stars never come.
constexpr int MOST_ONE_KEY_ROLLS = 50;
constexpr int ADEPT_GRADE = 22;
constexpr int64_t ADEPT_TYPE_STEP = 10000, ADEPT_CLASS_STEP = 1000, ADEPT_TIER = 21;
/// The tier of the developer's kit, whose pieces ask rebirth tier 21 (the adept's ask 23), so that a role at the
/// alchemist's tier 22 may put them on.
constexpr int64_t KIT_TIER = 20;

/// The rinse attributes that are the role's own figures or the shared vocabulary's, by their `alchemist_attr` id; the
/// skill attributes after them are the line's own. An attribute of one class counts only for a role of that class, by
/// the row's `category`.
using Line = AttributeLine;
// Several ids may share one attribute: 1, 2 and 3 all add to attack.
constexpr std::pair<int64_t, const char*> SHARED_ATTRIBUTES[] = {
    {1, attribute::ATTACK},        {2, attribute::ATTACK},
    {3, attribute::ATTACK},        {4, attribute::DEFENCE},
    {5, attribute::MAGIC_DEFENCE}, {6, attribute::LIFE},
    {7, attribute::LIFE},          {8, attribute::LIFE},
    {9, attribute::DAMAGE},        {10, attribute::DAMAGE_TAKEN_LESS},
    {11, attribute::HIT},          {12, attribute::DODGE},
    {13, attribute::CRIT},         {14, attribute::CRIT_DAMAGE},
    {15, attribute::TOUGHNESS},
};

// Key 9 gives the shared damage attribute; a key outside the table, such as 20, gives
// "alchemist20". Definitions and gains both take their ids from here, so the two match.
std::string attributeIdOf(int64_t key) {
    const auto* shared = std::ranges::find(SHARED_ATTRIBUTES, key, &std::pair<int64_t, const char*>::first);
    return shared != std::end(SHARED_ATTRIBUTES) ? shared->second : "alchemist" + std::to_string(key);
}

/// The skill attributes of the rinse, under their names, in hundredths of a percent where the row says so.
void defineAttributes(RoleAttributes& attributes) {
    for (const auto row : gameconfig::alchemist_attr()) {
        const std::string id = attributeIdOf(row.id());
        // An id that is already defined keeps its definition, which also covers several rows that
        // map to one shared attribute.
        if (row.id() == 0 || attributes.contains(id)) continue;
        attributes.define(
            {.id = id,
             .name = row.attr_name(),
             .unit = row.is_percent() == 1 ? RoleAttribute::Unit::HUNDREDTHS : RoleAttribute::Unit::POINTS});
    }
}

/// The rolled values of every worn piece, as the role's attributes.
std::vector<Line::Gain> wornGains(Player& player) {
    std::vector<Line::Gain> gains;
    const int category = Roles::of(player).attr().category();
    for (const Goods& worn : Equipment::worn(player)) {
        for (const auto& prop : worn.alchemist_prop_list()) {
            const auto row = gameconfig::alchemist_attr().find(prop.key());
            // A key without a row adds nothing, nor does an attribute of another class; category 0
            // counts for every class.
            if (!row || row->id() == 0 || (row->category() != 0 && row->category() != category)) continue;
            gains.push_back({attributeIdOf(prop.key()), prop.value()});
        }
    }
    return gains;
}

// Returns a reference into the role's saved data, so writes through it are what later requests
// see. The stored type is also the answer to the info request, which is why it can be sent as it
// is.
State& state(Player& player) {
    return player.saved<State>("alchemist");
}

/// The worn or bag goods of that id.
Goods* findEquip(Player& player, int64_t id, bool inBag) {
    // The pointer leads into the bag or the worn list and is null when the id isn't there; look
    // the goods up again after changing that container.
    if (inBag) return Bag::container(player).find(id);
    auto& worn = Equipment::worn(player);
    const auto found = std::ranges::find_if(worn, [id](const Goods& each) { return each.id() == id; });
    return found == worn.end() ? nullptr : &*found;
}

/// The specialisation whose wear positions hold the goods, 0 for none.
int64_t specializationOf(const Goods& goods) {
    for (const auto row : gameconfig::alchemist_focus())
        if (std::ranges::count(row.equip_type(), goods.loadposition() != 0 ? goods.loadposition() : goods.type()) > 0)
            return row.id();
    return 0;
}

// Draws a division by weight. A row counts with weight plus weight2 when the enhancer is the one
// named in its add2, otherwise with weight plus weight1, so the enhancer shifts the odds and
// guarantees nothing. If nothing can be drawn, the result is division 1.
int64_t rollDiv(int64_t enhancer) {
    const auto rows = gameconfig::alchemist_div();
    const auto drawn = Random::byWeight(rows, [enhancer](const gameconfig::alchemist_divRow& row) {
        return row.weight() + (enhancer == row.add2() ? row.weight2() : row.weight1());
    });
    return drawn == std::ranges::end(rows) ? 1 : (*drawn).div_id();
}

/// The limit of an attribute at a segment for a specialisation.
int64_t limitOf(const gameconfig::alchemist_attrRow& attr, int64_t segment, int64_t major) {
    // Each segment has its own column, limit3 for segment 3, holding pairs of specialisation and
    // limit. A missing column or pair gives 0, which the roll then raises to a value of 1.
    const auto cell = attr.cell("limit" + std::to_string(segment));
    if (cell.isAbsent()) return 0;
    for (const auto& tuple : cell.asTuples())
        if (tuple.size() >= 2 && tuple.at(0) == major) return tuple.at(1);
    return 0;
}

struct Roll {
    std::vector<moxproto::p_goods::AlchemistProp> props;
    int64_t bestStar = 0;
    int64_t score = 0;
};

// Makes one complete set: first the segment mark, then up to three attributes. Each draw is
// independent, so an attribute can come up twice. An unknown specialisation, or one without
// attributes, gives an empty set without even the mark.
Roll roll(int64_t segment, int64_t major, int64_t enhancer) {
    Roll result;
    const auto focus = gameconfig::alchemist_focus().find(major);
    if (!focus || focus->arr_type().empty()) return result;
    moxproto::p_goods::AlchemistProp mark;
    mark.set_key(SEGMENT_KEY);
    mark.set_value(segment);
    result.props.push_back(mark);
    const int64_t divs = gameconfig::alchemist_div().allcount();
    for (int n = 0; n < ROLLED_ATTRIBUTES; ++n) {
        const auto attr = gameconfig::alchemist_attr().find(Random::pick(focus->arr_type()));
        const auto div = gameconfig::alchemist_div().find(rollDiv(enhancer));
        // A draw whose rows are missing is dropped and not repeated, so the set can hold fewer
        // than three attributes.
        if (!attr || !div || attr->id() == 0) continue;
        moxproto::p_goods::AlchemistProp prop;
        prop.set_key(attr->id());
        // The value is the division's share of the limit, rounded down and at least 1. With a
        // limit of 2000 and 18 divisions, division 9 gives 2000 * 9 / 18 = 1000, and division 18
        // the full 2000.
        prop.set_value(
            std::max<int64_t>(1, limitOf(*attr, segment, major) * div->div_id() / std::max<int64_t>(divs, 1)));
        prop.set_value2(div->div_id());
        result.props.push_back(prop);
        result.bestStar = std::max(result.bestStar, div->star());
        result.score += div->score();
    }
    return result;
}

/// The rebirth piece of the re-roll's tier for the role's class at a wear position, 0 where the tables have none.
int64_t adeptPiece(Player& player, int position, int64_t tier = ADEPT_TIER) {
    // The type id is put together from digits: position 3, category 2 and tier 21 give 30000 +
    // 2000 + 21 = 32021. The table lookup then decides whether such an item exists.
    const int64_t typeId = position * ADEPT_TYPE_STEP + Roles::of(player).attr().category() * ADEPT_CLASS_STEP + tier;
    return gameconfig::itemVO().contains(typeId) ? typeId : 0;
}

/// What a re-roll spends and what a reset strips, into the bag: potions, enhancers, a contract of the third
/// specialisation at segment 5, and two weapons that the role has re-rolled at its segment for a specialisation.
void giveMaterials(Server& server, Player& player, int64_t major) {
    auto& bag = server.domain<Bag>();
    bag.addFitted(player, {{ItemId::ALCHEMY_POTION, 60}, {ENHANCER_1, 6}, {ENHANCER_2, 3}});
    Goods contract = Bag::make(player, {ItemId::ALCHEMY_SCROLL, 1});
    // A contract keeps its specialisation in engrave and its segment in reinforce_result; shuffle
    // reads the same two fields.
    contract.set_engrave(3);
    contract.set_reinforce_result(5);
    bag.put(player, contract);
    for (const int64_t tier : {ADEPT_TIER, ADEPT_TIER + 2}) {
        const int64_t typeId = adeptPiece(player, EQUIP_POS_WEAPON, tier);
        // A class without a weapon at this tier gets one weapon fewer.
        if (typeId == 0) continue;
        Goods rolled = Bag::make(player, {typeId, 1});
        // Rolled at the role's current segment, so the level must be set before this runs;
        // enhancer 0 means that none was used.
        for (const auto& prop : roll(state(player).level(), major, 0).props) *rolled.add_alchemist_prop_list() = prop;
        rolled.set_alchemist_signature(Roles::of(player).base().role_name());
        bag.put(player, rolled);
    }
}

/// The cells that `giveMaterials` fills at most, and the two pieces to wear beside them.
constexpr int KIT_CELLS = 8;

}  // namespace

void Alchemy::prepareAdept(Server& server, Player& player, int major) {
    auto& attr = *Roles::of(player).mutable_attr();
    // Only ever raises the grade; a role above 22 keeps its own.
    attr.set_grade(std::max<int>(attr.grade(), ADEPT_GRADE));
    state(player).set_major(major);
    for (auto& worn : Equipment::worn(player)) {
        if (worn.loadposition() != EQUIP_POS_WEAPON && worn.loadposition() != EQUIP_POS_CLOTHES) continue;
        // Changes the type of the goods already worn, so a role wearing nothing at that position
        // gets nothing there. Where the tables have no piece, the old one stays.
        if (const int64_t typeId = adeptPiece(player, worn.loadposition())) worn.set_typeid_(typeId);
    }
    giveMaterials(server, player, major);
}

void Alchemy::giveKit(Player& player) {
    // Three materials, one contract and two weapons take 6 cells, the two pieces to wear make it
    // 8. The check comes before the first item is added, so a refusal leaves the bag as it was.
    if (Bag::container(player).freeCells() < KIT_CELLS)
        throw GameMaster::Refusal{"背包空间不足，请先清理出" + std::to_string(KIT_CELLS) + "格"};
    for (const int position : {EQUIP_POS_WEAPON, EQUIP_POS_CLOTHES})
        if (const int64_t typeId = adeptPiece(player, position, KIT_TIER)) domain<Bag>().addFitted(player, typeId);
    // Rolled for the weapon's specialisation until one is chosen, so that the reset has something to strip.
    giveMaterials(server(), player, state(player).major() != 0 ? state(player).major() : 1);
}

void Alchemy::init() {
    on(&Alchemy::info);
    on(&Alchemy::chooseMajor);
    on(&Alchemy::shuffle);
    on(&Alchemy::reset);
    on(&Alchemy::makeContract);
    on(&Alchemy::fastExp);
    domain<GameMaster>().add({"alchemist",
                              "puts into the bag what the alchemist's re-roll asks: pieces to wear, materials, "
                              "re-rolled weapons"},
                             [this](Player& player, const GameMaster::Arguments&) { giveKit(player); });
    defineAttributes(domain<Roles>().attributes());
    domain<Roles>().addLine({.gains = wornGains});
    // The alchemist ranking is a script; the role's own row shows its segment, specialisation and points.
    server().scripts().offer("alchemist_level", [](Player& player) { return state(player).level(); });
    server().scripts().offer("alchemist_major", [](Player& player) { return state(player).major(); });
    server().scripts().offer("alchemist_score", [](Player& player) { return state(player).score(); });
}

// Sets no specialisation, so a role without one still has to choose before it can re-roll, and
// that first choice costs nothing.
void Alchemy::onCreateVeteran(Player& player) {
    State& alchemist = state(player);
    alchemist.set_level(3);
    alchemist.set_exp(52'000);
    alchemist.set_score(900);
}

void Alchemy::info(Player& player, const moxproto::m_alchemist_info_tos&) {
    player.send(state(player));
}

void Alchemy::chooseMajor(Player& player, const moxproto::m_alchemist_choose_major_tos& request) {
    using Reply = moxproto::m_alchemist_choose_major_toc;
    const auto row = gameconfig::alchemist_focus().find(request.major());
    State& alchemist = state(player);
    // Choosing the current specialisation again is refused before any payment, so it can't cost
    // gold.
    if (!row || request.major() == alchemist.major()) return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
    // Only a switch is paid for. The payment comes before the change, so a role that can't pay
    // keeps its old specialisation.
    if (alchemist.major() != 0) {
        if (const int error = domain<Roles>().pay(player, Roles::moneyOf(row->gold()), row->gold().amount))
            return refuse<Reply>(player, error);
    }
    alchemist.set_major(request.major());
    Reply reply;
    reply.set_major(request.major());
    player.send(reply);
}

// Re-rolls one piece, once or repeatedly with a_key. Everything about the piece, the contract and
// the segment is checked before the first payment. Each pass then pays, rolls and credits points
// and proficiency, and only after the loop is the result written to the goods. A request that runs
// out of materials after some passes still succeeds with the last roll it paid for.
void Alchemy::shuffle(Player& player, const moxproto::m_alchemist_shuffle_tos& request) {
    using Reply = moxproto::m_alchemist_shuffle_toc;
    State& alchemist = state(player);
    Goods* equip = findEquip(player, request.equip_id(), request.in_bag());
    const Goods* contract = request.contract() != 0 ? Bag::container(player).find(request.contract()) : nullptr;
    if (!equip || (request.contract() != 0 && (!contract || contract->typeid_() != ItemId::ALCHEMY_SCROLL)))
        return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
    // A contract overrides the role's own figures where its fields aren't 0. A role of
    // specialisation 1 at segment 3 with a contract of 3 and 5 rolls for specialisation 3 at
    // segment 5, but still pays the price of segment 3.
    const int64_t major = contract && contract->engrave() != 0 ? contract->engrave() : alchemist.major();
    const int64_t segment =
        contract && contract->reinforce_result() != 0 ? contract->reinforce_result() : alchemist.level();
    // The piece must belong to the specialisation being rolled, so with a contract it is the
    // contract's that counts, not the role's.
    if (major == 0 || specializationOf(*equip) != major) return refuse<Reply>(player, ERR_GOODS_WRONG_CATEGORY);
    // Price and proficiency per roll stay those of this row for the whole request, even if gainExp
    // raises the segment between passes.
    const auto level = gameconfig::alchemist_level().find(alchemist.level());
    if (!level) return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
    const int64_t potions = std::max<int64_t>(level->cost_num().num, 1);
    const int times = request.a_key() ? MOST_ONE_KEY_ROLLS : 1;
    Roll best;
    int rolled = 0;
    // Why the rolls stopped: what the role is told when not even the first was made, materials or ingots.
    int stop = 0;
    for (; rolled < times; ++rolled) {
        if (Bag::count(player, ItemId::ALCHEMY_POTION) < potions || Bag::count(player, request.up_item_id()) < 1) {
            stop = ERR_MATERIAL_NOT_ENOUGH;
            break;
        }
        // Money is tested before the materials are removed, so a pass is paid in full or not
        // begun.
        if ((stop = Roles::lacks(player, Roles::moneyOf(level->coin()), level->coin().amount)) != 0) break;
        domain<Bag>().remove(player, ItemId::ALCHEMY_POTION, potions);
        domain<Bag>().remove(player, request.up_item_id(), 1);
        domain<Roles>().pay(player, Roles::moneyOf(level->coin()), level->coin().amount);
        // Each pass replaces the set before it, so the goods receive the latest roll; the points
        // of all passes add up.
        best = roll(segment, major, request.up_item_id());
        alchemist.set_score(alchemist.score() + best.score);
        gainExp(player, level->once_exp());
        if (!request.a_key() || best.bestStar >= request.a_key_to_star()) {
            // Leaving by break skips the loop's own increment, so this pass is counted here.
            // Without it a successful first roll would look like none and be refused below.
            ++rolled;
            break;
        }
    }
    if (rolled == 0) return refuse<Reply>(player, stop);
    // One contract covers the whole request, however many passes it took, and none is spent when
    // no roll was made.
    if (contract) domain<Bag>().consume(player, request.contract(), 1);
    // Materials and contract have left the bag since the first lookup, which may have moved its
    // contents, so the old pointer must not be used.
    equip = findEquip(player, request.equip_id(), request.in_bag());
    if (!equip) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
    // The new set replaces the old one; without clearing, the attributes of both would count.
    equip->clear_alchemist_prop_list();
    for (const auto& prop : best.props) *equip->add_alchemist_prop_list() = prop;
    equip->set_alchemist_signature(Roles::of(player).base().role_name());
    Reply reply;
    *reply.mutable_new_equip() = *equip;
    if (request.in_bag()) domain<Bag>().push(player, {*equip});
    player.send(reply);
    player.send(alchemist);
    // Worn goods feed the role's attributes, which must be worked out again; goods in the bag give
    // none and are only pushed to the client.
    if (!request.in_bag()) domain<Roles>().refresh(player);
}

// Strips all rolled attributes, the segment mark and the signature, free of charge. A piece with
// nothing rolled is refused like one that doesn't exist.
void Alchemy::reset(Player& player, const moxproto::m_alchemist_reset_tos& request) {
    using Reply = moxproto::m_alchemist_reset_toc;
    Goods* equip = findEquip(player, request.equip_id(), request.in_bag());
    if (!equip || equip->alchemist_prop_list().empty()) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
    equip->clear_alchemist_prop_list();
    equip->clear_alchemist_signature();
    Reply reply;
    *reply.mutable_new_equip() = *equip;
    if (request.in_bag()) domain<Bag>().push(player, {*equip});
    player.send(reply);
    if (!request.in_bag()) domain<Roles>().refresh(player);
}

void Alchemy::makeContract(Player& player, const moxproto::m_alchemist_make_contract_tos&) {
    using Reply = moxproto::m_alchemist_make_contract_toc;
    const State& alchemist = state(player);
    const auto level = gameconfig::alchemist_level().find(alchemist.level());
    if (!level || alchemist.major() == 0) return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
    // A free cell is required before payment, so that a paid contract has somewhere to go.
    if (Bag::container(player).freeCells() < 1) return refuse<Reply>(player, ERR_BAG_POS_NOT_ENOUGH);
    if (const int error = domain<Roles>().pay(player, Roles::moneyOf(level->copy_cost()), level->copy_cost().amount))
        return refuse<Reply>(player, error);
    Goods contract = Bag::make(player, {ItemId::ALCHEMY_SCROLL, 1});
    // The contract records today's specialisation and segment; later progress of the role doesn't
    // change it.
    contract.set_engrave(static_cast<int32_t>(alchemist.major()));
    contract.set_reinforce_result(static_cast<int32_t>(alchemist.level()));
    domain<Bag>().put(player, contract);
    player.send(Reply{});
}

void Alchemy::fastExp(Player& player, const moxproto::m_alchemist_fast_exp_tos& request) {
    using Reply = moxproto::m_alchemist_fast_exp_toc;
    const State& alchemist = state(player);
    const auto level = gameconfig::alchemist_level().find(alchemist.level());
    // A segment whose exp is 0 is the last one, with nothing left to buy.
    if (!level || level->exp() == 0) return refuse<Reply>(player, ERR_MAX_LEVEL);
    const int64_t missing = level->exp() - alchemist.exp();
    // Rounds up, so the last purchase may overshoot. With 150 missing and 40 per purchase, (150 +
    // 39) / 40 = 4 purchases are allowed, worth 160. If a purchase is worth nothing, the limit is
    // 0 and every request is refused.
    const int64_t most = level->exp_fast() > 0 ? (missing + level->exp_fast() - 1) / level->exp_fast() : 0;
    if (request.times() < 1 || request.times() > most) return refuse<Reply>(player, ERR_MAX_LEVEL);
    if (const int error =
            domain<Roles>().pay(player, Roles::moneyOf(level->gold()), level->gold().amount * request.times()))
        return refuse<Reply>(player, error);
    gainExp(player, level->exp_fast() * request.times());
    Reply reply;
    // alchemist refers to the saved state, so these are the figures after gainExp.
    reply.set_level(alchemist.level());
    reply.set_exp(alchemist.exp());
    player.send(reply);
}

// Adds proficiency and carries the surplus upward: at 950 of 1000, a gain of 100 leads to the next
// segment with 50. The loop looks up the row anew after each step, so one gain can pass several
// segments, and it stops at a row with exp 0 or none, where proficiency just accumulates. Nothing
// is sent from here; the callers do that.
void Alchemy::gainExp(Player& player, int64_t exp) {
    State& alchemist = state(player);
    alchemist.set_exp(alchemist.exp() + exp);
    for (auto level = gameconfig::alchemist_level().find(alchemist.level());
         level && level->exp() > 0 && alchemist.exp() >= level->exp();
         level = gameconfig::alchemist_level().find(alchemist.level())) {
        alchemist.set_exp(alchemist.exp() - level->exp());
        alchemist.set_level(alchemist.level() + 1);
    }
}

DEVSERVER_DOMAIN(Alchemy);

}  // namespace devserver
