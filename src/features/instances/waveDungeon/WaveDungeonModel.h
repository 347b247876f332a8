#pragma once

#include "base/Singleton.h"
#include "ui/model/BaseModel.h"

/// The wave dungeon: when its next wave comes. Its monsters and wave numbers are in `DungeonModel::run`.
class WaveDungeonModel : public BaseModel, public Singleton<WaveDungeonModel> {
public:
    /// In server seconds; 0 while no wave is due.
    Field<int64_t> nextWaveAt;
};
