/*
 * Answers the client's soul artifact requests on the local server and feeds the worn artifacts
 * into the role's attributes and power. The state is held in the player's saved messages for the
 * worn list, the depot and the holes, and in daily counters for cultivations, opening tries and
 * shares. An artifact lies in one of the two lists and is found by its type, so a role must never
 * own a type twice; hunting and sharing both check this. Handlers that change what worn artifacts
 * give refresh the role after the change, because the gains are computed from the saved list.
 */
#include <algorithm>
#include <map>
#include <optional>

#include "base/Containers.h"
#include "base/Random.h"
#include "base/Text.h"
#include "config/codes/ChatChannels.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Chat.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "game/items/SoulArtifactElements.h"
#include "proto/chat.pb.h"
#include "proto/hunqi.pb.h"
#include "tables/hunqiHole.h"
#include "tables/hunqiProperty.h"
#include "tables/hunqiVO.h"
#include "tables/hunqi_up.h"
#include "tables/itemVO.h"
#include "tables/shop2.h"

namespace devserver {
namespace {

using moxproto::p_hunqi;
using Artifacts = google::protobuf::RepeatedPtrField<p_hunqi>;

constexpr int HOLES = 8;
constexpr int64_t UNLOCKS_A_DAY = 3;
/// The tables give no daily limit of cultivations; this is the local server's.
constexpr int64_t REFINES_A_DAY = 50;
constexpr int BUY_REFINES = 2, MOST_BOUGHT = 100;
constexpr double DOUBLE_CHANCE = 0.1;
constexpr int ELEMENTS = 5;
constexpr int32_t RESET_DONE = 234031;
constexpr int64_t UNSEAL_STONE_OFFER = 1002013;
// The handlers compare with these values and treat all others as the opposite case: cultivating up
// to the next level, taking off, asking for the holes, and the ordinary conversion.
constexpr int REFINE_ONCE = 1, PUT_ON = 1, HOLE_OPEN = 2, ADVANCED_CONVERSION = 2;
/// What the ready-made role owns: types worn in holes 1 and 3, types in the depot, open holes and items.
constexpr int64_t VETERAN_WORN[] = {1440032, 1440035};
constexpr int64_t VETERAN_DEPOT[] = {1430006, 1460005, 1450006};
constexpr int VETERAN_OPEN_HOLES = 3;
constexpr int64_t CULTIVATION_ITEMS = 40, UNSEAL_STONES = 60;
constexpr int64_t SHARES_A_DAY = 3;

// The reference leads into the saved message itself, so a change through it is what sendWorn sends
// next.
Artifacts& worn(Player& player) {
    return *player.saved<moxproto::m_hunqi_info_toc>("hunqi.worn").mutable_equip_list();
}

Artifacts& depot(Player& player) {
    return *player.saved<moxproto::m_hunqi_depot_info_toc>("hunqi.depot").mutable_goods_lst();
}

// Adds the positions that are still missing and leaves the present ones alone: an empty record
// gets 1 to 8 with hole 1 open. Position p therefore stands at index p - 1, on which mayOpen and
// open rely.
moxproto::m_hunqi_hole_info_toc& holes(Player& player) {
    auto& saved = player.saved<moxproto::m_hunqi_hole_info_toc>("hunqi.holes");
    for (int position = saved.hole_info_size() + 1; position <= HOLES; ++position) {
        auto& hole = *saved.add_hole_info();
        hole.set_position(position);
        hole.set_is_open(position == 1);
    }
    return saved;
}

// The pointer leads into the list and must not be used after its record has been removed; null
// when the type is absent.
p_hunqi* findIn(Artifacts& list, int64_t typeId) {
    for (auto& record : list) {
        if (record.typeid_() == typeId) return &record;
    }
    return nullptr;
}

// Looks among the worn ones first, then in the depot; null means that the role does not own the
// type.
p_hunqi* owned(Player& player, int64_t typeId) {
    p_hunqi* record = findIn(worn(player), typeId);
    return record ? record : findIn(depot(player), typeId);
}

// A new artifact of level 1 with a random element; position 0 means that it is not worn. A type
// without an item row still gives a record, with type 0 and an empty name.
p_hunqi artifactOf(int64_t typeId, int loadposition = 0) {
    p_hunqi record;
    const auto item = gameconfig::itemVO().find(typeId);
    record.set_typeid_(typeId);
    record.set_type(item ? static_cast<int32_t>(item->kind()) : 0);
    record.set_name(item ? item->name() : "");
    record.set_reinforce_result(1);
    record.set_wuxing(static_cast<int32_t>(Random::between(1, ELEMENTS)));
    record.set_bind(true);
    record.set_loadposition(loadposition);
    return record;
}

/// The attribute types that are the role's own figures or the shared vocabulary's, and how many of the attribute's
/// units one of the artifact's makes: its damage and its damage taken less are whole percents, which the role's
/// record keeps in hundredths.
struct Shared {
    int64_t type;
    const char* id;
    // With 100, a figure of 5 is added to the role as 500.
    int64_t scale = 1;
};
constexpr Shared SHARED[] = {
    {1, attribute::ATTACK},
    {2, attribute::MAGIC_ATTACK},
    {3, attribute::DAOSHU_ATTACK},
    {4, attribute::DEFENCE},
    {5, attribute::MAGIC_DEFENCE},
    {6, attribute::LIFE},
    {19, attribute::DAMAGE_TAKEN_LESS, 100},
    {20, attribute::DAMAGE, 100},
};
/// The types up to this one give points (attacks and resistances against a class, blocks); those after it whole
/// percents (potions, teleport items, skill chances, speed), as their effect texts say.
constexpr int64_t LAST_TYPE_IN_POINTS = 15;

// The one place that forms this id, since defineAttributes registers it and attributeOf refers to
// it: type 7 gives "hunqi7".
std::string ownAttributeId(int64_t type) {
    return "hunqi" + std::to_string(type);
}

/// The attribute of the role's record that an artifact's attribute type adds to, and its scale; none for a type that
/// no name row knows.
std::optional<std::pair<std::string, int64_t>> attributeOf(int64_t type) {
    // The shared types come first, so one that also has a name row still goes to the role's own
    // figure; defineAttributes leaves out the same types.
    const auto* shared = std::ranges::find(SHARED, type, &Shared::type);
    if (shared != std::end(SHARED)) return std::pair<std::string, int64_t>{shared->id, shared->scale};
    if (!gameconfig::hunqiProperty().contains(type)) return std::nullopt;
    return std::pair<std::string, int64_t>{ownAttributeId(type), 1};
}

/// Every attribute type of the artifacts that the role's figures and the vocabulary lack, under its name. The table
/// lists a type twice, and the later row holds.
void defineAttributes(RoleAttributes& attributes) {
    // Collected in a map first, so a type listed twice is defined once.
    std::map<int64_t, std::string> names;
    for (const auto row : gameconfig::hunqiProperty()) names[row.attr_type()] = row.attr_name_cn();
    for (const auto& [type, name] : names) {
        if (std::ranges::count(SHARED, type, &Shared::type) > 0) continue;
        using Unit = RoleAttribute::Unit;
        attributes.define({.id = ownAttributeId(type),
                           .name = name,
                           .unit = type <= LAST_TYPE_IN_POINTS ? Unit::POINTS : Unit::PERCENT});
    }
}

/// What a worn artifact's element makes of one of its figures.
int64_t withElement(const p_hunqi& record, int64_t value) {
    return value +
           soulArtifactElements::bonusOf(soulArtifactElements::ratingOf(record.typeid_(), record.wuxing()), value);
}

// The table key joins type and level: 1440035 at level 4 is 144003504. This holds up to level 99,
// as 100 would run into the next type's keys. Empty when the table has no such row.
std::optional<gameconfig::hunqi_upRow> levelOf(const p_hunqi& record) {
    return gameconfig::hunqi_up().find(record.typeid_() * 100 + record.reinforce_result());
}

/// What the worn artifacts add to the role: each one's attribute at its level, with what its element adds, as the
/// tip's effect and its 五行加成 say. A type that no name row knows is skipped.
std::vector<AttributeLine::Gain> wornGains(Player& player) {
    std::vector<AttributeLine::Gain> gains;
    for (const p_hunqi& record : worn(player)) {
        const auto row = levelOf(record);
        const auto adds = row ? attributeOf(row->attr_type()) : std::nullopt;
        // The bonus is taken on the table's figure and the sum is scaled afterwards: a figure of 5
        // with a bonus of 1 at scale 100 gives 600.
        if (adds) gains.push_back({adds->first, withElement(record, row->attr()) * adds->second});
    }
    return gains;
}

/// The power of the worn artifacts, as the tip gives it: 基础战斗力 and 五行加成战斗力.
int64_t artifactPower(Player& player) {
    int64_t power = 0;
    for (const p_hunqi& record : worn(player))
        if (const auto row = levelOf(record)) power += withElement(record, row->combat_power());
    return power;
}

// Deletes the first record of the type and leaves the list as it is when there is none.
void removeFrom(Artifacts& list, int64_t typeId) {
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].typeid_() == typeId) {
            list.DeleteSubrange(i, 1);
            return;
        }
    }
}

