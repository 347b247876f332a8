/*
 * Sets the window's title and puts a new smelting page into its layout.
 */
#include "features/forge/smelt/SmeltPanel.h"

#include "features/forge/smelt/SmeltView.h"

void SmeltPanel::build() {
    setTitleTxt("熔 炼");
    place("page", std::make_unique<SmeltView>());
}
