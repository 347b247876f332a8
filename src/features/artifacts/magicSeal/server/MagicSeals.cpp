#include <algorithm>

#include "base/Random.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "proto/equip.pb.h"
#include "proto/moyin.pb.h"
#include "tables/itemVO.h"
#include "tables/moyinVO.h"
#include "tables/moyin_attr.h"
#include "tables/moyin_attr_name.h"

namespace devserver {
namespace {

/// What the ready-made role owns: seals in the bag, one worn, and seal stones.
constexpr int64_t VETERAN_BAG_SEALS[] = {8031001, 8041002, 8051003, 8061001, 8031003};
constexpr int64_t VETERAN_WORN_SEAL = 8041001;
constexpr config::Item VETERAN_STONES[] = {{20000616, 300, true}, {20000617, 60, true}};

enum class Draw { AtRandom, First };

/// Draws the type's count of random attributes, each once; the ready-made role's are the first ones, so that it
/// is the same every time and takes nothing from the shared chance.
void drawAttributes(Goods& seal, Draw draw = Draw::AtRandom) {
    seal.clear_moyin_attr_list();
    const auto row = gameconfig::moyin_attr().find(seal.typeid_());
    if (!row) return;
    std::vector<config::Tuple> pool = row->random_attr();
    for (int64_t n = 0; n < row->random_num() && !pool.empty(); ++n) {
        const auto last = static_cast<int64_t>(pool.size()) - 1;
        const auto drawn = static_cast<size_t>(draw == Draw::First ? 0 : Random::between(0, last));
        if (pool[drawn].size() >= 2) {
            auto& attr = *seal.add_moyin_attr_list();
            attr.set_skill_id(pool[drawn][0]);
            attr.set_value(pool[drawn][1]);
        }
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(drawn));
    }
}

/// The id in the role's record of a random attribute of the seals.
std::string randomAttributeId(int64_t attrId) {
    return "moyin" + std::to_string(attrId);
}

/// Each random attribute that a seal can carry, under its name (that of the later row where the table lists an id
/// twice), in hundredths of a percent.
void defineRandomAttributes(RoleAttributes& attributes) {
    for (const auto row : gameconfig::moyin_attr_name()) {
        const std::string id = randomAttributeId(row.attr_id());
        if (attributes.contains(id)) continue;
        const auto named = gameconfig::moyin_attr_name().at(row.attr_id());
        attributes.define({.id = id, .name = named.name(), .unit = RoleAttribute::Unit::HUNDREDTHS});
    }
}

std::vector<const Goods*> wornSeals(Player& player) {
    std::vector<const Goods*> seals;
    for (const Goods& goods : Equipment::worn(player))
        if (gameconfig::moyinVO().contains(goods.typeid_())) seals.push_back(&goods);
    return seals;
}

/// Its grade's row: the attack of each class, both defences and the life of each class.
std::vector<config::Row> sealRows(Player& player) {
    std::vector<config::Row> rows;
    for (const Goods* seal : wornSeals(player))
        if (const auto row = gameconfig::moyin_attr().find(seal->typeid_())) rows.push_back(*row);
    return rows;
}

/// The random attributes that it carries; one that no name row knows is skipped.
std::vector<AttributeLine::Gain> sealRandomGains(Player& player) {
    std::vector<AttributeLine::Gain> gains;
    for (const Goods* seal : wornSeals(player)) {
        for (const auto& attr : seal->moyin_attr_list())
            if (gameconfig::moyin_attr_name().contains(attr.skill_id()))
                gains.push_back({randomAttributeId(attr.skill_id()), attr.value()});
    }
    return gains;
}

/// The power that its tip gives as its whole: the record's, else its item row's.
int64_t sealPower(Player& player) {
    int64_t power = 0;
    for (const Goods* seal : wornSeals(player)) {
        const auto item = gameconfig::itemVO().find(seal->typeid_());
        power += seal->has_power() ? seal->power() : (item ? item->combatPower() : 0);
    }
    return power;
}

}  // namespace

/// Magic seals: upgrades and recasts of bag or worn seals for stones and diamonds, and recycling into stones.
class MagicSeals : public Domain {
    void init() override {
        on(&MagicSeals::upgrade);
        on(&MagicSeals::recast);
        on(&MagicSeals::recycle);
        defineRandomAttributes(domain<Roles>().attributes());
        using Line = AttributeLine;
        domain<Roles>().addLine({
            .columns = {{"max_attack", attribute::WARRIOR_ATTACK},
                        {"max_magic", attribute::MAGIC_ATTACK},
                        {"max_daoshu", attribute::DAOSHU_ATTACK},
                        {"defence", attribute::DEFENCE},
                        {"magic_defence", attribute::MAGIC_DEFENCE},
                        {"max_hp_", attribute::LIFE, Line::ByClass::SUFFIX}},
            .rows = sealRows,
            .gains = sealRandomGains,
            .power = sealPower,
        });
        // A seal carries its random attributes from its making, however it comes into the bag: a reward, a purchase
        // or the `give` command make it as plain goods. A role being made is left to `onCreateVeteran`, which draws
        // without chance, so that making it takes nothing from the chance that the rest of the world shares.
        domain<Bag>().changed.connect(*this, [this](Player& player) {
            if (!player.session) return;
            if (const auto drawn = drawMissing(player); !drawn.empty()) domain<Bag>().push(player, drawn);
        });
    }

