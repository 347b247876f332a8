#pragma once

#include "config/CellValues.h"
#include "config/codes/RoleConstants.h"
#include "ui/basics/Stack.h"
#include "ui/text/Labels.h"

struct CostRowOptions {
    std::string caption = "消耗：";
    int fontSize = ui::FONT_SIZE;
    bool showName = true;
};

/// What something costs, green while the player has enough and red while not. It follows the bag and the purse. A
/// cost of nothing (no item, or no money) shows nothing, its caption neither, and counts as met.
class CostRow : public Stack {
public:
    explicit CostRow(CostRowOptions options = {});

    /// Icon, name and "held/needed".
    void show(const config::Item& cost);
    /// The money's picture and the amount. Unbound money counts towards a bound price.
    void show(MoneyType money, int64_t amount);
    bool isMet() const { return met_; }

private:
    void begin();
    void showNothing();
    Label& addAmountLabel();

    CostRowOptions options_;
    Subscription following_;
    bool met_ = false;
};

namespace ui {

/// What the role may pay in one money: unbound money counts towards a bound price.
int64_t spendable(MoneyType money);

/// "副本卷轴（3/5）": the item's name and how many of it the bag holds of those needed.
struct HeldLine {
    std::string text;
    bool met = false;
};
HeldLine heldLine(const config::Item& cost);

std::unique_ptr<CostRow> newCostRow(const config::Item& cost, CostRowOptions options = {});
std::unique_ptr<CostRow> newCostRow(MoneyType money, int64_t amount, CostRowOptions options = {});
}  // namespace ui
