#pragma once

#include <array>
#include <string>

#include "ui/windows/BaseLayer.h"

/// What a reward looks like in the world, as the design rows describe it: by the role's class a title and a text.
struct GoodsEffectRecord {
    enum ShowType { MOUNT = 1, FIGURE = 2, SKILL = 3 };

    std::array<std::string, 3> showname;
    std::array<std::string, 3> showdesc;
    /// Its first item colours the title.
    std::string categoryReward1;
    int showType = MOUNT;
    /// A kind and a level: "124|3".
    std::string mount;
    /// A kind and an item: "3|1230006".
    std::string cloths;
};

/// A card that previews a mount, a fashion piece, wings or a skill's effect, on the player's own figure where it is
/// worn, beside the reward's name and description. Any touch outside the card removes it; none passes through.
class GoodsEffectTip : public BaseLayer {
public:
    explicit GoodsEffectTip(GoodsEffectRecord record);

protected:
    void build() override;
    void onTouchEnded(const Touch& touch) override;

private:
    void showMount();
    void showFigure();

    GoodsEffectRecord record_;
    /// Where the figure stands and the animation plays.
    Handle<Node> stage_;
};
