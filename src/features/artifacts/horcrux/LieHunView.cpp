/*
 * Fills a page whose picture asks the server for a hunt as soon as it is tapped, without a
 * question or a look at the player's diamonds, and whose price comes from the settings; the panel
 * just hosts that page.
 */
#include "features/artifacts/horcrux/LieHunView.h"

#include "features/artifacts/horcrux/HorcruxController.h"
#include "features/artifacts/horcrux/HorcruxModel.h"
#include "proto/hunqi.send.h"
#include "ui/controls/Buttons.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/HtmlUtil.h"

void LieHunView::build() {
    ui::onTap(get<Node>("picture"), [] { send::m_hunqi_fetch_tos(HorcruxController::HUNT_ADVANCED); });
    const Markup price = HtmlUtil::font(HorcruxModel::settings().advanced_gold(), "#09e335", 20);
    place("cost", ui::newHtmlLabel(HtmlUtil::font(HtmlUtil::format("消耗{}钻石猎魂一次", price), "#dcd1b3", 20)));
    place("help", ui::newHelpButton(HELP_TEXT));
}

void LieHunPanel::build() {
    setTitleTxt("猎 魂");
    place("page", Node::make<LieHunView>());
}