// The experience that leads from this level to the next, under the same key as levelOf. 0 also
// stands for a missing row, and callers read it as the top level.
int64_t expNeeded(int64_t typeId, int64_t level) {
    const auto row = gameconfig::hunqi_up().find(typeId * 100 + level);
    return row ? row->exp() : 0;
}

/// Adds experience and raises the level while it suffices; false at the top level.
bool addExp(p_hunqi& record, int64_t exp) {
    int64_t needed = expNeeded(record.typeid_(), record.reinforce_result());
    if (needed <= 0) return false;
    record.set_exp(record.exp() + exp);
    // One gain can raise several levels, and the rest carries over. With 90 experience, a gain of
    // 200 and levels that need 100 and 150, 290 becomes 190 and then 40, two levels higher.
    while (needed > 0 && record.exp() >= needed) {
        record.set_exp(record.exp() - needed);
        record.set_reinforce_result(record.reinforce_result() + 1);
        needed = expNeeded(record.typeid_(), record.reinforce_result());
    }
    // At the top level there is nothing left to fill, so the remainder is dropped.
    if (needed <= 0) record.set_exp(0);
    return true;
}

}  // namespace

/// Soul artifacts: the worn list in eight holes, the depot, holes opened for items or diamonds with a chance,
/// hunts paid in diamonds, cultivations counted by the day, and resets that give the cultivation items back.
class Horcruxes : public Domain {
    void init() override {
        on(&Horcruxes::sendWorn);
        on(&Horcruxes::sendDepot);
        on(&Horcruxes::holeInfo);
        on(&Horcruxes::refineTimes);
        on(&Horcruxes::buyRefineTimes);
        on(&Horcruxes::showWorn);
        on(&Horcruxes::hunt);
        on(&Horcruxes::equip);
        on(&Horcruxes::refine);
        on(&Horcruxes::degrade);
        on(&Horcruxes::depotUpdate);
        on(&Horcruxes::shareList);
        on(&Horcruxes::copyShare);
        on(&Horcruxes::convert);
        // Defines the attributes whose ids wornGains uses in the line added next.
        defineAttributes(domain<Roles>().attributes());
        domain<Roles>().addLine({.gains = wornGains, .power = artifactPower});
    }

