/*
 * Ties the artifact's model to the network, to other features and to two pop-ups. State messages
 * and shop listings go into the model first, and what depends on them is told afterwards: the
 * notices, the competition or the soul bead event. Other features get functions rather than
 * values, so they read the model at the moment they ask. Both pop-ups open by event through a
 * gate, and a gate that returns false leaves the panel unopened.
 */
#include "features/growth/shenqi/ShenQiController.h"

#include "base/Log.h"
#include "features/growth/shenqi/ShenQiEvents.h"
#include "features/growth/shenqi/ShenQiModel.h"
#include "features/growth/shenqi/ShenQiSystemOpenView.h"
#include "features/growth/shenqi/ShenQiZheKouBuyView.h"
#include "features/inventory/shop/ShopController.h"
#include "features/mainScreen/FuncNotices.h"
#include "features/mainScreen/icons/LeaveRules.h"
#include "features/recharge/competition/CompetitionHooks.h"
#include "proto/copy.send.h"
#include "proto/shenqi.pb.h"
#include "proto/shenqi.send.h"
#include "runtime/WorldEntry.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "ui/model/BaseModel.h"

namespace {

constexpr const char* SHEN_QI_CONTROLLER_FUNC_BUTTON = "shenqi";

ShenQiModel& shenQiControllerModel() {
    return ShenQiModel::getInstance();
}

void m_shenqi_info_toc(const moxproto::m_shenqi_info_toc& info) {
    shenQiControllerModel().setInfo(info);
}

// A request without a type is looked up as 0, which no discount shop has, so it is refused and
// logged just as type 15 is.
bool knowsDiscountType(const OpenCloseRequest& request) {
    if (ShenQiModel::discountShopOf(request.type.value_or(0))) return true;
    logWarning("no discount shop of type {}", request.type.value_or(0));
    return false;
}

}  // namespace

FEATURE_ENTRY(ShenQiController)

void ShenQiController::init() {
    onMessage(m_shenqi_info_toc);
    WorldEntry::ask(*this, {"m_shenqi_info_tos", send::m_shenqi_info_tos});

    FuncNotices::add(SHEN_QI_CONTROLLER_FUNC_BUTTON, [] { return shenQiControllerModel().getNotice(); });
    competitionHooks().getJieWeiLevel = [] { return shenQiControllerModel().getJieWeiLevel(); };
    // `setInfo` emits this only when the stage or the reinforcement level differs, so a repeated
    // state message refreshes nothing here. A change in the bag or purse does not come this way
    // either.
    ui::watch(this, shenQiControllerModel().shenqi_upgrade, [] {
        FuncNotices::refresh({SHEN_QI_CONTROLLER_FUNC_BUTTON, "stronger"});
        competitionHooks().tiersChanged.emit();
    });
    LeaveRules::add(LeaveRank::DivineArtifact, {.appliesTo = [](int64_t mapId) { return ShenQiModel::isInMap(mapId); },
                                                .leave = send::m_copy_quit_tos});

    // Only shops in this list get a handler that stores their listing. A new discount shop has to
    // be in `keptShops()` or its pop-up would find no entries.
    for (const int64_t shopId : ShenQiModel::keptShops()) {
        ShopController::itemsOf(shopId).connect(*this, [](const moxproto::m_shop_items_toc& reply) {
            // The listing is stored before the event goes out, so a listener that reads the model
            // sees the new packs.
            shenQiControllerModel().setDiscountData(reply);
            if (reply.shop_id() == ShenQiModel::SOUL_BEAD_DISCOUNT_SHOP)
                dispatchEvent<EventType::XIANGOU_FLESHUI_HUNZHU>();
        });
    }
    discount_.opensOn(EventType::OPEN_CLOSE_SHENQI_ZHEKOUBUY_VIEW,
                      {.atlases = {"allPlist/shenqi.plist"}, .whenOpen = WhenOpen::Rebuild, .gate = knowsDiscountType});
    show_.opensOn(EventType::OPEN_CLOSE_SHENQISYSTEMOPEN_VIEW,
                  {.atlases = {"allPlist/shenqi.plist"},
                   .gate = [this](const OpenCloseRequest& request) { return admitShow(request); },
                   .layer = LayerManager::topLayer,
                   .zOrder = 9000});
}

bool ShenQiController::admitShow(const OpenCloseRequest& request) {
    // Checked before the queue, so a request that cannot play is answered even while another show
    // runs, and never reaches `playGrade`, which relies on the grade's row.
    if (!ShenQiSystemOpenView::canPlay(request)) {
        if (const auto& done = optionsOf<EventType::OPEN_CLOSE_SHENQISYSTEMOPEN_VIEW>(request).endCallback) done();
        return false;
    }
    // The open view takes the request into its queue. Returning false keeps the opener from
    // opening the panel again over the running show.
    if (ShenQiSystemOpenView* playing = show_.get()) {
        playing->enqueue(request);
        return false;
    }
    return true;
}
