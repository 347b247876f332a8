/*
 * Titles the window and places a single InheritView as its page.
 */
#include "features/forge/inherit/InheritPanel.h"

#include "features/forge/inherit/InheritView.h"

void InheritPanel::build() {
    setTitleTxt("装备传承");
    place("page", std::make_unique<InheritView>());
}