    void onCreateVeteran(Player& player) override {
        // The positions come out as 1 and 3. With the first three holes open, hole 2 stays free
        // for trying a put-on.
        for (int i = 0; const int64_t typeId : VETERAN_WORN) *worn(player).Add() = artifactOf(typeId, 1 + 2 * i++);
        for (const int64_t typeId : VETERAN_DEPOT) *depot(player).Add() = artifactOf(typeId);
        worn(player)[0].set_reinforce_result(3);
        worn(player)[0].set_exp(5000);
        // This call creates the hole entries, so the loop can change the first three by index.
        auto& open = holes(player);
        for (int i = 0; i < VETERAN_OPEN_HOLES; ++i) open.mutable_hole_info(i)->set_is_open(true);
        domain<Bag>().addFitted(player, soulArtifactElements::settings().refine_consume_item(), CULTIVATION_ITEMS,
                                true);
        const auto hole = gameconfig::hunqiHole().find(2);
        if (hole) domain<Bag>().addFitted(player, hole->needItem1(), UNSEAL_STONES, true);
    }

    void sendWorn(Player& player, const moxproto::m_hunqi_info_tos&) {
        player.send(player.saved<moxproto::m_hunqi_info_toc>("hunqi.worn"));
    }

    void sendDepot(Player& player, const moxproto::m_hunqi_depot_info_tos&) {
        player.send(player.saved<moxproto::m_hunqi_depot_info_toc>("hunqi.depot"));
    }

