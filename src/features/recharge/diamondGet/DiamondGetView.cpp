/*
 * Builds the claim panel, whose button sends the claim and closes the panel in the same tap.
 */
#include "features/recharge/diamondGet/DiamondGetView.h"

#include "proto/online_hongbao.send.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"

void DiamondGetView::build() {
    // The claim does not wait for the reply.
    place("fetch", ui::newRed1Button("#diamondGet/lingqu.png",
                                     [] {
                                         // The request names no packet, so which one is claimed,
                                         // if any, is settled by the server.
                                         send::m_online_hongbao_fetch_tos();
                                         closePanel(EventType::OPEN_CLOSE_DIAMOND_GET_VIEW);
                                     }))
        .kind(ButtonKind::Claims);
    if (gameGlobal().isDebug) setText("debugName", "DiamondGetView");
}
