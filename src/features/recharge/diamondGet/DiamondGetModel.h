#pragma once

#include "base/Singleton.h"
#include "ui/model/BaseModel.h"

/// The online diamond red packet: the packet that waits, and whether it may be collected now.
class DiamondGetModel : public BaseModel, public Singleton<DiamondGetModel> {
public:
    /// The role must have this level for the packets.
    static constexpr int64_t LEVEL = 80;

    void setRewardInfo(int64_t canFetchId) { canFetchId_ = canFetchId; }
    /// The server's time of day lies in a collection window, its ends included.
    static bool isInTimeFn();
    bool isCanReward() const { return canFetchId_ != 0 && isInTimeFn(); }

private:
    int64_t canFetchId_ = 0;
};
