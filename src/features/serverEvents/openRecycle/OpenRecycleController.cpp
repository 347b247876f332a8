/*
 * Connects the recycle feature to the rest of the client. At init it registers a view factory for
 * each of five kinds, the message handlers, and the hooks of the skill bar. Info and limit replies
 * go straight into OpenRecycleModel, whose signals then redraw the views and the red dot. A fetch
 * reply stores nothing and only asks for the entries again, so the server's report stays the one
 * source of state.
 */
#include "features/serverEvents/openRecycle/OpenRecycleController.h"

#include "features/mainScreen/skillBar/SkillBarHooks.h"
#include "features/serverEvents/openRecycle/EquipRecycleLongTimeView.h"
#include "features/serverEvents/openRecycle/EquipRecycleViews.h"
#include "features/serverEvents/openRecycle/OpenRecycleModel.h"
#include "features/serverEvents/openRecycle/OpenRecyclePages.h"
#include "features/serverEvents/openRecycle/OpenRecycleView.h"
#include "features/serverEvents/openRecycle/RecycleViews.h"
#include "proto/open_recycle.send.h"
#include "runtime/WorldEntry.h"

FEATURE_ENTRY(OpenRecycleController)

namespace {

OpenRecycleModel& openRecycleControllerModel() {
    return OpenRecycleModel::getInstance();
}

void m_open_recycle_info_toc(const moxproto::m_open_recycle_info_toc& reply) {
    // The reply's entries are copied into a vector, so the model does not depend on the message's
    // lifetime.
    openRecycleControllerModel().setInfos(reply.type(), {reply.info().begin(), reply.info().end()});
}

void m_open_recycle_limit_toc(const moxproto::m_open_recycle_limit_toc& reply) {
    openRecycleControllerModel().setRecycleTimes({reply.list().begin(), reply.list().end()});
}

}  // namespace

// The panel uses this both to drop kinds without a view and to build a chosen tab, so a kind's
// factory must be added before the panel collects its tabs.
const OpenRecyclePages::Factory* OpenRecyclePages::find(int kind) {
    return findIn(getInstance().pages_, kind);
}

void OpenRecycleController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_OPENRECYCLE_VIEW, {.atlases = {"openRecycle"}});
    // Only factories are stored here; a view is created when its factory is called.
    OpenRecyclePages::add(OpenRecycleModel::FIRST_DROP, [] { return std::make_unique<EquipFirstDropView>(); });
    OpenRecyclePages::add(OpenRecycleModel::BOSS_FIRST_KILL, [] { return std::make_unique<BossFirstKillView>(); });
    OpenRecyclePages::add(OpenRecycleModel::SINGLE, [] { return std::make_unique<EquipSingleRecycleView>(); });
    OpenRecyclePages::add(OpenRecycleModel::SUIT, [] { return std::make_unique<EquipSuitRecycleView>(); });
    OpenRecyclePages::add(OpenRecycleModel::PERMANENT, [] { return std::make_unique<EquipRecycleLongTimeView>(); });
    onMessage(m_open_recycle_info_toc);
    onMessage(m_open_recycle_limit_toc);
    onMessage(&OpenRecycleController::m_open_recycle_fetch_toc);
    // The skill bar's button shows whether a first-kill reward waits.
    WorldEntry::ask(*this, {.name = "m_open_recycle_info_tos",
                            .send = [] { m_open_recycle_info_tos(OpenRecycleModel::BOSS_FIRST_KILL); }});
    // The hook is asked for the current value, while the signal below carries none and merely
    // tells the skill bar to ask again.
    skillBarHooks().isRecycleNotice = [] { return openRecycleControllerModel().isNotice(); };
    openRecycleControllerModel().rewardDataChanged.connect(*this, [] { skillBarHooks().recycleNoticeChanged.emit(); });
}

void OpenRecycleController::m_open_recycle_info_tos(int kind) {
    send::m_open_recycle_info_tos(kind);
}

// The span only refers to the caller's ids, which must stay alive until this call returns.
// First-kill claims pass no goods and rely on the empty default.
void OpenRecycleController::m_open_recycle_fetch_tos(int kind, int64_t id, std::span<const int64_t> goodsIds) {
    send::m_open_recycle_fetch_tos(kind, id, goodsIds);
}

void OpenRecycleController::m_open_recycle_limit_tos() {
    send::m_open_recycle_limit_tos();
}

/// The kind's entries are asked for again, as the claim or recycle has changed them.
void OpenRecycleController::m_open_recycle_fetch_toc(const moxproto::m_open_recycle_fetch_toc& reply) {
    // ONE_KEY has no page of its own among those added in init; its result shows in the PERMANENT
    // entries, so those are requested instead.
    const int kind = reply.type() == OpenRecycleModel::ONE_KEY ? OpenRecycleModel::PERMANENT : reply.type();
    m_open_recycle_info_tos(kind);
}
