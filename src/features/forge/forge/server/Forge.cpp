/*
 * Keeps the saved forge state of a player on the development server and answers the requests that
 * raise it. Two saved messages hold the progress: one with the strengthening and sublimation level
 * of each slot, one with the deification and quality lines. Handlers look up the config row,
 * refuse before changing anything, then take the price, write the new level and reply. Slot and
 * line upgrades also ask Roles to refresh, which draws on the row and gain functions registered in
 * init. Composing works on the bag and the money, and luck is written straight into the worn
 * piece.
 */
#include <algorithm>

#include "base/Random.h"
#include "config/derived/Forge.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "features/forge/forge/server/SlotLevels.h"
#include "proto/equip.pb.h"
#include "proto/equip_lucky_upgrade.pb.h"
#include "proto/equip_slot_deify.pb.h"
#include "proto/equip_slot_foster.pb.h"
#include "proto/item_compose.pb.h"

namespace devserver {
namespace {

// Both ends are included, so the range holds 110 - 101 + 1 = 10 positions; the seeding loops and
// the suit's size check depend on that.
constexpr int64_t FIRST_SLOT = 101, LAST_SLOT = 110;
constexpr int TYPE_STRENGTHEN = 1;
// These are the type keys of the two lines in the saved message and in the config lookups.
// QUALITY_LINE, being the last, also serves as the number of lines when linesOf fills an empty
// save.
constexpr int DEIFY_LINE = 1, QUALITY_LINE = 2;
constexpr int SUBLIMATE_BATCH = 10;
constexpr int MOST_COMPOSES = 9999;
constexpr int MATERIAL_PAIRS = 8;
// A double, so that dividing an integer probability by it keeps the fraction.
constexpr double FORGE_CHANCE_SCALE = 10000;

using Slots = moxproto::m_equip_slot_foster_info_toc;

// Returns the saved message itself, so writes through the reference change the player's state. The
// ten entries are created on first use, with levels at the protobuf default of 0.
Slots& slotsOf(Player& player) {
    auto& slots = player.saved<Slots>("forge.slots");
    if (slots.datas_size() == 0) {
        for (int64_t position = FIRST_SLOT; position <= LAST_SLOT; ++position) slots.add_datas()->set_slot(position);
    }
    return slots;
}

// Points into the saved message, so a level set through it is kept. Null for a position outside
// 101 to 110, which a client's request may carry.
moxproto::p_equip_slot* slotAt(Player& player, int64_t position) {
    for (auto& slot : *slotsOf(player).mutable_datas()) {
        if (slot.slot() == position) return &slot;
    }
    return nullptr;
}

/// The rows of the strengthening and sublimation levels that the ten slots have reached.
std::vector<config::Row> slotRows(Player& player) {
    // A level without a row in its table adds nothing; each slot can give up to two rows, one per
    // ladder.
    std::vector<config::Row> rows;
    for (const auto& slot : slotsOf(player).datas()) {
        if (const auto* row = gameconfig::equipSlotReinforceBySlot()[slot.slot()].find(slot.reinforce_lv()))
            rows.push_back(*row);
        if (const auto* row = gameconfig::equipSlotShenghuaBySlot()[slot.slot()].find(slot.shenghua_lv()))
            rows.push_back(*row);
    }
    return rows;
}

/// What the levels of the deification and quality lines add to the role: each column's entry of the position's level.
std::vector<AttributeLine::Gain> lineGains(Player& player) {
    struct Column {
        std::vector<int64_t> (gameconfig::cfg_slot_deifyRow::*byLevel)() const;
        const char* adds;
    };
    // Each entry pairs a row getter with the attribute its values feed, so one loop serves the
    // five columns.
    static constexpr Column COLUMNS[] = {
        {&gameconfig::cfg_slot_deifyRow::attack, attribute::WARRIOR_ATTACK},
        {&gameconfig::cfg_slot_deifyRow::magic, attribute::MAGIC_ATTACK},
        {&gameconfig::cfg_slot_deifyRow::daoshu, attribute::DAOSHU_ATTACK},
        {&gameconfig::cfg_slot_deifyRow::defense, attribute::DEFENCE},
        {&gameconfig::cfg_slot_deifyRow::mofang, attribute::MAGIC_DEFENCE},
    };
    std::vector<AttributeLine::Gain> gains;
    // Reads the save without seeding it: a player whose lines were not created yet simply has no
    // gains.
    const auto& lines = player.saved<moxproto::m_equip_slot_deify_info_toc>("forge.lines");
    for (const auto& line : lines.deify_list()) {
        for (const auto& slot : line.list()) {
            const auto* row = gameconfig::cfg_slot_deify_byId()[line.type()].find(slot.slot());
            // Level 0 means not raised yet, and would index before the start of the list below.
            if (!row || slot.level() < 1) continue;
            for (const Column& column : COLUMNS) {
                const std::vector<int64_t> values = (row->*column.byLevel)();
                // Level n reads entry n - 1: at level 3 a column of {10, 20, 30} gives 30. A
                // column shorter than the level is skipped instead of read past its end.
                if (slot.level() <= std::ssize(values)) gains.push_back({column.adds, values[slot.level() - 1]});
            }
        }
    }
    return gains;
}

/// The suits that the deification and quality lines have made: a line's suit of level n stands when each of the ten
/// positions has that line's level n or more.
std::vector<config::Row> suitRows(Player& player) {
    std::vector<config::Row> rows;
    const auto& lines = player.saved<moxproto::m_equip_slot_deify_info_toc>("forge.lines");
    for (const auto& line : lines.deify_list()) {
        // A line that lacks positions can't make a suit; the check also keeps the minimum below
        // from running on an empty list.
        if (line.list_size() < LAST_SLOT - FIRST_SLOT + 1) continue;
        // The weakest position decides: nine at level 4 and one at 2 look up the suit row of level
        // 2.
        const auto lowest = std::ranges::min(line.list(), {}, &moxproto::p_slot_level::level);
        if (const auto* row = gameconfig::cfg_slot_deify_suit_byId()[line.type()].find(lowest.level()))
            rows.push_back(*row);
    }
    return rows;
}

/// The slot lines, the compose recipes and the luck of the worn weapon and clothes.
class Forge : public Domain {
    void init() override {
        on(&Forge::foster);
        on(&Forge::fosterAll);
        on(&Forge::fosterBatch);
        on(&Forge::compose);
        on(&Forge::upgradeLuck);
        on(&Forge::deify);
        // A slot's level of either line adds its row's attack and defences to the role.
        domain<Roles>().addLine({
            .columns = {{"attack", attribute::ATTACK}, {"defense", attribute::BOTH_DEFENCES}},
            .rows = slotRows,
        });
        // Passed as ready gains, not as columns of rows, because the value depends on the
        // position's level inside a list-valued cell.
        domain<Roles>().addLine({.gains = lineGains});
        // The deification suit adds crit, the quality suit life by the role's class.
        domain<Roles>().addLine({
            .columns = {{"crit", attribute::CRIT},
                        {"crit_damage", attribute::CRIT_DAMAGE},
                        {"hp", attribute::LIFE, AttributeLine::ByClass::SUFFIX}},
            .rows = suitRows,
        });
    }

