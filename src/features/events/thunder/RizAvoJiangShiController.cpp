/*
 * Connects the thunder event's server replies to its model, its two panels and its main-screen
 * icon. Replies about rewards and cards go into the model, whose signals tell the views; the boss
 * count goes straight to its own view, as the model does not keep it. The icon's badge and picture
 * are worked out from the model, and notice_change has them refreshed.
 */
#include "features/events/thunder/RizAvoJiangShiController.h"

#include <algorithm>

#include "config/derived/Festivals.h"
#include "features/events/thunder/RizAvoBossInfoView.h"
#include "features/events/thunder/RizAvoJiangShiModel.h"
#include "features/events/thunder/RizAvoJiangShiView.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "game/scene/MapPanels.h"
#include "game/widgets/sidePanel/FbBaseView.h"
#include "proto/thunder.send.h"
#include "runtime/WorldEntry.h"
#include "tables/rizavog_boss.h"
#include "ui/notices/Tips.h"

FEATURE_ENTRY(RizAvoJiangShiController)

namespace {

constexpr const char* RIZ_AVO_JIANG_SHI_CONTROLLER_ICON_KEY = "rizavojiangshi";
/// The boss count stands this far below the top of the screen.
constexpr float BOSS_INFO_TOP = 170;

RizAvoJiangShiModel& rizAvoJiangShiControllerModel() {
    return RizAvoJiangShiModel::getInstance();
}

/// The instances of the acts' bosses; the count leaves with the player.
bool isBossMap(int64_t mapId) {
    const auto bosses = gameconfig::rizavog_boss();
    // The boss maps of all acts count, not just that of the running act.
    return std::ranges::any_of(bosses, [mapId](const auto& row) { return row.map_id() == mapId; });
}

}  // namespace

void RizAvoJiangShiController::init() {
    // The claims made in the window change the main screen's badge.
    panel_.opensOn(EventType::OPEN_CLOSE_LEI_TIN_JIANG_SHI_VIEW,
                   {.atlases = {"allPlist/rizAvogJS.plist"},
                    .onClosed = [] { rizAvoJiangShiControllerModel().notice_change.emit(); }});
    bossInfo_.define(FbBaseView::rules(BOSS_INFO_TOP));
    // isBossMap names the maps this panel belongs to; m_thunder_enter_toc() opens it when there is
    // a count to show.
    MapPanels::add(bossInfo_, isBossMap, MapPanelCue::Owner);

    onMessage<moxproto::m_thunder_info_toc>(
        [](const auto& record) { rizAvoJiangShiControllerModel().setThunderInfo(record); });
    onMessage<moxproto::m_thunder_fetch_toc>([](const auto& reply) {
        ui::showTip("领取奖励成功!");
        // Marks the row as claimed but does not emit notice_change; the badge follows when the
        // window closes.
        rizAvoJiangShiControllerModel().changeThunderInfo(reply);
    });
    // A member function, unlike the other handlers, because it needs bossInfo_.
    onMessage(&RizAvoJiangShiController::m_thunder_enter_toc);
    onMessage<moxproto::m_thunder_card_start_toc>([] { rizAvoJiangShiControllerModel().setCardStart(); });
    onMessage<moxproto::m_thunder_card_info_toc>(
        [](const auto& record) { rizAvoJiangShiControllerModel().setCardInfo(record); });
    onMessage<moxproto::m_thunder_card_open_toc>(
        [](const auto& reply) { rizAvoJiangShiControllerModel().changeCardInfo(reply); });
    onMessage<moxproto::m_thunder_card_reset_toc>([] { rizAvoJiangShiControllerModel().setCardReset(); });

    // The record is needed even if the window is never opened: the badge and the act's picture
    // depend on it.
    WorldEntry::ask(*this, {"m_thunder_info_tos", send::m_thunder_info_tos});
    ActivityIcons::add(RIZ_AVO_JIANG_SHI_CONTROLLER_ICON_KEY,
                       {.redDot = [] { return rizAvoJiangShiControllerModel().isNotice(); },
                        .picture = [] { return "#mainui/" + rizAvoJiangShiControllerModel().getOpenIcon() + ".png"; }});
    rizAvoJiangShiControllerModel().notice_change.connect(
        *this, [] { ActivityIcons::refresh({RIZ_AVO_JIANG_SHI_CONTROLLER_ICON_KEY}); });
}

void RizAvoJiangShiController::m_thunder_enter_toc(const moxproto::m_thunder_enter_toc& reply) {
    // A view already up only gets the new numbers. Otherwise the panel is opened first and asked
    // for its view again, with a check in case opening gave none.
    if (auto* shown = bossInfo_.get()) return shown->updateView(reply);
    bossInfo_.open({});
    if (auto* shown = bossInfo_.get()) shown->updateView(reply);
}
