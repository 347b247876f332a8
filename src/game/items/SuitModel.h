#pragma once

#include "base/Signal.h"
#include "base/Singleton.h"
#include "game/items/GoodsModel.h"
#include "tables/cfg_slot_stone.h"
#include "tables/equip_zhuzai_suit.h"

/// What a role's worn pieces add up to: the levels and gems of each slot, and how much of each suit is gathered.
/// `isOther` asks about the role that the player is looking at.
class SuitModel : public Singleton<SuitModel> {
public:
    /// The two lines in which a slot is raised; the `type` of the slot tables.
    enum Line { TYPE_SHEN_HUA = 1, TYPE_TI_PIN = 2 };
    static constexpr int SUIT_PARTS = 10;
    static constexpr int64_t FIRST_ZODIAC_SLOT = 1101, LAST_ZODIAC_SLOT = 1112;

    /// By wear position.
    using Levels = std::map<int64_t, int64_t>;

    struct DragonSuit {
        int count = 0;
        int64_t level = 0;  ///< of the lowest piece worn
    };
    /// The grades at which the two bonuses are active; 0 for one that is not.
    struct ZodiacSuit {
        int64_t six = 0, twelve = 0;
    };
    struct PartSuit {
        int64_t kindA = 0, kindB = 0;
        /// 1 once the piece's own slot has reached its grade, 2 once the other has too.
        int state = 0;
        std::map<std::string, int64_t> attrs;
    };

    /// The role that the player has looked up last: its class and what it wears.
    void setOtherRole(int category, GoodsList worn);
    /// The class of the role being looked at.
    int getRoleInfoSex() const { return otherCategory_; }

    int64_t getEquipsParsTaoZuangLvlByKind(Line line, int64_t kind, bool isOther) const;
    std::vector<GoodsRecord::Gem> getBaoShiListByKind(int64_t kind, bool isOther) const;
    /// The level that all ten main slots have reached.
    int64_t getSuitLevel(Line line, bool isOther) const;
    /// The main slots that have reached `level`.
    int getEquipPartNumByLevel(Line line, int64_t level, bool isOther) const;
    DragonSuit getQinglongSuitNum(bool isOther) const;
    /// Nothing for a piece whose kind and grade form no pair.
    std::optional<PartSuit> getPartSuitAttr(const GoodsModel& goods) const;

    /// The step of an item within its line; 0 for one that is in none.
    static int64_t getEquipLevel(int64_t typeId);
    /// That of what the player wears at each of these positions; 0 where it is nothing.
    Levels getTabEquipLevel(const std::vector<int64_t>& kinds) const;
    static std::optional<gameconfig::equip_zhuzai_suitRow> getSuitBuffConfig(int64_t kind, int64_t level);

    Levels getZodiacLvList() const;
    static ZodiacSuit getZodiacSuit(const Levels& levels);
    /// How far the spirit of a zodiac slot has been raised.
    int64_t getShenglingLv(int64_t kind) const;
    void setShenglingLv(int64_t kind, int64_t level) { shenglingLevels_[kind] = level; }

    // --- The lines that the server keeps for each main wear position itself, whatever is worn there.
    /// 0 for a position that the server has not named.
    int64_t getSlotLevel(Line line, int64_t position) const;
    void setSlotLevels(Line line, Levels levels);
    void setSlotLevel(Line line, int64_t position, int64_t level);
    /// The quality suit: the level that all ten main positions have reached.
    int64_t getTiPinSuitLevel() const;
    /// How many of the ten main positions have reached the level of the line.
    int getSlotPartNumByLevel(Line line, int64_t level) const;
    /// Whether the bag holds the material for the position's next quality level.
    bool isCanTiPin(int64_t position) const;
    bool hasCanTiPinEquip() const;
    /// "slotInfoChange": the server has changed a slot line.
    Signal<> slotInfoChanged;

    // --- The gems in the holes of the gem-bearing positions, which also belong to the position.
    static constexpr int STONE_HOLES = 4;
    /// Hole number (1 to 4) to the type of the gem in it; a hole without an entry is empty.
    using Stones = std::map<int, int64_t>;
    /// Empty for a position without gems.
    Stones getSlotStones(int64_t slot) const;
    void setAllSlotStones(std::map<int64_t, Stones> all);
    void setSlotStones(int64_t slot, Stones stones);
    /// The gem-bearing positions in the order of their list.
    static std::vector<gameconfig::cfg_slot_stoneRow> getSeqStoneConfig();
    /// A load or unload reply, or the push at entry, has changed the positions' gems.
    Signal<> stonesChanged;

private:
    GoodsPtr wornAt(int64_t position, bool isOther) const;

    int otherCategory_ = 1;
    GoodsList otherWorn_;
    Levels shenglingLevels_;
    std::map<Line, Levels> slotLevels_;
    std::map<int64_t, Stones> stones_;
};
