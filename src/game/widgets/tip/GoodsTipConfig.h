#pragma once

#include "game/items/GoodsModel.h"

/// One thing that a tip offers to do with an item.
struct GoodsTipButton {
    using Action = std::function<void(const GoodsPtr&)>;

    std::string labelName;
    Action action;
    /// Without one, the button is always shown.
    std::function<bool(const GoodsModel&)> isShowBtnFn{};
    std::string guideText{};
    std::function<bool()> isShowGuideFn{};
};
using GoodsTipButtons = std::vector<GoodsTipButton>;

namespace GoodsTipConfig {

/// The buttons that follow from what an item is and where it lies, from the top down.
GoodsTipButtons buttonsFor(const GoodsModel& goods);

}  // namespace GoodsTipConfig

namespace GoodsTip {

/// The item as it is now, whatever becomes of its model and record.
GoodsPtr copyOf(const GoodsModel& goods);

}  // namespace GoodsTip
