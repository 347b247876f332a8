#pragma once

#include "config/codes/RoleConstants.h"
#include "ui/windows/BaseLayer.h"

struct MoneyLabelStyle {
    static constexpr const char* DEFAULT_BG = "#common/normalBj.png";

    int fontSize = ui::FONT_SIZE;
    Color color = ui::color::def1;
    std::string bg;  ///< empty: none
    Size size{225, 36};
};

/// One currency: its icon and an amount, anchored at the bottom left.
class MoneyLabel : public Node {
public:
    MoneyLabel(int64_t kind, std::string amount, const MoneyLabelStyle& style = {});

    Sprite& getMoneySpr() { return img_; }
    void setMoney(std::string amount) { numLabel_.setString(std::move(amount)); }
    void setMoney(int64_t amount);
    /// `onBegin` hears a press, `onClick` its end: by lifting the finger or by dragging it out.
    void setCallback(std::function<void()> onClick, std::function<void()> onBegin = {});

private:
    Sprite& img_;
    Label& numLabel_;
    bool pressed_ = false;
};

struct MoneyBarOptions {
    bool showGold = false;
    bool showMojing = false;
    bool showSilver = false;
    /// From the first label to the right, or downwards.
    ui::Direction dir = ui::Direction::Horizontal;
    float gap = 110;  ///< from the start of one label to the start of the next
    MoneyLabelStyle style;
};

/// The role's own money, kept up to date. Bound and unbound are shown as one sum.
class MoneyBar : public BaseLayer {
public:
    explicit MoneyBar(const MoneyBarOptions& options);

    void setGoldCallBack(std::function<void()> onClick, std::function<void()> onBegin = {});

private:
    void refresh();

    Handle<MoneyLabel> goldLabel_, mojingLabel_, silverLabel_;
};

namespace ui {

std::unique_ptr<MoneyLabel> newMoneyLabel(int64_t kind, std::string amount, const MoneyLabelStyle& style = {});
std::unique_ptr<MoneyLabel> newMoneyLabel(int64_t kind, int64_t amount, const MoneyLabelStyle& style = {});
std::unique_ptr<MoneyBar> newMoneyBar(const MoneyBarOptions& options);

}  // namespace ui
