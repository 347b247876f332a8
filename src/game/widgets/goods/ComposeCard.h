#pragma once

#include "config/codes/RoleConstants.h"
#include "game/util/Rewards.h"
#include "ui/windows/BaseLayer.h"

class NumberSelect;

/// What one compose makes and takes.
struct ComposeRecipe {
    struct Money {
        MoneyType type = MONEY_TYPE_SILVER;
        int64_t amount = 0;
    };

    config::Item product;
    ItemList materials;        ///< each count is what one compose takes
    std::vector<Money> money;  ///< a cost of 0 is not shown
};

struct ComposeCardOptions {
    /// With the count chosen, when the product is a real item. The server judges materials, money and bag room.
    std::function<void(int64_t count)> onCompose;
    /// Each time the count changes, by a tap or by the program.
    std::function<void(int64_t count)> onCount;
    int64_t mostCount = 9999;
    std::string composeCaption = "合 成";
    std::string layout = "ComposeCard";
};

/// A recipe to make: the product, what a count of it takes, each green or red against the bag and the purse, a
/// count with "最大" for as many as the materials allow, and the compose button.
class ComposeCard : public BaseLayer {
public:
    explicit ComposeCard(ComposeCardOptions options);

    /// Shows another recipe, the count back at 1.
    void show(ComposeRecipe recipe);
    int64_t count() const;
    /// What the recipe shown makes; no item before the first.
    const config::Item& product() const { return recipe_.product; }
    void setCount(int64_t count);

protected:
    void build() override;

private:
    void showCosts();
    void countChanged();

    ComposeCardOptions options_;
    ComposeRecipe recipe_;
    NumberSelect* count_ = nullptr;
};

namespace GameUtil {
/// How many composes the bag holds the materials for: the least, over the materials, of what is held over what one
/// compose takes. 0 for a recipe without materials.
int64_t makeableCount(const ItemList& materials);
}  // namespace GameUtil

namespace ui {
std::unique_ptr<ComposeCard> newComposeCard(ComposeCardOptions options);
}