    // Gives a veteran role a head start of strengthening 5 and sublimation 2 in every slot. The
    // power stored beside each level comes from the same level's row, and the refresh at the end
    // lets the role's attributes take the levels in.
    void onCreateVeteran(Player& player) override {
        for (auto& slot : *slotsOf(player).mutable_datas()) {
            slot.set_reinforce_lv(5);
            slot.set_shenghua_lv(2);
            if (const auto* row = gameconfig::equipSlotReinforceBySlot()[slot.slot()].find(5))
                slot.set_reinforce_power(row->combat_power());
            if (const auto* row = gameconfig::equipSlotShenghuaBySlot()[slot.slot()].find(2))
                slot.set_shenghua_power(row->combat_power());
        }
        domain<Roles>().refresh(player);
    }

    // Both getters fill an empty save first, so the client receives the ten positions even for a
    // role that never used the forge.
    void onEnterGame(Player& player) override {
        player.send(slotsOf(player));
        player.send(linesOf(player));
    }

    /// The deification and quality lines of the ten positions.
    static moxproto::m_equip_slot_deify_info_toc& linesOf(Player& player) {
        auto& lines = player.saved<moxproto::m_equip_slot_deify_info_toc>("forge.lines");
        // On an empty save the loop adds type 1, then type 2. Once two lines are stored the size
        // condition fails at once, so later calls add nothing.
        for (int type = DEIFY_LINE; type <= QUALITY_LINE && lines.deify_list_size() < QUALITY_LINE; ++type) {
            auto& line = *lines.add_deify_list();
            line.set_type(type);
            for (int64_t position = FIRST_SLOT; position <= LAST_SLOT; ++position) line.add_list()->set_slot(position);
        }
        return lines;
    }

