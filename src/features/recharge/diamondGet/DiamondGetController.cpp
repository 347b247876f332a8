/*
 * Connects the red packet's messages to its model, claim panel and main-screen icon. The state is
 * requested shortly after entering the game and whenever the role's level crosses the threshold.
 * Both replies store the waiting packet's id first and refresh the icon second, because the icon's
 * glow is computed from the model. Only the info reply can open the panel.
 */
#include "features/recharge/diamondGet/DiamondGetController.h"

#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/recharge/diamondGet/DiamondGetModel.h"
#include "features/recharge/diamondGet/DiamondGetView.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "proto/online_hongbao.pb.h"
#include "proto/online_hongbao.send.h"
#include "runtime/events/Dispatcher.h"

FEATURE_ENTRY(DiamondGetController)

namespace {

using DiamondGetControllerModel = DiamondGetModel;

constexpr double ENTER_DELAY = 1, LEVEL_DELAY = 0.5;
constexpr const char* DIAMOND_GET_CONTROLLER_ICON_KEY = "zslq";

DiamondGetControllerModel& diamondGetControllerModel() {
    return DiamondGetControllerModel::getInstance();
}

// True in either direction: 79 to 80 and 85 to 79 cross, while 80 to 90 does not, as both values
// lie on the same side.
bool crosses(const RoleFieldChange& change) {
    return (change.oldValue < DiamondGetControllerModel::LEVEL) != (change.newValue < DiamondGetControllerModel::LEVEL);
}

}  // namespace

void DiamondGetController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_DIAMOND_GET_VIEW, "allPlist/diamondGet.plist");
    listen<EventType::GAME_ENTER>([this] {
        // A role below the level sends nothing on entry; its request comes later from the level
        // listener.
        if (myRole().level() >= DiamondGetControllerModel::LEVEL)
            after(ENTER_DELAY, [] { send::m_online_hongbao_info_tos(); });
    });
    listen<EventType::ROLE_LEVEL_CHANGED>([this](const RoleFieldChange& change) {
        if (crosses(change)) after(LEVEL_DELAY, [] { send::m_online_hongbao_info_tos(); });
    });
    onMessage<moxproto::m_online_hongbao_info_toc>([](const auto& reply) {
        diamondGetControllerModel().setRewardInfo(reply.can_fetch_id());
        ActivityIcons::refresh({DIAMOND_GET_CONTROLLER_ICON_KEY});
        // The panel depends on the id alone, whereas the glow also needs the clock to be inside a
        // collection window.
        if (reply.can_fetch_id() != 0) openPanel(EventType::OPEN_CLOSE_DIAMOND_GET_VIEW);
    });
    onMessage<moxproto::m_online_hongbao_fetch_toc>([](const auto& reply) {
        diamondGetControllerModel().setRewardInfo(reply.can_fetch_id());
        ActivityIcons::refresh({DIAMOND_GET_CONTROLLER_ICON_KEY});
    });
    ActivityIcons::add(DIAMOND_GET_CONTROLLER_ICON_KEY,
                       {.glow = [] { return diamondGetControllerModel().isCanReward(); }});
}
