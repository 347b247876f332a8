// The guild token and the glory token, each exchanged for its next level with material from the bag.

#include "config/derived/Guild.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/Roles.h"
#include "features/guild/family/server/Guilds.h"
#include "proto/equip.pb.h"
#include "proto/equip_token.pb.h"

namespace devserver {

// One reply serves both outcomes: a refusal fills in its error code and reason, while success
// sends it with the type alone.
void Guilds::raiseToken(Player& player, const moxproto::m_equip_token_level_up_tos& request) {
    moxproto::m_equip_token_level_up_toc reply;
    reply.set_type(request.type());
    const auto refuse = [&](const char* reason) {
        reply.set_err_code(1);
        reply.set_reason(reason);
        player.send(reply);
    };
    // A reference to the worn goods themselves, so that writing through token later replaces the
    // item in its slot.
    auto& worn = Equipment::worn(player);
    const auto token = std::find_if(worn.begin(), worn.end(),
                                    [&](const Goods& each) { return each.loadposition() == request.type(); });
    if (!guildOf(player)) return refuse("请先加入帮派");
    if (token == worn.end()) return refuse("未穿戴令牌");
    // Finds the next level by vocation, then position, then level: a token of level 3 looks for
    // level 4. A gap at any step leaves next null and is answered as the highest level.
    const auto* current = gameconfig::equipTokenById().find(token->typeid_());
    const auto* byPosition = gameconfig::equipTokenByVocation().find(Roles::of(player).attr().category());
    const auto* levels = byPosition ? byPosition->find(request.type()) : nullptr;
    const auto* next = current && levels ? levels->find(current->propLevel() + 1) : nullptr;
    if (!next) return refuse("已达到最高等级");
    // Checked before the removal, so that a player short of material loses none of it.
    if (Bag::count(player, next->itemId()) < next->item_count()) return refuse("材料不足");
    domain<Bag>().remove(player, next->itemId(), next->item_count());
    Goods raised = Bag::make(player, {next->id(), 1, true});
    // The raised token takes over the old one's id and position, so it stays the same item in the
    // same slot.
    raised.set_id(token->id());
    raised.set_loadposition(token->loadposition());
    *token = raised;
    moxproto::m_equip_load_toc load;
    *load.mutable_equip() = raised;
    player.send(load);
    player.send(reply);
}

}  // namespace devserver
