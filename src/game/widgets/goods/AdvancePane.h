#pragma once

#include "game/items/GoodsModel.h"
#include "ui/windows/BaseLayer.h"

class UIButton;

/// One attribute of an item row, as "攻击:" with the column `attack`. A row without a label is only its divider.
struct AdvanceAttr {
    std::string label;
    std::string column;
};

/// The step of `equipExchange` that moves a piece on, if it has one.
struct AdvanceStep {
    int64_t nextId = 0;
    int64_t material = 0;
    int64_t need = 0;

    /// None at the end of the line: no row, or no piece after it.
    static std::optional<AdvanceStep> of(int64_t typeId);
    int64_t held() const;
    bool isMet() const { return held() >= need; }
};

struct AdvancePaneOptions {
    std::vector<AdvanceAttr> attrs;
    std::string nextHeading = "下级装备属性";
    std::string idleCaption = "进阶";  ///< before a piece is shown
    std::string advanceCaption = "进阶";
    std::string fullCaption = "满级";
    std::string shortTip = "当前材料不足，无法进阶";
    /// The colour of a piece's name by its item row; the colour of its quality index unless given.
    std::function<Color(int64_t color)> nameColor;
    /// The same for the next piece's name, when it differs; `nameColor` unless given.
    std::function<Color(int64_t color)> nextNameColor;
    /// With the type of the piece shown, once its material is held.
    std::function<void(int64_t typeId)> onAdvance;
    std::string layout = "AdvancePane";
};

/// A worn piece beside the next one of its line of `equipExchange`: both icons and names, their attributes with the
/// gain, the material the step takes, and the button that asks for it. At the end of the line the button greys.
class AdvancePane : public BaseLayer {
public:
    explicit AdvancePane(AdvancePaneOptions options);

    /// Shows a piece as the current one: the worn piece itself, or a plain item of its type.
    void show(const GoodsPtr& current);
    const std::optional<AdvanceStep>& step() const { return step_; }

protected:
    void build() override;

private:
    void showNext(const AdvanceStep& step);
    void advance();
    Color nameColor(int64_t color) const;
    Color nextNameColor(int64_t color) const;

    AdvancePaneOptions options_;
    int64_t currentId_ = 0;
    std::optional<AdvanceStep> step_;
    UIButton* button_ = nullptr;
};

namespace ui {
std::unique_ptr<AdvancePane> newAdvancePane(AdvancePaneOptions options);
}
