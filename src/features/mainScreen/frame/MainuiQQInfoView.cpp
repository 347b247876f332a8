/*
 * Shows the group and service numbers side by side on a shaded strip, and lays both out again when
 * the contact hook reports a change.
 */
#include "features/mainScreen/frame/MainuiQQInfoView.h"

#include "game/util/Numbers.h"
#include "ui/Toolkit.h"

namespace {

constexpr int FONT_SIZE = 16;
constexpr float MARGIN = 10, GAP = 14;

}  // namespace

void MainuiQQInfoView::build() {
    updateQQInfo();
    watch(ServiceContactHook::getInstance().frechangeInfo, &MainuiQQInfoView::updateQQInfo);
}

void MainuiQQInfoView::updateQQInfo() {
    const ServiceContacts contacts = GameUtil::getPlatFormSdkInfo().value_or(ServiceContacts());
    auto& lines = place("lines", ui::newRow(GAP));
    for (const auto& [caption, number] : {std::pair("交流群", contacts.group_qq), {"客服QQ", contacts.qq}}) {
        // An empty number and "0" both count as absent and add no label; with two absent numbers
        // the shade is hidden as well.
        if (!number.empty() && number != "0") lines.addItem(ui::newLabel(caption + number, FONT_SIZE, ui::color::def));
    }
    // Shrinking has to come before the shade is sized, because its width is the row's right edge
    // plus the margin.
    ui::shrinkToFit(lines, getWidth() - 2 * MARGIN);
    const Size shade{lines.getBoundingBox().right() + MARGIN, getHeight()};
    place("shade", ui::new9Spr("#mainui/mainui_time_bg.png", shade)).setVisible(lines.getChildrenCount() > 0);
}
