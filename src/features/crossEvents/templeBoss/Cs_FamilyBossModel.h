#pragma once

#include <cstdint>
#include <optional>

#include "base/Singleton.h"
#include "config/InstanceMaps.h"
#include "proto/cross_magic.pb.h"
#include "runtime/state/GameGlobal.h"
#include "ui/model/BaseModel.h"

/// What the server has told of the temple boss: the temple's state, kept until the next report.
class Cs_FamilyBossModel : public BaseModel, public Singleton<Cs_FamilyBossModel> {
public:
    /// The temple's row of the cross-server boss table.
    static constexpr int64_t TEMPLE_ROW = 2;

    static bool isInMap() { return gameGlobal().map.mapId == CROSS_TEMPLE_BOSS_MAP_ID; }

    /// The temple's boss that the entry page shows next, drawn at random from the temple's list when first asked, so
    /// that the hub can have its figure decoded before the page is built; 0 when the list is empty.
    int64_t nextFigure();
    /// Hands that boss to the page being built: the page built after it draws again.
    int64_t takeFigure();

    Field<moxproto::m_cross_magic_info_toc> m_data;
    /// Whether the event's activity runs; told by the activities, read by nobody yet.
    bool isOpen = false;

private:
    std::optional<int64_t> nextFigure_;
};
