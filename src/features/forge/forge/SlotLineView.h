#pragma once

#include <optional>

#include "features/forge/ForgeEvents.h"
#include "features/forge/forge/ForgeModel.h"
#include "ui/windows/BaseLayer.h"

class UIButton;

/// What a level of a slot line gives.
struct SlotBonus {
    int64_t attack = 0;
    int64_t defense = 0;
};

/// A forge page of one slot line, strengthening or sublimation: the ten slots with their levels and the line's
/// power on the left, the selected slot's bonus now and at the next level and its price on the right. The selection
/// follows the lowest slot that can still be raised after each update.
class SlotLineView : public BaseLayer {
public:
    struct Line {
        SlotLine kind = SLOT_REINFORCE;
        std::string layout;
        std::string levelCaption, curCaption, nextCaption;
        std::string effect;
        bool shadow = false;
    };

    int selectedIndex() const { return selectedIndex_; }
    /// Selects by display index; the selected one again does nothing.
    void selectSlot(int index);

protected:
    explicit SlotLineView(Line line);

    void build() override;
    /// What the position gives at that level, or nothing past the line's last level.
    virtual std::optional<SlotBonus> bonusAt(int64_t position, int64_t level) const = 0;
    virtual int64_t capOf(int64_t position) const = 0;
    virtual void buildButtons() = 0;
    /// Draws the price of the selected slot's next level.
    virtual void updateCost() = 0;
    virtual void afterSlotUpdate() {}

    struct Price {
        std::string caption;
        int64_t amount = 0;
        bool met = false;
        std::string picture;
        bool shown = true;
    };
    /// The price at "costLabel", yellow when the role has enough, with the money's picture right behind it.
    void showPrice(const Price& price);

    const EquipSlotRecord* selected() const;
    int64_t levelOf(const EquipSlotRecord& record) const;
    /// Listens to these events for the price.
    void redrawCostOn(std::initializer_list<EventType> events);

private:
    void buildLeft();
    void updateLeft();
    void showPower();
    void updateRight();
    void autoSelect();
    void onSlotUpdate();
    void playEffect();
    void showBonus(const std::string& side, const std::optional<SlotBonus>& bonus, const std::optional<SlotBonus>& cur);

    Line line_;
    int selectedIndex_ = 1;
    int lastSelectIndex_ = 0;
};
