#include "config/derived/Recharge.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "game/items/ItemConstant.h"
#include "proto/equip_recycle.pb.h"
#include "tables/equipRecycle.h"
#include "tables/itemVO.h"

namespace devserver {
namespace {

/// Pieces of each kind that the server takes a day.
constexpr int64_t DAILY_ALLOWANCE = 200;
constexpr int64_t WHOLE = 10000;

std::string usedKey(int64_t kind) {
    return "recycled of kind " + std::to_string(kind);
}

}  // namespace

/// Turns equipment back into diamonds, strengthening stones and items, within a daily allowance of each kind.
class Recycling : public Domain {
    void init() override {
        on(&Recycling::info);
        on(&Recycling::recycle);
    }

    void info(Player& player, const moxproto::m_equip_recycle_info_tos&) {
        std::set<int64_t> kinds;
        for (const auto& row : gameconfig::equipRecycle()) kinds.insert(row.recycle_id());
        moxproto::m_equip_recycle_info_toc reply;
        for (const int64_t kind : kinds) {
            auto& entry = *reply.add_left_list();
            entry.set_key(kind);
            entry.set_val(std::max<int64_t>(DAILY_ALLOWANCE - player.counters[usedKey(kind)], 0));
        }
        player.send(reply);
    }

    void recycle(Player& player, const moxproto::m_equip_recycle_do_tos& request) {
        moxproto::m_equip_recycle_do_toc reply;
        int64_t stones = 0, diamonds = 0;
        std::vector<config::Item> items;
        std::vector<int64_t> bands;
        for (const int64_t id : request.equipids()) {
            const Goods* goods = Bag::container(player).find(id);
            const auto row = goods ? gameconfig::equipRecycle().find(goods->typeid_()) : std::nullopt;
            if (!row || player.counters[usedKey(row->recycle_id())] >= DAILY_ALLOWANCE) continue;
            ++player.counters[usedKey(row->recycle_id())];
            reply.add_equip_list(goods->typeid_());
            const auto item = gameconfig::itemVO().find(goods->typeid_());
            bands.push_back(item ? item->gradeNeed() : 0);
            domain<Bag>().take(player, id);
            stones += row->strong();
            diamonds += row->gold();
            for (const auto& item : row->reward()) items.push_back(item);
        }
        if (reply.equip_list().empty()) return refuse<decltype(reply)>(player, ERR_GOODS_WRONG_CATEGORY);

        const auto* bonus = gameconfig::superVipVOByLevel().find(Roles::of(player).attr().super_vip_level());
        if (bonus && stones > 0) stones += stones * std::max<int64_t>(bonus->add_recycle(), 0) / WHOLE;
        if (stones > 0) items.push_back({ItemId::RECYCLE_STONE, stones, true});
        domain<Bag>().add(player, items);
        if (diamonds > 0) domain<Roles>().addMoney(player, MONEY_TYPE_BGOLD, diamonds);
        player.send(reply);
        for (const int64_t band : bands) server().did.emit(player, {.kind = DeedKind::Recycle, .band = band});
    }
};

DEVSERVER_DOMAIN(Recycling);

}  // namespace devserver
