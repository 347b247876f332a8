#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/Singleton.h"
#include "config/derived/EquipmentLines.h"
#include "game/items/GoodsModel.h"
#include "game/util/OpenGate.h"
#include "ui/model/BaseModel.h"

/// One of the two divine-artifact sets: ten pieces on wear positions of their own, each of levels 1 to 8.
struct HeirloomSet {
    static constexpr int PIECES = 10;
    int type = 0;  ///< 1 war god, 2 holy demon; also its recycle kind
    int64_t firstPosition = 0;
    const config::NestedIndex<int64_t, int64_t, gameconfig::EquipLineLevelEntry>& (*byPosition)();
    const config::Index<int64_t, gameconfig::EquipLineLevelEntry>& (*byType)();

    /// In place order: weapon, clothes, necklace, belt, shoes, helmet, rings, bracelets.
    std::array<int64_t, PIECES> positions() const;
    bool holds(int64_t position) const { return position >= firstPosition && position < firstPosition + PIECES; }
    const gameconfig::EquipLineLevelEntry* entry(int64_t position, int64_t level) const;
    /// The level of a piece by its item type; 0 for one that is not of the set.
    int64_t levelOf(int64_t typeId) const;
    /// The piece worn at a position, or null for none or an empty record.
    static GoodsPtr wornAt(int64_t position);
    /// The level of the piece worn there, 0 for none.
    int64_t wornLevel(int64_t position) const;
};

inline constexpr int HEIRLOOM_ZHANSHEN = 1, HEIRLOOM_SHENGMO = 2;
const HeirloomSet& heirloomSet(int type);

struct SuitInfo {
    int64_t tier = 0;
    int64_t worn = 0;
};

/// The divine artifacts hold no state of their own: every answer is read afresh from what the role wears and what
/// the main bag holds.
class HeirloomModel : public BaseModel, public Singleton<HeirloomModel> {
public:
    SuitInfo getZhanShenSuitInfo() const { return suitInfo(heirloomSet(HEIRLOOM_ZHANSHEN)); }
    SuitInfo getShengmoSuitInfo() const { return suitInfo(heirloomSet(HEIRLOOM_SHENGMO)); }
    /// The tier of a set is its lowest level once all ten pieces are worn, 0 before.
    static SuitInfo suitInfo(const HeirloomSet& set);

    /// The piece worn there can advance now, or, with nothing worn, the bag holds a piece to wear.
    static bool isPositionNotice(const HeirloomSet& set, int64_t position);
    static bool isSetNotice(const HeirloomSet& set);
    bool isNoticeZhanshenEquip() const { return isSetNotice(heirloomSet(HEIRLOOM_ZHANSHEN)); }
    bool isNoticeShengmoEquip() const { return isSetNotice(heirloomSet(HEIRLOOM_SHENGMO)); }

    /// The bag holds a piece that the recycle kind breaks down.
    bool isNoticeRecycleType(int64_t kindId) const;
    bool isNoticeRecycle() const;

    /// The opening conditions of the divine artifacts.
    static GameUtil::OpenSysConditions openConditions();
    /// The main screen's red dot: nothing while closed.
    bool isNotice() const;

    /// Whether the bag holds every pair of a cost.
    static bool holdsAll(const std::vector<config::Item>& costs);
};