    /// One level more of a line at a position, for its material.
    void deify(Player& player, const moxproto::m_equip_slot_deify_tos& request) {
        using Reply = moxproto::m_equip_slot_deify_toc;
        // The row is picked by line type and position, not by level; the level indexes into the
        // row's lists.
        const auto* row = gameconfig::cfg_slot_deify_byId()[request.type()].find(request.slot());
        moxproto::p_slot_level* slot = nullptr;
        for (auto& line : *linesOf(player).mutable_deify_list()) {
            if (line.type() != request.type()) continue;
            for (auto& each : *line.mutable_list()) {
                if (each.slot() == request.slot()) slot = &each;
            }
        }
        // An unknown type or position in the request ends here, before anything is taken.
        if (!row || !slot) return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
        const std::vector<int64_t> needs = row->num();
        // The price list must have an entry for the current level, as well as the level being
        // below the row's maximum; otherwise at() below would throw.
        if (slot->level() >= row->max_level() || slot->level() >= std::ssize(needs))
            return refuse<Reply>(player, ERR_MAX_LEVEL);
        // Entry n of the list is the price of going from level n to n + 1, so the first upgrade,
        // from level 0, pays needs[0]. Removing the material is also the test for having enough.
        if (!domain<Bag>().remove(player, row->cost_id(), needs.at(slot->level())))
            return refuse<Reply>(player, ERR_MATERIAL_NOT_ENOUGH);
        slot->set_level(slot->level() + 1);
        // Recomputes the role with the new level, since lineGains and suitRows read the level just
        // written.
        domain<Roles>().refresh(player);
        Reply reply;
        reply.set_type(request.type());
        *reply.mutable_data() = *slot;
        player.send(reply);
    }

    /// 0 when the slot rose by one level of strengthening, else why not; the price is paid.
    int strengthen(Player& player, moxproto::p_equip_slot& slot) {
        // The row of the current level holds the price and the role level asked for; the next row
        // gives the power after the rise. Without a next row the slot is at its top.
        const auto& ladder = gameconfig::equipSlotReinforceBySlot()[slot.slot()];
        const auto* cur = ladder.find(slot.reinforce_lv());
        const auto* next = ladder.find(slot.reinforce_lv() + 1);
        if (!cur || !next) return ERR_MAX_LEVEL;
        const auto& role = Roles::of(player).attr();
        if (cur->need_role_lv() > role.level()) return ERR_LEVEL_NOT_ENOUGH;
        if (role.strong() < cur->strong()) return ERR_MATERIAL_NOT_ENOUGH;
        // Payment comes after the other checks, because it takes the silver; a refusal at any of
        // these lines leaves the slot and the role's `strong` as they were.
        if (const int error = domain<Roles>().pay(player, MONEY_TYPE_BSILVER, cur->silver())) return error;
        // Goes through change(), the path for editing the role's detail, and subtracts from the
        // value held there at that moment.
        domain<Roles>().change(player, [&](moxproto::p_role_detail& detail) {
            detail.mutable_attr()->set_strong(detail.attr().strong() - cur->strong());
        });
        slot.set_reinforce_lv(slot.reinforce_lv() + 1);
        slot.set_reinforce_power(next->combat_power());
        return 0;
    }

