#pragma once

#include <optional>
#include <vector>

#include "base/Singleton.h"
#include "proto/common_fb.pb.h"
#include "ui/model/BaseModel.h"

/// What the cross-server entry and exit remember, and what the boss copy "勇闯皇陵" shows of its map.
class KuafuModel : public BaseModel, public Singleton<KuafuModel> {
public:
    /// The map of the last entry that will be left by `KuafuController::sendQuitMap`.
    std::optional<int64_t> enteredMap;
    /// The boss copy's monsters, as the server last counted them.
    Field<std::vector<moxproto::p_monster_statistic>> copyMonsters;
};
