#include <fmt/format.h>

#include "devserver/domains/Combat.h"
#include "features/mail/server/Letters.h"
#include "tables/cfg_rage.h"

namespace devserver {
namespace {

/// Berserk power's bounty: a role killed by another role while it holds a level of berserk power pays its killer the
/// level's bounty (`reward_list`) by mail, in the letter of the level's `title` and `letter`, once for each kill.
class RageBounties : public Domain {
    void init() override {
        domain<Combat>().roleDied.connect(*this, [this](Player& victim, const Killer& killer) {
            if (!killer.player || killer.player == &victim) return;
            const int level = heldLevel(victim);
            if (level == 0) return;
            const auto row = gameconfig::cfg_rage().find(level);
            if (!row) return;
            domain<Letters>().send(*killer.player,
                                   {.title = row->title(), .text = row->letter(), .goods = row->reward_list()});
        });
    }

    /// The level that the role has bought: the scripts that sell it mark each level bought as "rage.N".
    static int heldLevel(Player& player) {
        for (int level = static_cast<int>(gameconfig::cfg_rage().size()); level > 0; --level) {
            if (player.hasMark(fmt::format("rage.{}", level))) return level;
        }
        return 0;
    }
};

}  // namespace

DEVSERVER_DOMAIN(RageBounties);

}  // namespace devserver
