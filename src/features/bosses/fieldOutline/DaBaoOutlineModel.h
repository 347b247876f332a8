#pragma once

#include <optional>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "features/bosses/bossFB/BossFBModel.h"
#include "tables/bossInfo.h"
#include "ui/model/BaseModel.h"

/// The field bosses that the outline lists: those of the server's records that the role may enter, up ones first,
/// then in the boss hall's order.
class DaBaoOutlineModel : public BaseModel, public Singleton<DaBaoOutlineModel> {
public:
    /// The highest VIP level that an entry condition names.
    static constexpr int64_t TOP_VIP_LIMIT = 3;

    /// Told after each rebuild, with the kept records.
    Signal<const std::vector<FieldBossRecord>&> dabao_boss_info;

    void updateBossInfo(const std::vector<FieldBossRecord>& records);
    const std::vector<FieldBossRecord>& getDaBaoBossInfo() const { return boss_info_; }
    /// From 1; nothing beyond the list.
    std::optional<FieldBossRecord> getDaBaoBossInfoByIndex(size_t place) const;

    /// Whether the role may enter, by the first bound that the row sets.
    static bool mayEnter(const gameconfig::bossInfoRow& row);
    /// "进入条件：…" by the first bound that the row sets; "" without one.
    static std::string conditionText(const gameconfig::bossInfoRow& row);

private:
    std::vector<FieldBossRecord> boss_info_;
};
