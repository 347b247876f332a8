/*
 * Registers four festival activities with the hub, each as a key with the page class to build, the
 * request for its data and, for three of them, the page's art. The reward tip takes another path:
 * it is no hub page but a layer opened by its own event. Both are set up in init, after which the
 * class only holds the tip's opener.
 */
#include "features/festival/HubPages.h"
#include "features/festival/hub/MiscActivityModel.h"
#include "features/festival/links/HolidayLinkPages.h"
#include "features/festival/links/RewardFullScreenTip.h"
#include "proto/exchange_npc.send.h"
#include "proto/jieri_qifu.send.h"
#include "proto/jieri_qxjf.send.h"
#include "proto/jieri_xunbao.send.h"
#include "runtime/Controller.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/PanelManager.h"
#include "ui/windows/PanelOpener.h"

/// Adds the hub's pages that lead elsewhere (the prayer, the blessing, the treasure hunt and the exchange), and opens
/// the full-screen tip of a holiday reward.
class HolidayLinksController : public Controller<HolidayLinksController> {
public:
    void init();

private:
    PanelOpener<RewardFullScreenTip> tip_;
};

FEATURE_ENTRY(HolidayLinksController)

void HolidayLinksController::init() {
    // Of the four entries, only this one names a button and the event it links to, here the way to
    // the prayer's own view.
    HubPages::add(holiday::PRAYER, {.object = ui::hubPageOf<LinkPanel>(),
                                    .dataRequest = send::m_jieri_qifu_info_tos,
                                    .ext_param = HubPageArt{.barRes = "#miscActivity/bar_recharge.png",
                                                            .bgRes = "moduleImgs/miscActivity/bg_qifu.png",
                                                            .btnName = "前往祈福",
                                                            .linkEvent = EventType::OPEN_CLOSE_QUE_QIAO_HUI_VIEW}});
    HubPages::add(holiday::BLESSING, {.object = ui::hubPageOf<PrayForReward>(),
                                      .dataRequest = send::m_jieri_qxjf_info_tos,
                                      .ext_param = HubPageArt{.barRes = "#miscActivity/bar_qxjf.png",
                                                              .bgRes = "moduleImgs/miscActivity/bg_qxjf.png"}});
    // No ext_param is passed here, so this page gets no bar or background from its entry.
    HubPages::add(holiday::TREASURE_HUNT,
                  {.object = ui::hubPageOf<TreasureHuntView>(), .dataRequest = send::m_jieri_xunbao_info_tos});
    HubPages::add(holiday::EXCHANGE,
                  {.object = ui::hubPageOf<HolidayExchangeView>(),
                   .dataRequest = send::m_jieri_txdq_exchange_tos,
                   .ext_param = HubPageArt{.barRes = "#miscActivity/bar_flower.png", .bgRes = "#common/middleBj.png"}});
    // The event's options carry the reward's type and items, which the tip's constructor reads.
    // Its title images are named under rewardTitle, hence the atlas.
    tip_.opensOn(
        EventType::OPEN_CLOSE_REWARD_FULLSCREEN_TIP,
        {.atlases = {"rewardTitle"}, .layer = LayerManager::windowLayer, .zOrder = PanelManager::ABOVE_PANELS_Z});
}
