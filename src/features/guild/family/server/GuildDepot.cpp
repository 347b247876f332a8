/*
 * Runs a guild's shared item store and its daily shop, both kept on the player whose id equals the
 * guild's `family_id`. Each request first finds the guild and that holder, makes its checks, and
 * only then changes bag, depot or stock. The player is answered before his contribution is settled
 * and the deed is noted in the guild's records. The shop has no list of its own: what is shown and
 * what may be bought both come from the same calculation over the table, the guild's level and the
 * holder's counters of the day.
 */
#include <algorithm>

#include "config/codes/GuildTitles.h"
#include "config/derived/Guild.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "features/guild/family/server/Guilds.h"
#include "proto/fmldepot.pb.h"
#include "proto/fmlshop.pb.h"
#include "tables/familyShop.h"
#include "tables/itemVO.h"

namespace devserver {
namespace {

constexpr const char* DEPOT = "family";

// One value serves as the reward for giving an item and as the price for taking it, so giving and
// taking back the same item leaves contribution unchanged. An item without a table row is worth 0,
// which `putIn` does not accept.
int64_t contributionOf(int64_t typeId) {
    const auto row = gameconfig::itemVO().find(typeId);
    return row ? row->family_cont() : 0;
}

}  // namespace

/// The guild's depot, which members fill with items for contribution and empty for contribution, and its shop, whose
/// stock of the day is the guild's. Both are saved with the guild's founder, as the guild is.
class GuildDepot : public Domain {
    void init() override {
        on(&GuildDepot::info);
        on(&GuildDepot::putIn);
        on(&GuildDepot::takeOut);
        on(&GuildDepot::destroy);
        on(&GuildDepot::destroyAll);
        on(&GuildDepot::shopList);
        againOnNewDay(&GuildDepot::shopList);  // the day's stock anew
        on(&GuildDepot::buy);
    }

    /// The depot of the player's guild; null outside one.
    google::protobuf::RepeatedPtrField<moxproto::p_goods>* depotOf(Player& player) {
        const auto* guild = domain<Guilds>().guildOf(player);
        Player* holder = guild ? server().findPlayer(guild->family_id()) : nullptr;
        // The pointer leads into the holder's saved data, so adding or erasing through it changes
        // the depot itself. A result that is not null also proves that the player has a guild,
        // which the callers rely on when they dereference `guildOf` unchecked.
        return holder ? holder->saved<moxproto::m_fmldepot_info_toc>(DEPOT).mutable_items() : nullptr;
    }

    static int64_t gridsOf(const moxproto::p_family_info& guild) {
        const auto& levels = gameconfig::familyLevels();
        // Levels count from 1 and the table from 0, so level 3 reads entry 2. A level outside the
        // table yields 0 grids, which makes `putIn` treat the depot as full.
        return guild.level() >= 1 && guild.level() <= static_cast<int>(levels.size())
                   ? levels[guild.level() - 1].depot_grid()
                   : 0;
    }

    static std::optional<moxproto::p_goods> removeFrom(google::protobuf::RepeatedPtrField<moxproto::p_goods>& items,
                                                       int64_t id) {
        const auto found = std::find_if(items.begin(), items.end(), [&](const auto& each) { return each.id() == id; });
        if (found == items.end()) return std::nullopt;
        // Copied before the erase, which destroys the element, so that callers can still report
        // and note what was removed.
        moxproto::p_goods goods = *found;
        items.erase(found);
        return goods;
    }

    bool mayDestroy(Player& player) {
        const auto* guild = domain<Guilds>().guildOf(player);
        const int32_t title = guild ? Guilds::titleOf(*guild, player) : 0;
        // Title 0 stands for no guild and has to be excluded by itself, because it would otherwise
        // pass as a rank above the elder's.
        return title != 0 && title <= FAMILY_TITLE_ELDER;
    }

    void info(Player& player, const moxproto::m_fmldepot_info_tos&) {
        moxproto::m_fmldepot_info_toc reply;
        // Outside a guild the reply still goes out, with an empty list.
        if (auto* items = depotOf(player)) *reply.mutable_items() = *items;
        player.send(reply);
    }

