#pragma once

#include <cstdint>

namespace devserver {

class Player;
class Server;

/// The celebration's consumption gifts ("消费有礼"): the tiers of the table of consumption gifts for the role's rebirth
/// stage are reached by the unbound diamonds spent during the celebration's week, and each is claimed once that week;
/// a tier reached and left unclaimed when the week ends comes by mail, in the letter of its row. The info and the claim
/// requests of every tab have one handler each (the advancement pack's and the notices' domains), which hand this
/// tab's here.
namespace celebrationConsumption {

constexpr int32_t TYPE = 28;

/// Counts what was spent since it last heard, for this week; on each news of diamonds spent.
void note(Server& server, Player& player);
/// Sends the tab's rows.
void tell(Server& server, Player& player);
/// Claims a tier: 0, else the reason. The tab's rows follow either way.
int claim(Server& server, Player& player, int64_t id);
/// Whether a tier reached this week waits to be claimed.
bool hasGift(Server& server, Player& player);

}  // namespace celebrationConsumption

}  // namespace devserver
