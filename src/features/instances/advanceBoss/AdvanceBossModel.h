#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "config/InstanceMaps.h"
#include "proto/advboss_fb.pb.h"
#include "tables/activity.h"
#include "tables/jjBoss.h"
#include "ui/model/BaseModel.h"

struct AdvanceBoss {
    int64_t typeId = 0;
    bool isDead = false;

    bool operator==(const AdvanceBoss&) const = default;
};

/// A tier of today's line at which a boss can be summoned.
struct SummonTier {
    int64_t level = 0;
    int64_t monsterId = 0;
};

/// The advance boss activity on its map: the bosses there, and how many may still be summoned.
class AdvanceBossModel : public BaseModel, public Singleton<AdvanceBossModel> {
public:
    static constexpr int64_t MAP_ID = CONTEST_MAP_ID;
    static constexpr int64_t NPC_ID = 10000294;

    /// The living first, then by type.
    Field<std::vector<AdvanceBoss>> bosses;
    /// Empty until the server has answered since the summon window opened.
    Field<std::optional<moxproto::m_advboss_fb_info_toc>> summonInfo;

    void updateAdvBossList(const moxproto::m_advboss_fb_boss_info_toc& reply);

    /// The activity that the NPC runs; the first in the calendar's order.
    static std::optional<gameconfig::activityRow> getMiJingShiLianConfig(int64_t npcId = NPC_ID);
    /// Whether the server's clock is within today's hours of the activity.
    static bool isInActTime(const gameconfig::activityRow& activity);
    static std::vector<SummonTier> tiersOf(const gameconfig::jjBossRow& row);
};