    // Follows the same pattern as strengthen, with a gold price and no second resource. Neither
    // function refreshes the role or replies; the caller does that after a 0.
    int sublimate(Player& player, moxproto::p_equip_slot& slot) {
        const auto& ladder = gameconfig::equipSlotShenghuaBySlot()[slot.slot()];
        const auto* cur = ladder.find(slot.shenghua_lv());
        const auto* next = ladder.find(slot.shenghua_lv() + 1);
        if (!cur || !next) return ERR_MAX_LEVEL;
        if (cur->need_role_lv() > Roles::of(player).attr().level()) return ERR_LEVEL_NOT_ENOUGH;
        if (const int error = domain<Roles>().pay(player, MONEY_TYPE_BGOLD, cur->gold())) return error;
        slot.set_shenghua_lv(slot.shenghua_lv() + 1);
        slot.set_shenghua_power(next->combat_power());
        return 0;
    }

    void foster(Player& player, const moxproto::m_equip_slot_foster_tos& request) {
        using Reply = moxproto::m_equip_slot_foster_toc;
        auto* slot = slotAt(player, request.slot());
        if (!slot) return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
        // Any type other than TYPE_STRENGTHEN is taken as sublimation.
        const int error = request.type() == TYPE_STRENGTHEN ? strengthen(player, *slot) : sublimate(player, *slot);
        if (error) return refuse<Reply>(player, error);
        domain<Roles>().refresh(player);
        // Announces the deed to listeners only after the level has really risen.
        server().did.emit(player,
                          {.kind = request.type() == TYPE_STRENGTHEN ? DeedKind::Strengthen : DeedKind::Sublimate});
        Reply reply;
        reply.set_is_succ(true);
        reply.set_type(request.type());
        *reply.mutable_data() = *slot;
        player.send(reply);
    }

    /// Raises the lowest slot again and again while the money and the stones last.
    void fosterAll(Player& player, const moxproto::m_equip_slot_foster_all_tos&) {
        using Reply = moxproto::m_equip_slot_foster_all_toc;
        int raised = 0;
        // Replaced by strengthen's answer on the first pass, so the initial value is what gets
        // reported only if there are no slots.
        int stop = ERR_CONDITION_NOT_MET;  // why the slots rose no further
        for (;;) {
            auto& slots = *slotsOf(player).mutable_datas();
            // Picks the first slot among equals, which keeps the levels even: 3, 2, 2 goes to 3,
            // 3, 2 and then 3, 3, 3.
            auto lowest = std::ranges::min_element(slots, {}, &moxproto::p_equip_slot::reinforce_lv);
            // The first refusal ends the whole run, whether for a top level, the role's level or a
            // price; other slots are not tried. Each successful pass raises a level, so the loop
            // ends at the last row at the latest.
            if (lowest == slots.end() || (stop = strengthen(player, *lowest)) != 0) break;
            ++raised;
        }
        // If at least one level was gained the reason for stopping is dropped and the request
        // counts as a success.
        if (raised == 0) return refuse<Reply>(player, stop);
        domain<Roles>().refresh(player);
        // One deed carrying the count stands for the whole run, as the refresh above is done once
        // and not per level.
        server().did.emit(player, {.kind = DeedKind::Strengthen, .times = raised});
        Reply reply;
        *reply.mutable_list() = slotsOf(player).datas();
        player.send(reply);
    }

