#pragma once

#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "runtime/Listening.h"

/// The role's experience along the bottom of the screen, with a light that runs ahead of each gain.
class ExpBar : public Listening<Node> {
public:
    ExpBar();

    /// The point of the screen where the role's experience fills the bar to.
    Vec2 fillEnd() const;

protected:
    void onResize() override;

private:
    void animateExpBar(std::optional<int64_t> oldLevel, int64_t oldExp);
    std::vector<Action> levelUpFills(int64_t levelsGained, float from);
    Action fill(float from, float to, float seconds);
    void createAndUpdateProLightSpr(float seconds, float fromPercent, float toPercent);
    void writeText();

    NineSlice& track_ = add<NineSlice>("#common/expbj.png");
    ProgressTimer& expProgress_ = add<ProgressTimer>("#common/exp.png");
    Sprite& light_ = add<Sprite>("other/circle.png");
    Label& expProgressText_ = add<Label>("", TextStyle{.fontSize = 15, .color = {197, 217, 180}, .outline = 1});
};
