/*
 * Handles the request to inlay a gem from the bag into the worn realm token. The handler finds the
 * token and the gem, checks the charm cost and the room for that kind, and only then spends
 * anything, so a refused request changes nothing. The result is written to the role's hidden
 * equipment, the same list that the attribute line reads through its rows callback.
 */
#include "devserver/domains/Bag.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "proto/equip_inlay.pb.h"
#include "tables/itemVO.h"
#include "tables/stone_inlay.h"

namespace devserver {
namespace {

constexpr int64_t REALM_TOKEN_POSITION = 170, FIRST_GEM_KIND = 171, LAST_GEM_KIND = 176;
constexpr int64_t VETERAN_TOKEN = 1700001, VETERAN_CHARMS = 811000, VETERAN_GEMS = 6015002;

/// Gems inlaid into the realm token for charms, kept as the role's hidden equipment. Once a kind holds as many as
/// the token allows, a higher gem replaces the lowest of its kind.
class RealmGems : public Domain {
    void init() override {
        on(&RealmGems::inlay);
        // Each inlaid gem adds what its item row names, as the inlay tab's attribute line shows it.
        domain<Roles>().addLine({
            .columns =
                AttributeLine::itemColumns({{"amplify", attribute::DAMAGE}, {"immune", attribute::DAMAGE_TAKEN_LESS}}),
            .rows = gemRows,
        });
    }

    // Gives one item row for each inlaid gem; an entry whose type the item table lacks adds
    // nothing.
    static std::vector<config::Row> gemRows(Player& player) {
        std::vector<config::Row> rows;
        for (const auto& gem : Roles::of(player).hidden_equips())
            if (const auto row = gameconfig::itemVO().find(gem.typeid_())) rows.push_back(*row);
        return rows;
    }

    void onCreateVeteran(Player& player) override {
        Equipment::wearNew(player, VETERAN_TOKEN);
        domain<Bag>().addFitted(player, VETERAN_CHARMS, 20);
        domain<Bag>().addFitted(player, VETERAN_GEMS, 3);
        // The sum makes type 6025002.
        domain<Bag>().addFitted(player, VETERAN_GEMS + 1000 * 10, 2);  // defence gems of the same level
    }

    void inlay(Player& player, const moxproto::m_equip_inlay_tos& request) {
        using Reply = moxproto::m_equip_inlay_toc;
        const Goods* token = nullptr;
        // The id alone is not enough: the piece must be worn and sit in the token's position, or
        // the request is refused as goods not found.
        for (const Goods& goods : Equipment::worn(player))
            if (goods.id() == request.equip_id() && goods.loadposition() == REALM_TOKEN_POSITION) token = &goods;
        // A stone id that the bag lacks leaves the item empty, so the one test below covers a
        // missing token, a missing gem and a kind outside 171 to 176.
        const Goods* gem = Bag::container(player).find(request.stone_id());
        const auto item = gem ? gameconfig::itemVO().find(gem->typeid_()) : std::nullopt;
        if (!token || !item || item->kind() < FIRST_GEM_KIND || item->kind() > LAST_GEM_KIND)
            return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
        const auto cost = gameconfig::stone_inlay().find(gem->typeid_());
        if (!cost || Bag::count(player, cost->item_id()) < cost->item_num())
            return refuse<Reply>(player, ERR_MATERIAL_NOT_ENOUGH);

        auto& hidden = *Roles::of(player).mutable_hidden_equips();
        int held = 0;
        moxproto::p_hidden_equip* lowest = nullptr;
        // One pass both counts the gems of this kind and finds the one with the lowest type id,
        // which is the one to give way.
        for (auto& each : hidden) {
            if (each.type() != item->kind()) continue;
            ++held;
            if (!lowest || each.typeid_() < lowest->typeid_()) lowest = &each;
        }
        const int64_t most = gameconfig::itemVO().at(token->typeid_()).reserveField();
        // With a limit of 2 and gems 6015002 and 6015003 held, another 6015002 is refused, while a
        // 6015003 replaces the 6015002. A limit of 0 finds no lowest gem and is refused too, so
        // below this line a full kind has a lowest gem to write over.
        if (held >= most && (!lowest || lowest->typeid_() >= gem->typeid_()))
            return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
        // Copied before the bag changes, since consuming the gem may take away the goods that the
        // pointer refers to.
        const int64_t typeId = gem->typeid_(), id = gem->id();
        domain<Bag>().remove(player, cost->item_id(), cost->item_num());
        domain<Bag>().consume(player, id, 1);
        // A replacement writes over the old entry in place, so the count of the kind stays the
        // same and the old gem does not return to the bag.
        auto& placed = held >= most ? *lowest : *hidden.Add();
        placed.set_id(id);
        placed.set_type(static_cast<int32_t>(item->kind()));
        placed.set_typeid_(typeId);
        placed.set_name(item->name());
        placed.set_num(1);
        // Must follow the writes above, because the attribute line is worked out from the hidden
        // equipment.
        domain<Roles>().refresh(player);
        Reply reply;
        *reply.mutable_hidden_equips() = hidden;
        player.send(reply);
    }
};

}  // namespace

DEVSERVER_DOMAIN(RealmGems);

}  // namespace devserver