    void putIn(Player& player, const moxproto::m_fmldepot_putin_tos& request) {
        using Reply = moxproto::m_fmldepot_putin_toc;
        auto* items = depotOf(player);
        if (!items) return refuseGuildRequest<Reply>(player, "您还没有加入帮派");
        // With 50 grids the fiftieth item is still accepted, and the next one is refused.
        if (items->size() >= gridsOf(*domain<Guilds>().guildOf(player)))
            return refuseGuildRequest<Reply>(player, "帮派仓库已满");
        const auto* held = Bag::container(player).find(request.item_id());
        // Checked while the item still lies in the bag, so a refusal leaves it there. Bound items
        // and those worth no contribution cannot be given.
        if (!held || held->bind() || contributionOf(held->typeid_()) <= 0)
            return refuseGuildRequest<Reply>(player, "该物品不能捐献");
        auto goods = domain<Bag>().take(player, request.item_id());
        if (!goods) return refuseGuildRequest<Reply>(player, "该物品不能捐献");
        // The bag and slot numbers belong to the giver's bag and mean nothing in the depot, so
        // they are cleared before the item is stored.
        goods->set_bagid(0);
        goods->set_position(0);
        *items->Add() = *goods;
        Reply reply;
        reply.set_succ(true);
        *reply.mutable_item() = *goods;
        player.send(reply);
        domain<Guilds>().addContribution(player, contributionOf(goods->typeid_()));
        domain<Guilds>().noteItem(*domain<Guilds>().guildOf(player), FAMILY_NOTE_ITEM_DONATED, player.name, *goods);
    }

    void takeOut(Player& player, const moxproto::m_fmldepot_takeout_tos& request) {
        using Reply = moxproto::m_fmldepot_takeout_toc;
        auto* items = depotOf(player);
        if (!items) return refuseGuildRequest<Reply>(player, "您还没有加入帮派");
        const auto found = std::find_if(items->begin(), items->end(),
                                        [&](const auto& each) { return each.id() == request.item_id(); });
        if (found == items->end()) return refuseGuildRequest<Reply>(player, "物品已不在仓库中");
        const int64_t price = contributionOf(found->typeid_());
        if (Roles::of(player).attr().family_contribute() < price)
            return refuseGuildRequest<Reply>(player, "帮派贡献不足");
        // A copy, because `removeFrom` erases the element that `found` points to, while the reply
        // and the note still need it.
        const moxproto::p_goods goods = *found;
        // The bag takes the item before the depot loses it: if the bag is full, the depot and the
        // contribution stay as they were.
        if (!domain<Bag>().put(player, goods)) return refuseGuildRequest<Reply>(player, "背包已满");
        removeFrom(*items, request.item_id());
        Reply reply;
        reply.set_succ(true);
        reply.set_item_id(goods.id());
        reply.set_is_suit(goods.is_suit());
        player.send(reply);
        domain<Guilds>().addContribution(player, -price);
        domain<Guilds>().noteItem(*domain<Guilds>().guildOf(player), FAMILY_NOTE_ITEM_EXCHANGED, player.name, goods);
    }

    void destroy(Player& player, const moxproto::m_fmldepot_destroy_tos& request) {
        using Reply = moxproto::m_fmldepot_destroy_toc;
        auto* items = depotOf(player);
        if (!items || !mayDestroy(player)) return refuseGuildRequest<Reply>(player, "您没有权限销毁物品");
        const auto goods = removeFrom(*items, request.item_id());
        if (!goods) return refuseGuildRequest<Reply>(player, "物品已不在仓库中");
        Reply reply;
        reply.set_succ(true);
        reply.set_item_id(goods->id());
        reply.set_is_suit(goods->is_suit());
        player.send(reply);
        domain<Guilds>().noteItem(*domain<Guilds>().guildOf(player), FAMILY_NOTE_ITEM_DESTROYED, player.name, *goods);
    }

