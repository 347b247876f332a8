#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Singleton.h"

class GoodsModel;
class Node;
using GoodsPtr = std::shared_ptr<GoodsModel>;

/// A button that the caller adds to a tip.
struct GoodsTipButton {
    std::string label;
    std::function<void(const GoodsPtr&)> onClick;
};

struct GoodsTipOptions {
    bool hideButtons = false;  ///< none of the buttons that follow from where the item lies
    bool noCompare = false;    ///< no worn items beside it
    std::vector<GoodsTipButton> extraButtons;
    bool isGuildDepot = false;
    Node* parent = nullptr;  ///< the top layer unless given
};

/// The pop-up that describes an item.
struct GoodsTip : Singleton<GoodsTip> {
    static void showGoodsTip(const GoodsPtr& goods, const GoodsTipOptions& options = {}) {
        if (const auto& show = getInstance().presenter) show(goods, options);
    }

    std::function<void(const GoodsPtr&, const GoodsTipOptions&)> presenter;
};