    void depotUpdate(Player& player, const moxproto::m_hunqi_depot_update_tos&) {
        player.send(moxproto::m_hunqi_depot_update_toc());
    }

    void refineTimes(Player& player, const moxproto::m_hunqi_refine_times_tos&) {
        moxproto::m_hunqi_refine_times_toc reply;
        reply.set_left_refine_times(static_cast<int32_t>(player.leftToday("hunqi.refines", REFINES_A_DAY)));
        player.send(reply);
    }

    /// Names a worn artifact in the world channel.
    void showWorn(Player& player, const moxproto::m_goods_show_goods_tos& request) {
        const auto& list = worn(player);
        const auto* shown =
            findIf(list, [&](const p_hunqi& each) { return each.loadposition() == request.loadposition(); });
        // A position at which nothing is worn gets no answer.
        if (!shown) return;
        const auto item = gameconfig::itemVO().find(shown->typeid_());
        domain<Chat>().say(
            player, CHANNEL_SIGN::WORLD,
            "[" + (item ? item->name() : std::string()) + "] Lv." + text::number(shown->reinforce_result()));
        player.send(moxproto::m_goods_show_goods_toc());
    }

    /// More refines of today, each for the ingots of the settings.
    void buyRefineTimes(Player& player, const moxproto::m_hunqi_buy_refine_times_tos& request) {
        using Reply = moxproto::m_hunqi_buy_refine_times_toc;
        // The count is checked before it enters the price, which would be zero or negative for a
        // count below 1.
        if (request.type() != BUY_REFINES || request.num() < 1 || request.num() > MOST_BOUGHT)
            return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
        // pay returns 0 on success and otherwise the code with which the request is refused.
        if (const int code = domain<Roles>().pay(player, MONEY_TYPE_BSILVER,
                                                 soulArtifactElements::settings().consume_silver() * request.num()))
            return refuse<Reply>(player, code);
        // Lowers the used count instead of raising the limit. After 50 uses, 10 bought ones leave
        // 40 used; bought before the first use they leave -10, and refine then runs 60 times that
        // day.
        player.daily("hunqi.refines") -= request.num();
        Reply reply;
        reply.set_left_refine_times(static_cast<int32_t>(player.leftToday("hunqi.refines", REFINES_A_DAY)));
        player.send(reply);
    }

