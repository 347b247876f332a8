/*
 * Binds the hub and the dominate panel to their open/close events and keeps the god war's
 * cool-down current. The request is handed to WorldEntry at init; the reply lands in a free
 * handler that writes to ZhuShenZhanModel, which the dominate page watches. So the network side
 * and the view share the model and do not call each other.
 */
#include "features/crossServer/hub/DominateController.h"

#include "features/crossServer/CrossHubTabs.h"
#include "features/crossServer/hub/DominateView.h"
#include "features/crossServer/hub/QuanMingKuaFuView.h"
#include "features/crossServer/hub/ZhuShenZhanModel.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "proto/godswar.pb.h"
#include "proto/godswar.send.h"
#include "runtime/WorldEntry.h"

FEATURE_ENTRY(DominateController)

namespace {

void m_godswar_cd_toc(const moxproto::m_godswar_cd_toc& reply) {
    ZhuShenZhanModel::getInstance().setCDTime(reply.left_cd());
    ZhuShenZhanModel::getInstance().setChallengeMapId(reply.map_id());
}

}  // namespace

void DominateController::init() {
    hub_.opensOn(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW,
                 {.picturesAhead = CrossHubTabs::picturesAt, .atlasesAhead = CrossHubTabs::atlasesAt});
    // Its first page's backdrop lies in the atlas of the panel's own pages.
    dominate_.opensOn(EventType::OPEN_CLOSE_DOMINATE_VIEW,
                      {.atlases = {"allPlist/dominate.plist"}, .pageAtlases = {"allPlist/cbtx.plist"}});
    listen<EventType::MAP_ENTER>(&DominateController::onMapEnterHandler);
    // The unqualified name finds the free handler above; the message type of the same name lives
    // in moxproto.
    onMessage(m_godswar_cd_toc);
    WorldEntry::ask(*this, {.name = "m_godswar_cd_tos", .send = send::m_godswar_cd_tos, .delay = 1});
}

void DominateController::onMapEnterHandler() {
    closePanel(EventType::OPEN_CLOSE_DOMINATE_VIEW);
}

void DominateController::m_godswar_cd_tos() {
    send::m_godswar_cd_tos();
}
