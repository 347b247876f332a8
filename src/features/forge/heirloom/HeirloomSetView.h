#pragma once

#include <map>

#include "features/forge/heirloom/HeirloomModel.h"
#include "runtime/time/TimerManager.h"
#include "ui/windows/BaseLayer.h"

class GoodsItem;
class Label;

/// What one set's view shows of its own: its words, its pictures and its help.
struct HeirloomSetLook {
    int type = HEIRLOOM_ZHANSHEN;
    const char* amplifyCaption;
    const char* immuneCaption;
    const char* tierHeading;  ///< after the tier's numeral
    int64_t helpId = 0;
};

/// One divine-artifact set: its ten slots, the chosen slot's level and the next, the advance or wear button, the
/// cost against the bag, and a pop-up of the set's tier and bonus.
class HeirloomSetView : public BaseLayer {
public:
    /// The combat power's digits, drawn by either set's levels.
    static constexpr const char* POWER_DIGITS = "number/powernum.png";

    explicit HeirloomSetView(const HeirloomSetLook& look);

    /// The first position that can advance or be worn, else the weapon.
    int64_t getDefaultKind() const;
    bool checkKindSelect(int64_t position) const { return HeirloomModel::isPositionNotice(set_, position); }
    void showSuitDesc();

protected:
    void build() override;

private:
    void updateEquips();
    void updateContent();
    void updateRedPoint();
    void requestUpdate();
    void onSlotClicked(const GoodsPtr& goods);
    void onAdvance();
    void showEffectOf(const std::string& eff);
    std::unique_ptr<Node> createNode(int64_t level, const gameconfig::EquipLineLevelEntry* entry, bool isNext) const;
    std::unique_ptr<Node> createCost(const gameconfig::EquipLineLevelEntry& entry) const;

    const HeirloomSetLook& look_;
    const HeirloomSet& set_;
    int64_t selectkind_ = 0;
    std::map<int64_t, GoodsItem*> icons_;
    std::string effect_;
    Timer refresh_;
};

class ZhanshenEquipView : public HeirloomSetView {
public:
    ZhanshenEquipView();
};

class HeirloomShengmoEquipView : public HeirloomSetView {
public:
    HeirloomShengmoEquipView();
};
