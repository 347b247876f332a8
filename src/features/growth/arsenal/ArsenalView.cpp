/*
 * Titles the window and lists its three pages; their order fixes the tab numbers, so the upgrade
 * page is the second and inlay the third.
 */
#include "features/growth/arsenal/ArsenalView.h"

#include "features/growth/arsenal/ArsenalComposeView.h"
#include "features/growth/arsenal/ArsenalInlayView.h"
#include "features/growth/arsenal/ArsenalUpgradeView.h"
#include "ui/tabs/TabHost.h"

void ArsenalView::build() {
    setTitleTxt("兵工厂");
    ui::placeTabs(*this, {{"合成", ui::pageOf<ArsenalComposeView>()},
                          {"升阶", ui::pageOf<ArsenalUpgradeView>()},
                          {"镶嵌", ui::pageOf<ArsenalInlayView>()}});
}
