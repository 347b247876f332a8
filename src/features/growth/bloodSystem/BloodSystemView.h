#pragma once

#include <string>
#include <vector>

#include "features/growth/bloodSystem/BloodSystemModel.h"
#include "ui/windows/BasePanel.h"

/// The blood line: its level in large digits, the tier's name and effect, the life it gives and the next level's,
/// what a raise costs, and the raise button.
class BloodSystemView : public BasePanel {
public:
    /// The level's digits, a loose picture beside the panel's atlas.
    static constexpr const char* LEVEL_DIGITS = "number/bloodnum.png";

    BloodSystemView() : BasePanel({.style = 2}) {}
    /// The first tier's frames, which a role of level 0 is shown grey: those of them that the atlas holds.
    static std::vector<std::string> greyFrames();

protected:
    void build() override;

private:
    void refresh(const BloodSystemModel::BloodInfo& info);
    void showNumber(int64_t level);
    void showTier(const BloodSystemModel::BloodInfo& info);
    void showGreyAnimation();
};
