#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "base/Singleton.h"
#include "game/items/GoodsModel.h"
#include "game/util/OpenGate.h"
#include "tables/moyinVO.h"
#include "tables/moyin_attr.h"
#include "ui/model/BaseModel.h"

/// What the seal tables say: the four wear positions, the grades, and the random attributes of every seal type. The
/// seals themselves are goods of the bag and of the worn equipment.
class MagicSealModel : public BaseModel, public Singleton<MagicSealModel> {
public:
    /// The system's row of `functionopenday`.
    static constexpr int64_t MAGIC_SEAL_SYSTEM_ID = 10;
    static constexpr std::array<int64_t, 4> magicSealposition = {803, 804, 805, 806};

    MagicSealModel();

    /// Read anew at each call; without a row, tier 12, level 1 and day 18.
    static GameUtil::OpenSysConditions getOpenSysConditions();
    static std::optional<gameconfig::moyinVORow> getCurrInfoById(int64_t typeId);
    std::optional<gameconfig::moyinVORow> getUpgradeInfo(int64_t kind, int64_t grade) const;
    std::optional<gameconfig::moyin_attrRow> getAttrInfo(int64_t kind, int64_t grade) const;
    int64_t getMaxUpgradeLv() const { return max_upgrade_level_; }
    /// Attribute id to value of a seal type.
    std::map<int64_t, int64_t> getRandomAttrValue(int64_t typeId) const;

    /// The bag's seals that pass `keep`, in the bag's order.
    static GoodsList bagSeals(const std::function<bool(const gameconfig::moyinVORow&)>& keep = {});
    /// The worn seals in the order of the positions, empty positions left out.
    static GoodsList wornSeals(const std::function<bool(const gameconfig::moyinVORow&)>& keep = {});

private:
    /// Kind, then grade, to the type.
    std::map<int64_t, std::map<int64_t, int64_t>> byKindAndGrade_;
    int64_t max_upgrade_level_ = 0;
    std::map<int64_t, std::map<int64_t, int64_t>> random_attr_list_;
};
