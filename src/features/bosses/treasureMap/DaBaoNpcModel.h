#pragma once

#include <vector>

#include "base/Singleton.h"
#include "tables/worldBoss.h"
#include "ui/model/BaseModel.h"

/// The treasure maps that the directory lists: the world-boss table's rows of its own type whose maps fit the role's
/// rebirth tier, as it was when the directory was built.
class DaBaoNpcModel : public BaseModel, public Singleton<DaBaoNpcModel> {
public:
    /// The directory's rows of the world-boss table.
    static constexpr int64_t DIRECTORY_TYPE = 99;
    /// From the map's tier on.
    static constexpr int64_t FROM_TIER = 182;
    /// At the map's tier only.
    static constexpr int64_t AT_TIER = 1001;

    void initDaDaoConfig();
    const std::vector<gameconfig::worldBossRow>& getDaDaoConfig() const { return m_tDaBaoConfig; }

private:
    std::vector<gameconfig::worldBossRow> m_tDaBaoConfig;
};