    void hunt(Player& player, const moxproto::m_hunqi_fetch_tos&) {
        // A weighted draw: each type not yet owned goes in as often as its prob says. Weights 3
        // and 1 make four entries, so the first type comes up three times in four. Owned types add
        // none.
        std::vector<int64_t> unowned;
        for (const auto row : gameconfig::hunqiVO()) {
            for (int64_t weight = 0; weight < row.prob() && !owned(player, row.type_id()); ++weight)
                unowned.push_back(row.type_id());
        }
        const std::vector<config::Item> consolation{{soulArtifactElements::settings().fail_award(), 1, true}};
        // Room matters for the consolation item alone, as a hunted artifact goes to the depot. It
        // is checked before paying, so a full bag costs no diamonds.
        if (unowned.empty() && !domain<Bag>().fits(player, consolation))
            return refuse<moxproto::m_hunqi_fetch_toc>(player, ERR_BAG_POS_NOT_ENOUGH);
        if (const int code =
                domain<Roles>().pay(player, MONEY_TYPE_GOLD, soulArtifactElements::settings().advanced_gold()))
            return refuse<moxproto::m_hunqi_fetch_toc>(player, code);
        moxproto::m_hunqi_fetch_toc reply;
        if (unowned.empty()) {
            // Every type is owned: the consolation item goes into the bag.
            const int64_t award = consolation.front().typeid_;
            domain<Bag>().addFitted(player, consolation);
            auto& gained = *reply.add_goods();
            gained.set_typeid_(award);
            const auto item = gameconfig::itemVO().find(award);
            gained.set_name(item ? item->name() : "");
        } else {
            // Drawn once and then copied to both the depot and the reply, so the client sees the
            // element that was saved.
            const p_hunqi record = artifactOf(Random::pick(unowned));
            *depot(player).Add() = record;
            *reply.add_goods() = record;
        }
        player.send(reply);
    }

    // The lowest open position that no worn artifact occupies, or 0 when there is none. With 1 to
    // 3 open and artifacts at 1 and 3 it is 2.
    int freeHole(Player& player) {
        for (const auto& hole : holes(player).hole_info()) {
            const bool used = std::ranges::any_of(
                worn(player), [&](const p_hunqi& r) { return r.loadposition() == hole.position(); });
            if (hole.is_open() && !used) return hole.position();
        }
        return 0;
    }

    // The request names the artifact but not a hole: the server picks the first free one. The two
    // lists change together, so the artifact ends up in exactly one of them.
    void equip(Player& player, const moxproto::m_hunqi_equip_tos& request) {
        moxproto::m_hunqi_equip_toc reply;
        reply.set_type(request.type());
        if (request.type() == PUT_ON) {
            p_hunqi* record = findIn(depot(player), request.goods_id());
            if (!record) return refuse<moxproto::m_hunqi_equip_toc>(player, ERR_GOODS_NOT_FOUND);
            const auto item = gameconfig::itemVO().find(record->typeid_());
            // 0 means no limit to a class, and an item without a row is treated the same way.
            const int64_t category = item ? item->category_limit() : 0;
            if (category != 0 && category != Roles::of(player).attr().category())
                return refuse<moxproto::m_hunqi_equip_toc>(player, ERR_GOODS_WRONG_CATEGORY);
            const int hole = freeHole(player);
            if (hole == 0) return refuse<moxproto::m_hunqi_equip_toc>(player, ERR_CONDITION_NOT_MET);
            // Copied before the removal, because record points into the list from which it is
            // about to be deleted.
            p_hunqi moved = *record;
            moved.set_loadposition(hole);
            removeFrom(depot(player), moved.typeid_());
            *worn(player).Add() = moved;
            *reply.add_equip() = moved;
        } else {
            p_hunqi* record = findIn(worn(player), request.goods_id());
            if (!record) return refuse<moxproto::m_hunqi_equip_toc>(player, ERR_GOODS_NOT_FOUND);
            p_hunqi moved = *record;
            // Frees the hole, since freeHole goes by the positions of the worn records.
            moved.set_loadposition(0);
            removeFrom(worn(player), moved.typeid_());
            *depot(player).Add() = moved;
            *reply.add_equip() = moved;
        }
        player.send(reply);
        // Comes after the move because the attributes and the power are computed from the worn
        // list.
        domain<Roles>().refresh(player);
    }

