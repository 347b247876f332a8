#pragma once

#include "base/Singleton.h"
#include "config/InstanceMaps.h"
#include "ui/model/BaseModel.h"

/// The rebirth boss inside its map: whether this stay's boss has been killed, and the map that the entry asks for.
class GradeBossModel : public BaseModel, public Singleton<GradeBossModel> {
public:
    Field<bool> killed{false};
    /// The row's map of the last assignment, kept for the whole run.
    int64_t entryMap = GRADE_BOSS_FIRST_MAP_ID;
};
