#pragma once

#include "runtime/events/EventArgs.h"
#include "ui/windows/BasePanel.h"

struct SoulArtifactRecord;

/// What the tip adds to an artifact's power for its element: "+1556" in green or "-1555" in red.
struct PowerBonus {
    std::string text;
    Color color;
};
PowerBonus horcruxPowerBonus(const SoulArtifactRecord& record);
/// "(+10%)", "(-10%)" or, for neither element, "(+0%)".
std::string horcruxBonusText(const SoulArtifactRecord& record);

/// The soul artifact tip: level, elements, bind state, effect, element bonuses and combat power of one artifact. Its
/// request carries the goods and, in `data`, the artifact's element when the opener knows it; a `type` of
/// `WITH_BUTTONS` offers a worn artifact's take-off and show.
class HunQiGoodsTipView : public BasePanel {
public:
    static constexpr int64_t WITH_BUTTONS = 1;

    explicit HunQiGoodsTipView(const OpenCloseRequest& request)
        : BasePanel({.style = 2, .size = {440, 560}, .closesOnOutsideTap = true}), request_(request) {}

protected:
    void build() override;

private:
    OpenCloseRequest request_;
};