    void holeInfo(Player& player, const moxproto::m_hunqi_hole_info_tos& request) {
        auto& saved = holes(player);
        // A reference to the day's counter: open raises it, so the tries left in the reply below
        // already include this one.
        int64_t& unlocked = player.daily("hunqi.unlocks");
        bool opened = true;
        if (request.type() == HOLE_OPEN) {
            // A refused opening costs nothing and is told in words: the hole reply can only say that a paid try
            // failed.
            if (const int code = mayOpen(player, request.position(), unlocked)) return refuseByNotice(player, code);
            opened = open(player, request.position(), unlocked);
        }
        // The saved message doubles as the reply, so its type, result and tries left are written
        // anew for each answer. A mere query reports success.
        saved.set_type(request.type());
        saved.set_is_succ(opened);
        saved.set_unlock_times(static_cast<int32_t>(std::max<int64_t>(UNLOCKS_A_DAY - unlocked, 0)));
        player.send(saved);
    }

    /// 0 when the hole at that position may be tried today, else why not.
    int mayOpen(Player& player, int position, int64_t unlocked) {
        // Changes nothing. The checks run from the position through the day's tries and the tier
        // to the payment, and the first that fails decides what the player is told.
        auto& saved = holes(player);
        if (position < 1 || position > saved.hole_info_size() || saved.hole_info(position - 1).is_open())
            return ERR_CONDITION_NOT_MET;
        const auto row = gameconfig::hunqiHole().find(position);
        if (!row) return ERR_CONDITION_NOT_MET;
        if (unlocked >= UNLOCKS_A_DAY) return ERR_TIMES_NOT_ENOUGH;
        if (Roles::of(player).attr().grade() < row->jingjie()) return ERR_GRADE_NOT_ENOUGH;
        // A hole that needs no stones counts as payable.
        const bool hasStones = row->num1() == 0 || domain<Bag>().count(player, row->needItem1()) >= row->num1();
        // Stones and diamonds are not mixed: with 4 of 5 stones the role needs the diamond price
        // of all 5.
        if (!hasStones && Roles::money(player, MONEY_TYPE_GOLD) < openingPrice(*row)) return ERR_GOLD_NOT_ENOUGH;
        return 0;
    }

    // Follows the same rule as the client's question, with the same shop row, so the price shown
    // is the price taken.
    static int64_t openingPrice(const gameconfig::hunqiHoleRow& row) {
        const auto offer = gameconfig::shop2().find(UNSEAL_STONE_OFFER);
        return (offer ? offer->price() : 0) * row.num1();
    }

    /// Pays for an opening that `mayOpen` allowed, in the hole's stones while they last, else in diamonds, and tries
    /// it; false when it fails.
    bool open(Player& player, int position, int64_t& unlocked) {
        // Used without a check, since mayOpen has already found this row.
        const auto row = gameconfig::hunqiHole().find(position);
        const bool paidInStones = row->num1() == 0 || domain<Bag>().remove(player, row->needItem1(), row->num1());
        // mayOpen has compared the role's diamonds with this same price.
        if (!paidInStones) domain<Roles>().pay(player, MONEY_TYPE_GOLD, openingPrice(*row));
        // Counted before the draw, so a failed try uses up both the payment and one of the day's
        // tries.
        ++unlocked;
        // The rate is in percent: 30 becomes a chance of 0.3.
        if (!Random::chance(static_cast<double>(row->rate()) / 100)) return false;
        holes(player).mutable_hole_info(position - 1)->set_is_open(true);
        return true;
    }

