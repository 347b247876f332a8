#pragma once

#include <map>
#include <optional>
#include <vector>

#include "base/Color.h"
#include "base/Signal.h"
#include "base/Singleton.h"
#include "config/CellValues.h"
#include "config/Index.h"
#include "features/forge/ForgeEvents.h"
#include "game/items/GoodsModel.h"
#include "game/util/OpenGate.h"
#include "game/util/Rewards.h"
#include "runtime/time/TimerManager.h"
#include "tables/compose.h"
#include "ui/model/BaseModel.h"

namespace moxproto {
class p_equip_slot;
}

/// The forge's places for the ten main wear positions. The views show them by a display index from 1 to 10, odd ones
/// in the left column; the red dots and the automatic choice look at them in the scan order.
namespace ForgeSlotOrder {
constexpr int SLOTS = 10;
/// By display index, from 1.
constexpr int64_t POSITIONS[SLOTS] = {106, 103, 109, 110, 107, 108, 104, 102, 101, 105};
/// Display indexes in scan order.
constexpr int SCAN[SLOTS] = {1, 3, 5, 7, 9, 2, 4, 6, 8, 10};

std::optional<int64_t> positionOf(int index);
std::optional<int> indexOf(int64_t position);
}  // namespace ForgeSlotOrder

/// The two lines in which a slot is raised.
enum SlotLine { SLOT_REINFORCE = 1, SLOT_SHENGHUA = 2 };

/// Whether a compose recipe is one that the role's class may make: its own, or one for everybody.
bool isOwnRecipe(const gameconfig::composeRow& recipe);
/// The filled material pairs of a recipe, in order; `untilGap` stops at the first empty one.
ItemList materialsOf(const gameconfig::composeRow& recipe, bool untilGap = false);
/// How many composes the bag holds the materials for; 0 for a recipe without materials.
int64_t makeableCount(const gameconfig::composeRow& recipe);

/// What the server has said of the forge's slots, and the rules of the forge's red dots, menus and judgements.
class ForgeModel : public BaseModel, public Singleton<ForgeModel> {
public:
    static EquipSlotRecord recordOf(const moxproto::p_equip_slot& slot);

    // --- Slots
    /// Replaces all; positions outside the ten are left out. Emits `slotsChanged`.
    void setSlotData(const std::vector<EquipSlotRecord>& records);
    /// Replaces the record of its position and dispatches EQUIP_SLOT_UPDATE_SINGLE; nothing for a position not held.
    void updateSlotData(const EquipSlotRecord& record);
    void setOtherSlotData(std::vector<EquipSlotRecord> records) { otherSlotData_ = std::move(records); }

    /// By display index.
    const std::map<int, EquipSlotRecord>& getSlotData() const { return slotData_; }
    const EquipSlotRecord* getSlotInfoByIndex(int index) const;
    const EquipSlotRecord* getSlotInfoByKind(int64_t position) const;
    static std::optional<int64_t> getSlotByIndex(int index) { return ForgeSlotOrder::positionOf(index); }
    const EquipSlotRecord* getOtherSlotDataByKind(int64_t position) const;
    /// How far the position may be raised at that role level.
    static int64_t getSlotCanReinforceLv(int64_t position, int64_t roleLevel);
    static int64_t getSlotCanShenghuaLv(int64_t position, int64_t roleLevel);
    int64_t getPower(int kind) const;
    int64_t getLevelSumByType(int kind) const;
    /// The display index to select first: the lowest slot that can still be raised, 1 when none.
    std::optional<int> getCanUpgradeMinLvSlotIndex(int kind) const;
    static bool isSpecialEquipLoadPosition(int64_t position) { return position == 101 || position == 102; }

    // --- Red dots
    /// Some slot can be strengthened now.
    bool isNotice1() const;
    /// Some slot can be sublimated now.
    bool isNotice2() const;
    /// Some category of the forge's compose tab has a recipe that the bag allows.
    bool isNotice3();
    /// Some category of the compose panel has one.
    bool isNotice4();
    bool isNoticeLucky() const;
    bool isNoticeComposeType(int64_t titleType);
    bool isNoticeComposeNewType(int64_t titleType);
    bool isNoticeComposeNewByKindId(int64_t titleType, int64_t kindId);
    bool isNoticeComposeNewByIndexId(int64_t indexId);
    static bool isEnoughComposeById(int64_t composeId);

    // --- Compose menus
    /// The forge compose tab's categories, by `titleType`, each with the recipe that stands for it.
    const std::map<int64_t, gameconfig::composeRow>& getComposeConfig();
    /// The compose panel's.
    const gameconfig::composeRow* getComposeMenuConfig(int64_t titleType);
    const std::vector<int64_t>* getComposeTabList(int64_t indexId);
    std::vector<gameconfig::composeRow> getComposeListByKind(int64_t titleType, int64_t kindId);
    /// Whether a recipe of the forge compose tab may be listed for the role, by its category's rules.
    static bool isListedForRole(const gameconfig::composeRow& recipe);

    // --- Smelting
    const GoodsList& resetSmeltList();
    GoodsList getSmeltList() const;
    void setSmeltTargetModel(GoodsPtr goods) { smeltTarget_ = std::move(goods); }
    void setSmeltCostModel(GoodsPtr goods) { smeltCost_ = std::move(goods); }
    GoodsPtr getSmeltTargetModel() const;
    GoodsPtr getSmeltCostModel() const;
    static int64_t getSmeltPower(const GoodsModel& goods);

    // --- Quality raise
    enum TiPinState { TIPIN_CAN = 1, TIPIN_RAISED = 2, TIPIN_FULL = 3, TIPIN_NEVER = 4 };
    struct TiPinStatus {
        TiPinState status = TIPIN_CAN;
        std::string descStr;
        std::string lvStr;
        Color color;
    };
    static TiPinStatus getEquipTiPinStatus(const GoodsModel& goods);
    /// Of those, or of what is worn.
    static int getTiPinEquipNum(const std::optional<GoodsList>& goods = std::nullopt);
    static bool hasEquipTiPinEnable();
    static GameUtil::OpenSysConditions getOpenSysConditions();

    /// Looks, five seconds after the first call of a burst, whether something can be composed, and shows or takes
    /// away the main screen's compose push.
    void checkComposeIcon();

    /// "slotdata_change": the slot list was replaced.
    Signal<> slotsChanged;
    /// "m_baoshi_recycle_toc": a sale of gems went through.
    Signal<> gemsRecycled;

private:
    template <class Row, class Affordable>
    bool anySlotCanRise(const config::NestedIndex<int64_t, int64_t, Row>& ladder, int64_t EquipSlotRecord::*level,
                        Affordable affordable) const;
    void buildComposePanelMenus();
    bool isNoticeComposeGroup(const gameconfig::composeRow& entry, bool forgeTab);
    void showComposePush();

    std::map<int, EquipSlotRecord> slotData_;
    std::vector<EquipSlotRecord> otherSlotData_;

    std::optional<std::map<int64_t, gameconfig::composeRow>> composeConfig_;
    bool isComposeConfigNewInit_ = false;
    std::map<int64_t, std::vector<int64_t>> composeTabList_;
    std::map<int64_t, gameconfig::composeRow> composeMenu_;
    std::map<int64_t, std::map<int64_t, std::vector<gameconfig::composeRow>>> composeKindConfig_;

    GoodsList smeltList_;
    GoodsPtr smeltTarget_, smeltCost_;
    Timer composeCheck_;
};
