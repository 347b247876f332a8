/*
 * Opens the gift hall on its event, with a level gate in front.
 */
#include "features/welfare/giftHall/GiftHallController.h"

#include "features/welfare/giftHall/OpenServerGiftView.h"
#include "game/role/RoleModel.h"
#include "ui/notices/NotifyOnScreen.h"

FEATURE_ENTRY(GiftHallController)

void GiftHallController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_SERVER_Gift_VIEW,
                   {.atlases = {"allPlist/openServerGift.plist"},
                    // A gift taken shows its button's words, of the panel's own atlas, greyed.
                    .shownGrey = {"#openServerGift/yilingqu.png"},
                    .gate = [](const OpenCloseRequest&) {
                        // Level 45 passes; 44 gets the notice and no panel. The notice spells the
                        // number out, so a change of OPEN_LEVEL has to be made in its text as
                        // well.
                        if (myRole().level() >= OPEN_LEVEL) return true;
                        NotifyOnScreen::add("等级不够,达到45级后才可以进入!");
                        return false;
                    }});
}