    void refine(Player& player, const moxproto::m_hunqi_refine_tos& request) {
        // Found in either list, so an artifact in the depot can be cultivated without being worn.
        p_hunqi* record = owned(player, request.goods_id());
        if (!record) return refuse<moxproto::m_hunqi_refine_toc>(player, ERR_GOODS_NOT_FOUND);
        // Checked before the loop, so an artifact at the top level costs neither items nor tries.
        if (expNeeded(record->typeid_(), record->reinforce_result()) <= 0)
            return refuse<moxproto::m_hunqi_refine_toc>(player, ERR_MAX_LEVEL);
        const auto basic = soulArtifactElements::settings();
        int64_t& refined = player.daily("hunqi.refines");
        const int startLevel = record->reinforce_result();
        int doubled = 0;
        int done = 0;
        // A single cultivation makes one pass; the other kind goes on until the level changes, the
        // tries end or the items run out. If the level lacks 250 and a pass gives 100, that takes
        // three passes, or two when one is doubled. Stopping early still keeps and reports the
        // passes made.
        do {
            // Comes before the items are taken, so a pass without a try left costs none.
            if (refined >= REFINES_A_DAY) break;
            if (!domain<Bag>().remove(player, basic.refine_consume_item(), basic.refine_consume_num())) break;
            ++refined;
            ++done;
            const bool twice = Random::chance(DOUBLE_CHANCE);
            doubled += twice ? 1 : 0;
            addExp(*record, basic.refine_need_exp() * (twice ? 2 : 1));
        } while (request.type() != REFINE_ONCE && record->reinforce_result() == startLevel);
        // Not one pass was paid. The counter is looked at again to tell used-up tries from missing
        // items, and the tries take precedence when both are short.
        if (done == 0) {
            const int code = refined >= REFINES_A_DAY ? ERR_TIMES_NOT_ENOUGH : ERR_MATERIAL_NOT_ENOUGH;
            return refuse<moxproto::m_hunqi_refine_toc>(player, code);
        }
        moxproto::m_hunqi_refine_toc reply;
        reply.set_goods_id(record->typeid_());
        reply.set_cur_level(record->reinforce_result());
        reply.set_cur_exp(record->exp());
        reply.set_double_times(doubled);
        player.send(reply);
        // The reply above does not carry the cultivations left, so they follow in a message of
        // their own.
        refineTimes(player, {});
        domain<Roles>().refresh(player);
        // Reports the passes made, so three cultivations in one request count as three.
        server().did.emit(player, {.kind = DeedKind::CultivateSoulArtifact, .times = done});
    }

    void shareList(Player& player, const moxproto::m_hunqi_share_list_tos&) {
        moxproto::m_hunqi_share_list_toc reply;
        for (const auto& record : worn(player)) *reply.add_list() = record;
        for (const auto& record : depot(player)) *reply.add_list() = record;
        // Clears the hole in the copies of the reply; the saved records keep theirs.
        for (auto& record : *reply.mutable_list()) record.set_loadposition(0);
        player.send(reply);
    }

    /// The receiver gets a copy in the depot, named after the sharer; both are told.
    void copyShare(Player& player, const moxproto::m_hunqi_copy_share_tos& request) {
        Player* receiver = server().findPlayer(request.role_id());
        const p_hunqi* shared = owned(player, request.goods_id());
        // The receiver is tested before anything is looked up in that role's lists.
        if (!receiver || !server().isInGame(*receiver)) return refuseByNotice(player, ERR_ROLE_OFFLINE);
        if (receiver == &player || !shared) return refuseByNotice(player, ERR_CONDITION_NOT_MET);
        // Keeps a type from being owned twice, which the lookups by type rely on.
        if (owned(*receiver, request.goods_id())) return refuseByNotice(player, ERR_ALREADY_FETCHED);
        int64_t& shares = player.daily("hunqi.shares");
        if (shares >= SHARES_A_DAY) return refuseByNotice(player, ERR_TIMES_NOT_ENOUGH);
        // Counted after the last refusal, so a share that did not happen costs none of the day's
        // three.
        ++shares;
        moxproto::m_hunqi_copy_share_toc notice;
        notice.set_role_id(receiver->id);
        notice.set_role_name(Roles::of(player).base().role_name());
        p_hunqi& copy = *notice.mutable_hunqi();
        // Copies the whole record, so level, experience and element go along; the hole and the
        // name are then replaced.
        copy = *shared;
        copy.set_loadposition(0);
        copy.set_name(notice.role_name());
        *depot(*receiver).Add() = copy;
        player.send(notice);
        receiver->send(notice);
        // Sends the receiver the complete depot, which now includes the copy.
        sendDepot(*receiver, {});
    }

