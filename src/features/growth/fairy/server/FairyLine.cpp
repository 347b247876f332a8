/*
 * Plays the server's side of the fairy line, answering requests from a record kept in the role's
 * saved data. The handlers reach that record through state() and change it in place, then send the
 * client either the whole record or the new level.
 */
#include "config/codes/RoleConstants.h"
#include "devserver/core/Domain.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/ItemUse.h"
#include "devserver/domains/Roles.h"
#include "proto/fairy.pb.h"
#include "tables/fairy.h"
#include "tables/fairy_add.h"

namespace devserver {
namespace {

constexpr int SKILLS = 3;
constexpr int VETERAN_LEVEL = 3, VETERAN_CALLS = 2;

/// The fairy line of a role: each level is paid in diamonds, bound ones first. A bonus skill is activated by using
/// its item from the bag, once for good.
class FairyLine : public Domain {
    void init() override {
        on(&FairyLine::info);
        on(&FairyLine::upgrade);
        // The row is looked up by the level at the time of asking, so a new level's attack
        // replaces the old one's instead of adding to it.
        domain<Roles>().addLine({
            .columns = AttributeLine::classAttacks({}),
            .rows = [](Player& player) { return AttributeLine::only(gameconfig::fairy().find(state(player).level())); },
        });
        for (const auto addition : gameconfig::fairy_add()) {
            // An addition's type counts from 1 and the list's slots from 0: type 2 switches on
            // add_list(1).
            domain<ItemUse>().setEffectOf(addition.typeid_(),
                                          [slot = static_cast<int>(addition.type()) - 1](const ItemUse::Use& use) {
                                              return activate(use, slot);
                                          });
        }
    }

    /// An addition's item makes it active for good; the line's record follows.
    static int activate(const ItemUse::Use& use, int slot) {
        auto& fairy = state(use.player);
        // Exactly one item is taken at a time, since a second could switch on nothing more. The
        // slot check turns away a table type that has no place in the list.
        if (use.count != 1 || slot < 0 || slot >= fairy.add_list_size()) return ERR_GOODS_CANNOT_USE;
        if (fairy.add_list(slot) == 1) {
            *use.refusal = "该技能已激活";
            return ERR_GOODS_CANNOT_USE;
        }
        fairy.set_add_list(slot, 1);
        use.player.send(fairy);
        return 0;
    }

    void onCreateVeteran(Player& player) override {
        auto& fairy = state(player);
        fairy.set_level(VETERAN_LEVEL);
        fairy.set_call_count(VETERAN_CALLS);
        fairy.set_add_list(0, 1);
        // The level was set without upgrade(), so the role's figures have to be refreshed here.
        domain<Roles>().refresh(player);
    }

    // Pads the list to three entries, so that slots 0 to 2 can be set even on a new record.
    static moxproto::m_fairy_info_toc& state(Player& player) {
        auto& fairy = player.saved<moxproto::m_fairy_info_toc>("fairy");
        while (fairy.add_list_size() < SKILLS) fairy.add_add_list(0);
        return fairy;
    }

    void info(Player& player, const moxproto::m_fairy_info_tos&) { player.send(state(player)); }

    void upgrade(Player& player, const moxproto::m_fairy_upgrade_tos&) {
        using Reply = moxproto::m_fairy_upgrade_toc;
        auto& fairy = state(player);
        const auto row = gameconfig::fairy().find(fairy.level());
        // Checked before paying, so the top level costs nothing. The price is the current row's:
        // going from level 3 to 4 costs what row 3 says, and a refused payment leaves the level as
        // it was.
        if (!row || !gameconfig::fairy().find(fairy.level() + 1)) return refuse<Reply>(player, ERR_MAX_LEVEL);
        if (const int refused = domain<Roles>().pay(player, MONEY_TYPE_BGOLD, row->cost_gold()))
            return refuse<Reply>(player, refused);
        fairy.set_level(fairy.level() + 1);
        domain<Roles>().refresh(player);
        Reply reply;
        reply.set_level(fairy.level());
        player.send(reply);
    }
};

}  // namespace

DEVSERVER_DOMAIN(FairyLine);

}  // namespace devserver
