#pragma once

#include <cstdint>

#include "runtime/Controller.h"

/// The recharge rebates that the merge's daily recharge gift is made of: asks for their state on entering a merged
/// world and after each recharge, and claims a tier.
class RechargePacksController : public Controller<RechargePacksController> {
public:
    void init();

    struct Fetch {
        int32_t pay_type = 0;
        int64_t pay_id = 0;
    };
    static void requestPayRebateFetch(const Fetch& fetch);
    static void requestPayRebateInfo(int32_t payType);
};
