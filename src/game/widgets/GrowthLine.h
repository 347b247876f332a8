#pragma once

#include <optional>

#include "game/widgets/goods/AttrLines.h"
#include "game/widgets/goods/CostRow.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/BaseLayer.h"

/// What one level of a growth line gives, as its box shows it.
struct GrowthLevel {
    std::vector<AttrLine> lines;
    Markup effect{};  ///< under the lines, such as a skill's effect at this level
};

struct GrowthLineOptions {
    std::string currentTitle = "当前属性";
    std::string nextTitle = "下级属性";
    int stars = 10;  ///< 0: none
    /// The positions of the elements; another arrangement is a layout with the same names.
    std::string layout = "GrowthLine";
    AttrLinesOptions lines{};
    CostRowOptions cost{};
};

/// A level of a growth line beside the next one, its stars, and what the step costs, green or red against the bag
/// and the purse. At the top of the line the next box says "已达最高等级" and the cost goes.
class GrowthLine : public BaseLayer {
public:
    explicit GrowthLine(GrowthLineOptions options = {});

    /// `next` is none at the top; the first `litStars` stars are lit.
    void show(const GrowthLevel& current, const std::optional<GrowthLevel>& next, int litStars = 0);
    /// What the step to the next level costs; `cost().show(MONEY_TYPE_MOJING, 500)` or `cost().show(item)`.
    CostRow& cost();
    bool isAtTop() const { return atTop_; }

private:
    void showLevel(std::string_view box, const GrowthLevel* level);
    void showStars(int lit);

    GrowthLineOptions options_;
    bool atTop_ = false;
};

namespace ui {
std::unique_ptr<GrowthLine> newGrowthLine(GrowthLineOptions options = {});
}
