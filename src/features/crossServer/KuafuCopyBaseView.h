#pragma once

#include "game/widgets/sidePanel/FbBaseView.h"

class UIButton;

struct CrossHudOptions {
    /// A size in the layout file wins; narrower than 293 the panel stays clear of the main screen's left icons.
    Size size{288, 290};
    /// What slides the panel away: a round button in its top right corner, the side panels' arrow, or nothing, for a
    /// panel that stays once it has been brought in.
    enum class Fold { Round, Arrow, Never } fold = Fold::Round;
    /// Only the side tab shows at first.
    bool startsFolded = false;
};

/// The frame of the side panels of the cross-server boss copy, the 3v3 arena and the battle chest: a background
/// under the instance heading, which slides out to the left in a second and leaves the tab "任务追踪" at the screen's
/// edge, whose tap slides it back. A tap while it slides is ignored. Touches on the panel are its own.
///
///     hud_.define(KuafuCopyBaseView::rules(CROSS_HUD_TOP));
class KuafuCopyBaseView : public FbBaseView {
public:
    static constexpr const char* ATLAS = "allPlist/boss.plist";
    static constexpr float TAB_WIDTH = 40;

    explicit KuafuCopyBaseView(CrossHudOptions options = {});
    /// For its opener: at the left edge with its atlas; no panel when that cannot be loaded.
    static PanelRules rules(float belowTop);

    void moveAction(bool show) override;

protected:
    void init() override;

private:
    void foldAtStart();
    void showContent(bool shown);
    /// How far it slides away to leave its tab alone on the screen.
    float foldedOffset() const;
    /// Moves the view to a fold, 0 being in view.
    void slideTo(float to, float seconds);

    CrossHudOptions options_;
    Handle<UIButton> tab_;
    bool folded_ = false;
    bool sliding_ = false;
    float slide_ = 0;
};