    void destroyAll(Player& player, const moxproto::m_fmldepot_destroy_all_tos& request) {
        using Reply = moxproto::m_fmldepot_destroy_all_toc;
        constexpr int MOST_AT_ONCE = 10;
        auto* items = depotOf(player);
        if (!items || !mayDestroy(player)) return refuseGuildRequest<Reply>(player, "您没有权限销毁物品");
        // Too long a list is refused whole, before anything is destroyed.
        if (request.item_id_list_size() > MOST_AT_ONCE)
            return refuseGuildRequest<Reply>(player, "一次最多选择10个物品");
        Reply reply;
        reply.set_succ(true);
        const auto& guild = *domain<Guilds>().guildOf(player);
        for (int64_t id : request.item_id_list()) {
            const auto goods = removeFrom(*items, id);
            // Ids that are not in the depot, or that come twice, are passed over. For 5, 5, 9 with
            // 9 absent, the reply names 5 once, and it reports success even if nothing was
            // removed.
            if (!goods) continue;
            reply.add_item_id_list(id);
            domain<Guilds>().noteItem(guild, FAMILY_NOTE_ITEM_DESTROYED, player.name, *goods);
        }
        player.send(reply);
    }

    /// What the shop offers the guild today, with the stock left.
    moxproto::m_fmlshop_list_toc offerOf(Player& player) {
        moxproto::m_fmlshop_list_toc offer;
        const auto* guild = domain<Guilds>().guildOf(player);
        Player* holder = guild ? server().findPlayer(guild->family_id()) : nullptr;
        if (!holder) return offer;
        for (const auto& row : gameconfig::familyShop()) {
            // `buy` searches this same offer, so a row above the guild's level is not merely
            // hidden but cannot be bought.
            if (row.level() > guild->level()) continue;
            // Purchases are counted on the holder, not the buyer, so all members draw on one
            // stock: with 10 for the day and 3 bought by anyone, 7 are left for everyone.
            const int64_t left = row.num() - holder->daily("fmlshop." + std::to_string(row.id()));
            if (left <= 0) continue;
            auto& entry = *offer.add_items();
            entry.set_id(row.id());
            entry.set_price(row.fee());
            entry.set_num(static_cast<int32_t>(left));
        }
        return offer;
    }

    void shopList(Player& player, const moxproto::m_fmlshop_list_tos&) { player.send(offerOf(player)); }

    void buy(Player& player, const moxproto::m_fmlshop_buy_tos& request) {
        using Reply = moxproto::m_fmlshop_buy_toc;
        const auto offer = offerOf(player);
        const auto entry = std::find_if(offer.items().begin(), offer.items().end(),
                                        [&](const auto& each) { return each.id() == request.item_id(); });
        // The offer is empty outside a guild, so such a player is refused here as well, and the
        // guild and its holder are sure to exist below.
        if (entry == offer.items().end()) return refuseGuildRequest<Reply>(player, "物品已经没有库存了！");
        if (Roles::of(player).attr().family_contribute() < entry->price())
            return refuseGuildRequest<Reply>(player, "贡献度不足！");
        // The item must fit into the bag before the purchase is counted, so a full bag uses up no
        // stock and costs nothing.
        if (!domain<Bag>().add(player, entry->id())) return refuseGuildRequest<Reply>(player, "背包已满");
        const auto* guild = domain<Guilds>().guildOf(player);
        ++server().findPlayer(guild->family_id())->daily("fmlshop." + std::to_string(entry->id()));
        Reply reply;
        reply.set_succ(true);
        reply.set_item_id(entry->id());
        // The offer was made before the counter rose, hence the one less: an entry that showed 7
        // is answered with 6.
        reply.set_item_num(entry->num() - 1);
        player.send(reply);
        domain<Guilds>().addContribution(player, -entry->price());
        domain<Guilds>().note(*guild, FAMILY_NOTE_SHOP_BOUGHT, player.name, {entry->id()});
        // The stock is the guild's: the other members' shops show what is left.
        for (Player* member : domain<Guilds>().othersInGame(*guild, player)) member->send(offerOf(*member));
    }
};

DEVSERVER_DOMAIN(GuildDepot);

}  // namespace devserver
