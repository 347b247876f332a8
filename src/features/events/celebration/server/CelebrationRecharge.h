#pragma once

#include <cstdint>

namespace devserver {

class Player;
class Server;

/// The celebration's cumulative recharge ("累计充值") on the local server: its tiers are reached by the diamonds
/// recharged during the celebration's week, and each is claimed once that week. The info and the claim requests of
/// every tab have one handler each (the advancement pack's and the notices' domains), which hand this tab's here.
namespace celebrationRecharge {

constexpr int32_t TYPE = 6;

/// Counts what was recharged since it last heard, for this week; on each news of a recharge.
void note(Server& server, Player& player);
/// Sends the tab's rows.
void tell(Server& server, Player& player);
/// Claims a tier: 0, else the reason. The tab's rows follow either way.
int claim(Server& server, Player& player, int64_t id);
/// Whether a tier reached this week waits to be claimed.
bool hasGift(Server& server, Player& player);

}  // namespace celebrationRecharge

}  // namespace devserver