    /// Ten levels of sublimation for every slot, or none.
    void fosterBatch(Player& player, const moxproto::m_equip_slot_foster_batch_tos&) {
        using Reply = moxproto::m_equip_slot_foster_batch_toc;
        // The first pass only adds up the price and checks the rows, so a slot too near its top
        // refuses the request with nothing spent or raised.
        int64_t price = 0;
        for (const auto& slot : slotsOf(player).datas()) {
            const auto& ladder = gameconfig::equipSlotShenghuaBySlot()[slot.slot()];
            for (int step = 0; step < SUBLIMATE_BATCH; ++step) {
                // From level 2 the steps read the prices of rows 2 to 11, and the last one also
                // needs row 12, the level the slot will land on.
                const auto* cur = ladder.find(slot.shenghua_lv() + step);
                if (!cur || !ladder.find(slot.shenghua_lv() + step + 1)) return refuse<Reply>(player, ERR_MAX_LEVEL);
                price += cur->gold();
            }
        }
        if (const int error = domain<Roles>().pay(player, MONEY_TYPE_BGOLD, price)) return refuse<Reply>(player, error);
        for (auto& slot : *slotsOf(player).mutable_datas()) {
            slot.set_shenghua_lv(slot.shenghua_lv() + SUBLIMATE_BATCH);
            // The lookup with at() can rely on the row: the pricing pass has already found it for
            // every slot.
            slot.set_shenghua_power(
                gameconfig::equipSlotShenghuaBySlot()[slot.slot()].at(slot.shenghua_lv()).combat_power());
        }
        domain<Roles>().refresh(player);
        // Counts levels, not slots: ten slots by ten levels make 100.
        server().did.emit(player,
                          {.kind = DeedKind::Sublimate, .times = SUBLIMATE_BATCH * slotsOf(player).datas_size()});
        Reply reply;
        *reply.mutable_list() = slotsOf(player).datas();
        player.send(reply);
    }

    void compose(Player& player, const moxproto::m_item_compose_tos& request) {
        using Reply = moxproto::m_item_compose_toc;
        Reply reply;
        // The reply names the requested item from the start, so refusals carry it as well.
        reply.mutable_compos_item()->set_typeid_(request.compose_id());
        const auto refuseWith = [&](int code) {
            reply.set_err_code(code);
            player.send(reply);
        };
        const auto recipes = gameconfig::compose4();
        const auto* recipe = recipes->find(request.compose_id());
        const int64_t times = request.number();
        // The cap bounds the multiplications below, and a zero or negative count would turn prices
        // and amounts around.
        if (!recipe || times < 1 || times > MOST_COMPOSES) return refuseWith(ERR_CONDITION_NOT_MET);
        std::vector<config::Item> materials;
        for (int pair = 1; pair <= MATERIAL_PAIRS; ++pair) {
            const std::string n = std::to_string(pair);
            // Material columns are read by built names, material1 with num1 up to material8 with
            // num8; pairs with no item or no amount are skipped. Three pieces per item at four
            // items ask for 12.
            const int64_t material = recipe->cell("material" + n).asInt(), num = recipe->cell("num" + n).asInt();
            if (material != 0 && num > 0) materials.push_back({material, num * times});
        }
        // A shortage names the material that is short, which the refusal's text reads.
        for (const config::Item& material : materials) {
            if (Bag::count(player, material.typeid_) >= material.num) continue;
            reply.mutable_compos_item()->set_typeid_(material.typeid_);
            return refuseWith(ERR_MATERIAL_NOT_ENOUGH);
        }
        // Bound and unbound prices are added into one sum: 100 plus 50 for three items is 450,
        // charged as MONEY_TYPE_BSILVER. Gold works the same way.
        const int64_t silver = (recipe->needSilver() + recipe->needBindSilver()) * times;
        const int64_t gold = (recipe->needGold() + recipe->needBindGold()) * times;
        // Only asks whether the money is there. Both kinds are checked before either is taken, so
        // a lack of gold can't leave the silver spent.
        if (const int error = Roles::lacks(player, MONEY_TYPE_BSILVER, silver)) return refuseWith(error);
        if (const int error = Roles::lacks(player, MONEY_TYPE_BGOLD, gold)) return refuseWith(error);
        // The materials used up free their cells for what is made.
        const std::vector<config::Item> made{{recipe->composeId(), times, recipe->isBind() > 0}};
        std::vector<Bag::Taken> used;
        for (const config::Item& material : materials)
            used.push_back({.typeId = material.typeid_, .num = material.num});
        // The last check before anything changes. What is used up is passed along, so a full bag
        // can still compose when its materials vacate a cell.
        if (!domain<Bag>().fits(player, made, used)) return refuseWith(ERR_BAG_POS_NOT_ENOUGH);
        for (const config::Item& material : materials) domain<Bag>().remove(player, material.typeid_, material.num);
        domain<Roles>().pay(player, MONEY_TYPE_BSILVER, silver);
        domain<Roles>().pay(player, MONEY_TYPE_BGOLD, gold);
        // Comes after the removals, since the fit was worked out with the materials' cells already
        // free.
        domain<Bag>().addFitted(player, made);
        reply.set_succ(true);
        player.send(reply);
    }

