#pragma once

#include <cstdint>

#include "base/Singleton.h"
#include "ui/model/BaseModel.h"

/// The god war's cool-down and the map it is fought on, as the server reports them.
class ZhuShenZhanModel : public BaseModel, public Singleton<ZhuShenZhanModel> {
public:
    Field<int64_t> cdTime;  ///< seconds
    Field<int64_t> challengeMapId;

    void setCDTime(int64_t seconds) { cdTime.set(seconds); }
    void setChallengeMapId(int64_t mapId) { challengeMapId.set(mapId); }
};
