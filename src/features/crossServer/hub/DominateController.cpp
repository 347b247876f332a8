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

/// The hub opens on its first tab unless the request names another.
std::vector<std::string> firstHubPagePictures() {
    const CrossHubPage* page = CrossHubTabs::find(CrossHubTab::CS_FAMILYBOSS);
    return page && page->picturesAhead ? page->picturesAhead() : std::vector<std::string>{};
}

}  // namespace

void DominateController::init() {
    hub_.opensOn(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.picturesAhead = firstHubPagePictures});
    dominate_.opensOn(EventType::OPEN_CLOSE_DOMINATE_VIEW, "allPlist/dominate.plist");
    listen<EventType::MAP_ENTER>(&DominateController::onMapEnterHandler);
    onMessage(m_godswar_cd_toc);
    WorldEntry::ask(*this, {.name = "m_godswar_cd_tos", .send = send::m_godswar_cd_tos, .delay = 1});
}

void DominateController::onMapEnterHandler() {
    closePanel(EventType::OPEN_CLOSE_DOMINATE_VIEW);
}

void DominateController::m_godswar_cd_tos() {
    send::m_godswar_cd_tos();
}