    /// A new element for a worn artifact, paid in experience or in diamonds.
    void convert(Player& player, const moxproto::m_hunqi_wuxing_tos& request) {
        // Searches the worn list alone, so an artifact in the depot is refused.
        p_hunqi* record = findIn(worn(player), request.goods_id());
        if (!record) return refuse<moxproto::m_hunqi_wuxing_toc>(player, ERR_GOODS_NOT_FOUND);
        const auto basic = soulArtifactElements::settings();
        if (request.type() == ADVANCED_CONVERSION) {
            if (const int code = domain<Roles>().pay(player, MONEY_TYPE_GOLD, basic.consume_gold()))
                return refuse<moxproto::m_hunqi_wuxing_toc>(player, code);
        } else {
            // The experience is compared here because it is taken as a negative gain rather than
            // through pay; having exactly the cost is enough.
            if (Roles::of(player).attr().exp() < basic.consume_exp())
                return refuse<moxproto::m_hunqi_wuxing_toc>(player, ERR_CONDITION_NOT_MET);
            domain<Roles>().addExp(player, -basic.consume_exp());
        }
        // Both kinds draw from the same five elements, and the old one can come up again.
        record->set_wuxing(static_cast<int32_t>(Random::between(1, ELEMENTS)));
        moxproto::m_hunqi_wuxing_toc reply;
        reply.set_goods_id(record->typeid_());
        reply.set_wuxing(record->wuxing());
        player.send(reply);
        // The element enters the gains and the power of a worn artifact.
        domain<Roles>().refresh(player);
    }

    // Works in three steps: gather the artifacts and what they have used, see whether the items
    // fit into the bag, then reset. The artifacts of one request are therefore reset together or
    // not at all.
    void degrade(Player& player, const moxproto::m_hunqi_degrade_tos& request) {
        const auto basic = soulArtifactElements::settings();
        std::vector<p_hunqi*> reset;
        int64_t spent = 0;
        for (const int64_t typeId : request.goods_id()) {
            p_hunqi* record = owned(player, typeId);
            // Passes over types not owned and artifacts still at level 1, which keep their
            // experience. A type named twice is taken once; its level is still the old one here,
            // so it would otherwise be paid back twice.
            if (!record || record->reinforce_result() <= 1 || std::ranges::find(reset, record) != reset.end()) continue;
            reset.push_back(record);
            spent += record->exp();
            // Adds what the passed levels took to what is left in the current one. Level 3 with 40
            // experience, after levels that needed 100 and 150, makes 290.
            for (int level = 1; level < record->reinforce_result(); ++level) spent += expNeeded(typeId, level);
        }
        // At least 1, so the division below cannot be by zero. At 100 per item, 290 gives 2 items
        // and the rest is lost; since the sum covers all chosen artifacts, another 60 from a
        // second one makes 350 and 3 items.
        const int64_t perItem = std::max<int64_t>(basic.refine_need_exp(), 1);
        std::vector<config::Item> back;
        if (spent / perItem > 0) back.push_back({basic.refine_consume_item(), spent / perItem, true});
        // The artifacts keep their levels while the bag has no room for the items they give back.
        if (!domain<Bag>().fits(player, back))
            return refuse<moxproto::m_hunqi_degrade_toc>(player, ERR_BAG_POS_NOT_ENOUGH);
        // The pointers are still good, because neither list has gained or lost a record since they
        // were gathered.
        for (p_hunqi* record : reset) {
            record->set_reinforce_result(1);
            record->set_exp(0);
        }
        domain<Bag>().addFitted(player, back);
        moxproto::m_hunqi_degrade_toc reply;
        // The error_code field carries the success message here, also when no artifact qualified.
        reply.set_error_code(RESET_DONE);
        player.send(reply);
        // The chosen artifacts may lie in either list, so both are sent again.
        sendWorn(player, {});
        sendDepot(player, {});
        domain<Roles>().refresh(player);
    }
};
DEVSERVER_DOMAIN(Horcruxes);

}  // namespace devserver
