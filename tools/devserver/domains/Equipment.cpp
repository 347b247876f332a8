/*
 * Moves pieces between the bag and the list of worn goods, and keeps the role's look and
 * attributes in step. The worn list is itself a bag content, under `BAG_ID_EQUIPPED`, and `wear`
 * and `strip` are the helpers that add to it and take from it. Requests are checked first, then
 * the piece is moved, the client is answered, and `restyle` updates the skin and refreshes the
 * role. The gains of worn pieces reach `Roles` through the line registered in `init`.
 */
#include "devserver/domains/Equipment.h"

#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/ItemUse.h"
#include "devserver/domains/Roles.h"
#include "game/items/ItemConstant.h"

namespace devserver {
namespace {

constexpr int64_t TYPE_EQUIPMENT = 1;

// Does not look for a piece already in that position, so a caller that may find one strips it
// first. The result refers to the entry in the worn list, not to a copy.
Goods& wear(Player& player, Goods goods) {
    goods.set_bagid(BAG_ID_EQUIPPED);
    goods.set_position(0);
    goods.set_loadposition(goods.type());
    goods.set_bind(true);
    return *Equipment::worn(player).Add() = std::move(goods);
}

std::optional<Goods> strip(Player& player, const std::function<bool(const Goods&)>& matches) {
    auto& worn = Equipment::worn(player);
    const auto found = std::ranges::find_if(worn, matches);
    if (found == worn.end()) return std::nullopt;
    // Copied out before the erase, which destroys the entry.
    Goods goods = *found;
    worn.erase(found);
    return goods;
}

/// What the worn pieces' item rows give.
std::vector<AttributeLine::Gain> wornGains(Player& player) {
    const int category = Roles::of(player).attr().category();
    std::vector<AttributeLine::Gain> gains;
    for (const Goods& goods : Equipment::worn(player)) {
        const auto row = gameconfig::itemVO().at(goods.typeid_());
        // Only the largest of the three attacks counts: 10, 30 and 20 give 30, not 60.
        gains.push_back({attribute::ATTACK, std::max({row.attack(), row.magic(), row.daoshu()})});
        gains.push_back({attribute::DEFENCE, row.defense()});
        gains.push_back({attribute::MAGIC_DEFENCE, row.mofang()});
        // Category 1 reads the plain column, the others a numbered one: category 2 reads "hp2".
        gains.push_back(
            {attribute::LIFE, category == 1 ? row.hp() : row.cell("hp" + std::to_string(category)).asInt()});
        gains.push_back({attribute::MANA, row.mp()});
    }
    return gains;
}

}  // namespace

google::protobuf::RepeatedPtrField<Goods>& Equipment::worn(Player& player) {
    return *Bag::content(player, BAG_ID_EQUIPPED).mutable_goods();
}

void Equipment::wearNew(Player& player, int64_t typeId) {
    wear(player, Bag::make(player, {typeId, 1}));
}

void Equipment::init() {
    on(&Equipment::list);
    on(&Equipment::load);
    on(&Equipment::unload);
    domain<Roles>().addLine({.gains = wornGains});
}

// A middling set, so that the veteran's bag holds both better and worse.
void Equipment::onCreateVeteran(Player& player) {
    constexpr int64_t KIND_STEP = 10000, CLASS_STEP = 1000, TIER = 5;
    for (int kind = EQUIP_POS_WEAPON; kind <= EQUIP_POS_BRACELET_RIGHT; ++kind) {
        // A kind of 3 for category 2 gives 3 * 10000 + 2 * 1000 + 5 = 32005. An id without an item
        // row leaves its position bare.
        const int64_t typeId = kind * KIND_STEP + Roles::of(player).attr().category() * CLASS_STEP + TIER;
        if (!gameconfig::itemVO().contains(typeId)) continue;
        wear(player, Bag::make(player, {typeId, 1}));
        restyle(player, kind, typeId);
    }
}

void Equipment::list(Player& player, const moxproto::m_equip_list_tos&) {
    moxproto::m_equip_list_toc reply;
    *reply.mutable_equips() = worn(player);
    player.send(reply);
}

void Equipment::load(Player& player, const moxproto::m_equip_load_tos& request) {
    using Reply = moxproto::m_equip_load_toc;
    // Only looked at here, so that each refusal below leaves the piece in the bag.
    const Goods* held = Bag::container(player).find(request.equipid());
    if (!held) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
    const auto row = gameconfig::itemVO().at(held->typeid_());
    if (row.type() != TYPE_EQUIPMENT) return refuse<Reply>(player, ERR_GOODS_CANNOT_USE);
    if (const int error = ItemUse::whyUnfit(player, row)) return refuse<Reply>(player, error);

    const auto taken = domain<Bag>().take(player, request.equipid());
    if (!taken) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
    // `wear` gets a copy and resets the position on that one alone, so this still names the bag
    // cell that the new piece left, where the replaced one goes.
    const Goods& goods = *taken;
    // Must run before `wear`, which gives the new piece this same load position: in an empty
    // position the search would otherwise find the new piece itself.
    const auto replaced = strip(player, [&](const Goods& each) { return each.loadposition() == goods.type(); });
    Reply reply;
    *reply.mutable_equip() = wear(player, goods);
    // The bag as it is now before the answer, which the panels that list the bag draw their lists again on.
    if (replaced) domain<Bag>().put(player, *replaced, goods.position());
    player.send(reply);
    restyle(player, goods.type(), goods.typeid_());
    loaded.emit(player, reply.equip());
}

void Equipment::unload(Player& player, const moxproto::m_equip_unload_tos& request) {
    using Reply = moxproto::m_equip_unload_toc;
    // Checked before `strip`, since a piece taken off must have a cell to go to.
    if (Bag::container(player).freeCells() < 1) return refuse<Reply>(player, ERR_BAG_POS_NOT_ENOUGH);
    const auto goods = strip(player, [&](const Goods& each) { return each.id() == request.equipid(); });
    if (!goods) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);

    domain<Bag>().put(player, *goods);
    Reply reply;
    reply.set_equipid(goods->id());
    player.send(reply);
    // Type 0 clears the look of that position.
    restyle(player, goods->loadposition(), 0);
}

void Equipment::restyle(Player& player, int position, int64_t typeId) {
    domain<Roles>().change(player, [&](moxproto::p_role_detail& role) {
        auto& skin = *role.mutable_attr()->mutable_skin();
        if (position == EQUIP_POS_WEAPON) skin.set_weapon(typeId);
        if (position == EQUIP_POS_CLOTHES) skin.set_clothes(typeId);
        if (position == WING_LOADPOSITION) skin.set_fashion_wing(typeId);
    });
    // For every position, since pieces that do not show in the skin still change the attributes.
    domain<Roles>().refresh(player);
}

DEVSERVER_DOMAIN(Equipment);

}  // namespace devserver
