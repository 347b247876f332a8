#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "game/items/GoodsModel.h"
#include "game/items/ItemConstant.h"
#include "ui/model/BaseModel.h"

/// The alchemist of the player: its segment and the proficiency gathered in it, its specialisation and achievement
/// points, as the server reports them, and the lists of equipment and materials that its panels offer. The lists are
/// built afresh from copies of the worn and bag goods, so a panel may mark their entries freely.
class AlchemistModel : public BaseModel, public Singleton<AlchemistModel> {
public:
    /// The fixed items of a re-roll.
    static constexpr int64_t POTION = ItemId::ALCHEMY_POTION;
    static constexpr int64_t ENHANCER_1 = 20000633;
    static constexpr int64_t ENHANCER_2 = 20000634;
    static constexpr int64_t CONTRACT = 20000635;
    /// The key of the entry of a re-rolled list that holds the segment of the roll.
    static constexpr int64_t SEGMENT_KEY = 100;
    static constexpr int SPECIALIZATIONS = 4;

    /// A row of the star screening of the one-key re-roll.
    struct ScreeningStar {
        int64_t id = 0;
        std::string title;
        int64_t star = 0;
    };

    /// The segment; a row of alchemist_level. Read by other features' advancement pages.
    Field<int64_t> level;
    Field<int64_t> exp;
    Field<int64_t> specialization;  ///< 1 to 4, 0 while none is chosen
    Field<int64_t> achievement;

    template <class Reply>
    void setInfo(const Reply& reply) {
        level.set(reply.level());
        exp.set(reply.exp());
        specialization.set(reply.major());
        achievement.set(reply.score());
    }
    void setLevel(int64_t n) { level.set(n); }
    void setExp(int64_t n) { exp.set(n); }
    void setSpecialization(int64_t major) { specialization.set(major); }

    int64_t getLevel() const { return level.get(); }
    int64_t getExp() const { return exp.get(); }
    int64_t getSpecialization() const { return specialization.get(); }
    int64_t getAchievement() const { return achievement.get(); }

    /// "武器专精" and the others; 0 is the player's own; none for a number without a name.
    std::optional<std::string> getTypeName(int64_t n = 0) const;
    /// "武器" and the others, by the same rule.
    std::optional<std::string> getShortName(int64_t n = 0) const;
    /// The wear positions that specialisation `n` (0: the player's own) covers; empty without a row.
    std::vector<int64_t> getEquipType(int64_t n = 0) const;
    /// The typeids that the re-roll tab lists as materials.
    std::vector<int64_t> getMaterialType() const;
    /// Ingots of one re-roll at the current segment.
    int64_t getNeedCoin() const;
    /// The highest and lowest rebirth tier that segment `n` (none: the current) re-rolls; 1 without a row.
    int64_t getEquipGrade(std::optional<int64_t> n = {}) const;
    int64_t getMinEquipGrade(std::optional<int64_t> n = {}) const;
    /// The proficiency that the current segment needs, 0 at the last.
    int64_t getNeedExp() const;

    struct Potions {
        int64_t owned = 0;
        int64_t needed = 1;
        bool suffice() const { return owned >= needed; }
    };
    Potions getNeedMetarial() const;

    /// "5段配件": the contract's segment and specialisation, else the player's.
    std::string getSpecializationDesc(const GoodsModel& goods) const;

    /// Worn equipment of specialisation `n` (0: the player's own), filled with empty items up to `count`.
    GoodsList getEquipList(size_t count, int64_t n = 0) const;
    /// Re-rolled equipment in the bag, filled up to `count`.
    GoodsList getRinsedEquip(size_t count) const;
    /// A summed entry a type of material, one a contract, by typeid; filled up to `count`.
    GoodsList getMaterialList(size_t count) const;
    const std::vector<ScreeningStar>& getScreeningStarList();

private:
    std::vector<ScreeningStar> screeningStarList_;
    bool isScreeningStarListConfig_ = false;
};
