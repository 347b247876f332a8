#pragma once

#include "base/Singleton.h"
#include "game/items/GoodsModel.h"

/// What the player's role wears. Every change raises ROLE_EQUIP_CHANGED. A lookup that finds nothing gives null.
class WornModel : public Singleton<WornModel> {
public:
    /// Replaces everything.
    void setEquips(const std::vector<RecordPtr>& worn);
    /// Takes the place of what is worn at the record's `loadposition`.
    void putOn(const RecordPtr& record);
    void takeOff(int64_t id);

    /// In order of wear position.
    GoodsList getAllLoadEquips() const;
    GoodsPtr getEquipsById(int64_t id) const;
    GoodsPtr getEquipsByLoadPosition(int64_t position) const;
    /// What is worn where `goods` would go.
    GoodsPtr getEquipModelOnSameLoadposition(const GoodsModel& goods) const;
    /// The same as a list of none or one.
    GoodsList getEquipModelsOnSameLoadposition(const GoodsModel& goods) const;

private:
    void store(const RecordPtr& record);

    std::map<int64_t, GoodsPtr> byPosition_;
};