    /// One try at the next luck level; a failure costs what the row of the level it was made at says (nothing at +5,
    /// +9 and +15).
    void upgradeLuck(Player& player, const moxproto::m_equip_lucky_upgrade_tos& request) {
        using Reply = moxproto::m_equip_lucky_upgrade_toc;
        auto& worn = Equipment::worn(player);
        // The request's kind is matched against the wearing position, and the same number then
        // selects the ladder of luck levels.
        const auto piece =
            std::ranges::find_if(worn, [&](const Goods& each) { return each.loadposition() == request.kind(); });
        if (piece == worn.end()) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
        const auto& levels = gameconfig::cfg_equip_lucky_levelByKind()[request.kind()];
        const auto* current = levels.find(piece->lucky_level());
        const auto* next = levels.find(piece->lucky_level() + 1);
        if (!current || !next) return refuse<Reply>(player, ERR_MAX_LEVEL);
        // The price and the chance come from the row of the level aimed at, while the loss on
        // failure comes from the current row. An empty cost makes the try free.
        const config::Item cost = next->cost();
        if (cost && !domain<Bag>().remove(player, cost.typeid_, cost.num))
            return refuse<Reply>(player, ERR_MATERIAL_NOT_ENOUGH);

        Reply reply;
        reply.set_old_level(piece->lucky_level());
        // The cost is already gone at this point, whatever the roll gives. A probability2 of 2500
        // becomes a chance of 0.25.
        reply.set_result(Random::chance(next->probability2() / FORGE_CHANCE_SCALE));
        // A failure at +6 with a reduce of 2 leads to +4; the floor of 0 keeps a larger loss from
        // going negative.
        const int64_t after =
            reply.result() ? piece->lucky_level() + 1 : std::max<int64_t>(piece->lucky_level() - current->reduce(), 0);
        // Writes into the worn list itself, so the list sent after the reply already shows the new
        // level.
        piece->set_lucky_level(static_cast<int32_t>(after));
        reply.set_new_level(piece->lucky_level());
        player.send(reply);
        moxproto::m_equip_list_toc list;
        *list.mutable_equips() = worn;
        player.send(list);
    }
};

}  // namespace

// Lies outside the unnamed namespace so that other server code can ask for the totals. An
// untouched role gives 0 and 0; a veteran as created gives 10 × 5 = 50 and 10 × 2 = 20.
SlotLevels slotLevels(Player& player) {
    SlotLevels sums;
    for (const auto& slot : slotsOf(player).datas()) {
        sums.reinforce += slot.reinforce_lv();
        sums.shenghua += slot.shenghua_lv();
    }
    return sums;
}

DEVSERVER_DOMAIN(Forge);

}  // namespace devserver
