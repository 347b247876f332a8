#pragma once

#include "features/forge/forge/SlotLineView.h"

class ForgeBaseView;

/// The forge's strengthening tab: a slot's level costs ingots and strengthening stones.
class StrengthView : public SlotLineView {
public:
    explicit StrengthView(ForgeBaseView& panel);

protected:
    void build() override;
    std::optional<SlotBonus> bonusAt(int64_t position, int64_t level) const override;
    int64_t capOf(int64_t position) const override;
    void buildButtons() override;
    void updateCost() override;
    void afterSlotUpdate() override;

private:
    Handle<ForgeBaseView> panel_;
    bool guiding_ = false;
};