    /// Draws the attributes of the bag's seals that have none yet; returns the seals drawn.
    static std::vector<Goods> drawMissing(Player& player, Draw draw = Draw::AtRandom) {
        std::vector<Goods> drawn;
        for (Goods& goods : *Bag::content(player).mutable_goods()) {
            if (goods.moyin_attr_list_size() > 0 || !gameconfig::moyin_attr().find(goods.typeid_())) continue;
            drawAttributes(goods, draw);
            if (goods.moyin_attr_list_size() > 0) drawn.push_back(goods);
        }
        return drawn;
    }

    void onCreateVeteran(Player& player) override {
        drawMissing(player, Draw::First);  // the seal of its full bag
        for (const int64_t typeId : VETERAN_BAG_SEALS) {
            Goods seal = Bag::make(player, {typeId, 1});
            drawAttributes(seal, Draw::First);
            domain<Bag>().put(player, seal);
        }
        Goods worn = Bag::make(player, {VETERAN_WORN_SEAL, 1, true});
        drawAttributes(worn, Draw::First);
        worn.set_loadposition(static_cast<int32_t>(worn.type()));
        *Equipment::worn(player).Add() = worn;
        for (const config::Item& stones : VETERAN_STONES) domain<Bag>().addFitted(player, {stones});
    }

    /// The seal in the bag or worn, or null.
    static Goods* sealOf(Player& player, int64_t id, bool worn) {
        if (!worn) return Bag::container(player).find(id);
        for (Goods& goods : Equipment::worn(player)) {
            if (goods.id() == id) return &goods;
        }
        return nullptr;
    }

    void changed(Player& player, const Goods& seal, bool worn) {
        if (!worn) return domain<Bag>().push(player, {seal});
        moxproto::m_equip_list_toc list;
        *list.mutable_equips() = Equipment::worn(player);
        player.send(list);
    }

    int payMaterial(Player& player, const config::Item& material) {
        if (material && Bag::count(player, material.typeid_) < material.num) return ERR_MATERIAL_NOT_ENOUGH;
        if (material) domain<Bag>().remove(player, material.typeid_, material.num);
        return 0;
    }

    void upgrade(Player& player, const moxproto::m_moyin_upgrade_tos& request) {
        using Reply = moxproto::m_moyin_upgrade_toc;
        Goods* seal = sealOf(player, request.equip_id(), request.loaded());
        const auto row = seal ? gameconfig::moyinVO().find(seal->typeid_()) : std::nullopt;
        if (!row) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
        if (row->next_grade() == 0) return refuse<Reply>(player, ERR_MAX_LEVEL);
        if (Roles::of(player).attr().grade() < row->upgrade_grade()) return refuse<Reply>(player, ERR_GRADE_NOT_ENOUGH);
        if (const int lacks = Roles::lacks(player, MONEY_TYPE_GOLD, row->gold())) return refuse<Reply>(player, lacks);
        if (const int code = payMaterial(player, row->upgrade_cost())) return refuse<Reply>(player, code);
        domain<Roles>().pay(player, MONEY_TYPE_GOLD, row->gold());
        // The seal keeps its attributes at the values of the grade above, and is bound from now on.
        const auto next = gameconfig::moyin_attr().find(row->next_grade());
        seal->set_typeid_(row->next_grade());
        seal->set_bind(true);
        for (auto& attr : *seal->mutable_moyin_attr_list()) {
            for (const config::Tuple& entry : next ? next->random_attr() : std::vector<config::Tuple>{}) {
                if (entry.size() >= 2 && entry[0] == attr.skill_id()) attr.set_value(entry[1]);
            }
        }
        // The seal as it is now before the answer: the panel draws its list again on hearing the answer.
        changed(player, *seal, request.loaded());
        if (request.loaded()) domain<Roles>().refresh(player);
        player.send(Reply());
    }

    void recast(Player& player, const moxproto::m_moyin_recast_tos& request) {
        using Reply = moxproto::m_moyin_recast_toc;
        Goods* seal = sealOf(player, request.equip_id(), request.loaded());
        const auto row = seal ? gameconfig::moyinVO().find(seal->typeid_()) : std::nullopt;
        if (!row) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
        if (const int code = payMaterial(player, row->recast_cost())) return refuse<Reply>(player, code);
        drawAttributes(*seal);
        changed(player, *seal, request.loaded());
        if (request.loaded()) domain<Roles>().refresh(player);
        Reply reply;
        *reply.mutable_new_equip() = *seal;
        player.send(reply);
    }

    void recycle(Player& player, const moxproto::m_moyin_recycle_tos& request) {
        using Reply = moxproto::m_moyin_recycle_toc;
        std::vector<config::Item> yields;
        for (const int64_t id : request.goods_id_list()) {
            const Goods* seal = Bag::container(player).find(id);
            const auto row = seal ? gameconfig::moyinVO().find(seal->typeid_()) : std::nullopt;
            if (!row || !row->isrecycle()) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
            if (row->recycle()) yields.push_back({row->recycle().typeid_, row->recycle().num, true});
        }
        // Each piece is paid once: a piece named twice would be paid twice and taken once.
        const auto pieces = Bag::wholeStacks(player, request.goods_id_list());
        if (std::ssize(pieces) != request.goods_id_list_size()) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
        if (!domain<Bag>().fits(player, yields, pieces)) return refuse<Reply>(player, ERR_BAG_POS_NOT_ENOUGH);
        for (const int64_t id : request.goods_id_list()) domain<Bag>().take(player, id);
        domain<Bag>().addFitted(player, yields);
        player.send(Reply());
    }
};
DEVSERVER_DOMAIN(MagicSeals);

}  // namespace devserver
