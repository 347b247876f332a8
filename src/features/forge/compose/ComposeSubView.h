#pragma once

#include "tables/compose.h"
#include "tables/composeTab.h"
#include "ui/windows/BaseLayer.h"

class FoldingMenu;
template <class Item>
class ListView;

/// One tab of the compose panel: its categories, each unfolding to its second-level menus, and the recipes of the
/// chosen menu with a compose button each.
class ComposeSubView : public BaseLayer {
public:
    explicit ComposeSubView(gameconfig::composeTabRow tab);

protected:
    void build() override;

private:
    std::vector<int64_t> kindsOf(int line) const;
    void showRecipes();

    gameconfig::composeTabRow tab_;
    std::vector<int64_t> titles_;
    int64_t title_ = 0;
    int64_t kindId_ = 0;
    FoldingMenu* menu_ = nullptr;
    ListView<gameconfig::composeRow>* list_ = nullptr;
};
