#pragma once

#include "base/Singleton.h"
#include "features/festival/holidayHuds/HolidayHuds.h"
#include "proto/jieri_nianshou.pb.h"
#include "ui/model/BaseModel.h"

/// What the panels of the holiday instances show, as the instance runtime and the holiday's pushes tell it.
class HolidayHudModel : public BaseModel, public Singleton<HolidayHudModel> {
public:
    Field<HolidayWaves> bigBoss;
    Field<HolidayWaves> rabbit;
    Field<moxproto::m_jieri_nianshou_wave_toc> nianWave;
    /// The end of the stay on the current map, in server seconds.
    Field<int64_t> endTime;
};
