#pragma once

/// Where a pot of the cornucopia stands (`buy_status`), which the client and the local server share: its recharge not
/// yet reached, to be bought, or bought.
enum PotBuyStatus { POT_NOT_REACHED = 0, POT_BUYABLE = 1, POT_BOUGHT = 2 };
