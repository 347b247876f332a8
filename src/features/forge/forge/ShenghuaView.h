/*
 * Fills in SlotLineView's hooks for one slot line, and overrides setGuideObject() in public so
 * that it can also be called from outside the class.
 */
#pragma once

#include "features/forge/forge/SlotLineView.h"

/// The forge's sublimation tab: a slot's level costs diamonds.
class ShenghuaView : public SlotLineView {
public:
    ShenghuaView();
    void setGuideObject() override;

protected:
    void build() override;
    std::optional<SlotBonus> bonusAt(int64_t position, int64_t level) const override;
    int64_t capOf(int64_t position) const override;
    void buildButtons() override;
    void updateCost() override;
    void afterSlotUpdate() override;
};
