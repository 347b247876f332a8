#pragma once

#include "game/items/GoodsModel.h"
#include "ui/windows/BaseLayer.h"

struct TipPanelOptions {
    bool isCompareTip = false;  ///< it shows the worn piece beside the main panel
    bool isGuildDepot = false;
    GoodsPtr comparedWith{};
    std::function<void()> onClose{};
};

/// One panel of an item tip: the head, the sections that scroll, and the bottom strip.
class TipPanel : public BaseLayer {
public:
    TipPanel(GoodsPtr goods, TipPanelOptions options);

    /// Stands the figure or effect that the item gives at the panel's left.
    void addShowcase();

private:
    void build() override;
    void addBackgroundEffects();

    GoodsPtr goods_;
    TipPanelOptions options_;
};

namespace GoodsTip {

struct TipSizes {
    Size panel;
    float scrollHeight = 0;
    float scrollBottom = 0;
};
TipSizes setSizeOfTips(const GoodsModel& goods, bool isGuildDepot);

std::unique_ptr<Node> createHeadInfoLayer(const GoodsPtr& goods, const TipPanelOptions& options);
std::unique_ptr<Node> createBottomInfoLayer(const GoodsModel& goods, Size size, bool isGuildDepot);
/// The textures of the sheets of the figure or effect that a tip of the item stands at its panel's left
/// (`TipPanel::addShowcase`); none where it stands nothing or the skin is still to be downloaded.
std::vector<std::string> showcaseSheets(const gameconfig::itemVORow& row);

}  // namespace GoodsTip
