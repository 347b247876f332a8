#pragma once

#include "ui/windows/BasePanel.h"

/// The skins on offer as small figures of the player's own look, the chosen one large with its name, the items that
/// come with it and its price, or the stamp of one bought.
class FashionSellView : public BasePanel {
protected:
    void build() override;

private:
    void updateView();
    void buildSkinButtons();
    /// Shows the skin at that place of the list, from 1.
    void updateContent(int shown);
    void buy();

    int chosen_ = 1;
    bool buttonsBuilt_ = false;
};
