#pragma once

#include <cstdint>
#include <string>

#include "runtime/Controller.h"

/// Keeps RechargeModel current. The recharge panel itself, which takes real money, is not part of this client.
class RechargeController : public Controller<RechargeController> {
public:
    void init();

    static void m_recharge_info_tos();
    /// What a number of diamonds costs in yuan, as the player reads it: 2500 diamonds at 5000 a yuan are "0.5".
    static std::string getRmbByGold(int64_t gold);
};
