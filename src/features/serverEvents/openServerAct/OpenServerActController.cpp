/*
 * Connects the opening week's activities to the network, the windows and the features that ask
 * about them. `init` registers everything once: replies go into `OpenServerActModel`, and the
 * model's signals and events carry the news on to the icon and other listeners. Whether the week
 * is running is asked of the model afresh at each gate and hook, so nothing here has to be
 * switched off when it ends. Two flags are kept between messages: whether the awaited reward reply
 * is for a purchase, and whether a version notice has arrived.
 */
#include "features/serverEvents/openServerAct/OpenServerActController.h"

#include "base/Log.h"
#include "config/derived/OpenServerLists.h"
#include "features/activity/hall/ActivityHallHooks.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/quests/mission/MissionHooks.h"
#include "features/serverEvents/openServerAct/OpenServerActModel.h"
#include "features/serverEvents/openServerAct/OpenServerActView.h"
#include "features/serverEvents/openServerAct/RechargeTips.h"
#include "features/welfare/WelfareEvents.h"
#include "game/jump/JumpHooks.h"
#include "proto/copy.pb.h"
#include "proto/copy.send.h"
#include "proto/open_server_act.send.h"
#include "runtime/Helper.h"
#include "runtime/WorldEntry.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/util/Dates.h"
#include "ui/notices/NotifyOnScreen.h"

FEATURE_ENTRY(OpenServerActController)

namespace {

constexpr const char* OPEN_SERVER_ACT_CONTROLLER_ICON = "kaifuhuodong";
constexpr const char* OPEN_SERVER_ACT_CONTROLLER_ATLAS = "openServerAct";
constexpr const char* TIPS_ATLAS = "rechargeTips";
/// The tips stand at the right edge of the screen, the middle of their side this far above its bottom.
constexpr float TIPS_MIDDLE = 234;
constexpr int TIPS_Z = 100;

OpenServerActModel& openServerActControllerModel() {
    return OpenServerActModel::getInstance();
}

// The two tips share their place and differ in the gate and in what happens when they are already
// open. The offset is a function, so the layer's height is read when it is called and not at
// registration: a height of 640 gives 234 - 320 = -86.
PanelRules tipRules(WhenOpen whenOpen, std::function<bool(const OpenCloseRequest&)> gate) {
    return {.atlases = {TIPS_ATLAS},
            .whenOpen = whenOpen,
            .gate = std::move(gate),
            .layer = LayerManager::uiLayer,
            .zOrder = TIPS_Z,
            // Anchored at the middle of their right side, which stays put as they take the main screen's scale.
            .screenAnchor = anchor::RIGHT,
            .offsetNow = [] {
                return Vec2{0, TIPS_MIDDLE - LayerManager::uiLayer().getHeight() / 2};
            }};
}

bool mayOpenPanel(const OpenCloseRequest& request) {
    // The server may still show the icon on the day after the client's week: a tap then says why nothing opens.
    if (!OpenServerActModel::isInState()) {
        // A request that does not open is turned down without the toast.
        if (request.opens()) ui::showTip("活动已结束");
        return false;
    }
    // A request without a type skips this check. A race such as type 18 is looked up under the
    // shared advance tab, so it passes while that tab runs.
    if (request.type && !openServerActControllerModel().getIndexByType(*request.type)) {
        gprint("=== 开服对应类型的活动一结束 type = {}", *request.type);
        return false;
    }
    return true;
}

/// The reward tip shows the last advancement race among the notices, whose state it asks for first.
bool mayOpenRewardTip(const OpenCloseRequest&) {
    if (!OpenServerActModel::isInState()) return false;
    const auto advance = openServerActControllerModel().lastNoticedAdvance();
    if (!advance) return false;
    // Sent only once both checks have passed. The tip may open before the reply is in;
    // `initRewardData` announces the state when it arrives.
    OpenServerActController::m_open_server_act_info_tos(*advance);
    return true;
}

void m_open_server_act_info_toc(const moxproto::m_open_server_act_info_toc& reply) {
    if (reply.type() == OpenServerActModel::SALE) {
        // One entry with stock left is enough: progress 3 of 5 leaves 2, while 5 of 5 leaves
        // nothing. An empty list counts as sold out. The flag is set before the data is announced,
        // so listeners of that event already see it.
        openServerActControllerModel().setSaleCanBuy(std::ranges::any_of(
            reply.list(), [](const auto& entry) { return entry.max_progress() - entry.progress() > 0; }));
    }
    openServerActControllerModel().initRewardData(reply);
}

}  // namespace

// Must run before any of these messages or events can be handled, since the handlers, gates and
// hooks are all registered here.
void OpenServerActController::init() {
    WorldEntry::ask(*this, {.name = "m_open_server_act_info_tos", .send = gameEnterHandler});
    onMessage(m_open_server_act_info_toc);
    onMessage<moxproto::m_open_server_act_notify_toc>(
        [](const auto& notice) { openServerActControllerModel().setNotifyData(notice); });
    onMessage<moxproto::m_open_server_act_rebate_toc>(
        [](const auto& reply) { openServerActControllerModel().setMutipleRewardList(reply); });
    // Both handlers pass the reply to `Helper::errorHandler` themselves. The reward handler has to
    // see refusals too, because it clears the purchase flag and takes over the entry's state from
    // them.
    onMessage(&OpenServerActController::m_open_server_act_fetch_toc, Refusal::Handled);
    onMessage(&OpenServerActController::m_open_server_act_reward_toc, Refusal::Handled);
    onMessage(&OpenServerActController::m_open_server_act_version_toc);
    onMessage<moxproto::m_copy_open_activity_enter_toc>([] {});

    panel_.opensOn(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW,
                   {.atlases = {OPEN_SERVER_ACT_CONTROLLER_ATLAS}, .gate = mayOpenPanel});
    rechargeTips_.opensOn(EventType::OPEN_CLOSE_RECHARGE_TIPS,
                          tipRules(WhenOpen::Rebuild, [](const auto&) { return OpenServerActModel::isInState(); }));
    rewardTips_.opensOn(EventType::OPEN_CLOSE_OPENSERVER_REWARD_TIPS, tipRules(WhenOpen::Keep, mayOpenRewardTip));

    // The reward square lists the opening celebration (激情开服) once the server has announced its opening events.
    activityHallHooks().isShowActOpenServer = [this] { return versionKnown_; };
    missionHooks().isOpenServerActRunning = [] { return OpenServerActModel::isInState(); };
    JumpHooks::getInstance().getIndexByType = [](int64_t type) {
        return openServerActControllerModel().getIndexByType(type);
    };
    // The icon's end follows the kind that ends soonest, as the model returns the fewest days
    // left.
    ActivityIcons::add(
        OPEN_SERVER_ACT_CONTROLLER_ICON,
        {.redDot = [] { return openServerActControllerModel().isNotice(); },
         .endTime =
             [] { return GameUtil::daysConvertToEndSec(openServerActControllerModel().getActivityOfMinDay()); }});
    // The red dot is worked out from the sale flag, the tab counters and the notices, and the
    // setter of each emits this signal. A further source of the dot would have to emit it as well,
    // or the icon would keep its old look.
    openServerActControllerModel().rewardNoticeChanged.connect(
        *this, [] { ActivityIcons::refresh({OPEN_SERVER_ACT_CONTROLLER_ICON}); });
}

// Runs on entering the world and again after a repeated version notice; outside the week it sends
// nothing.
void OpenServerActController::gameEnterHandler() {
    if (!OpenServerActModel::isInState()) return;
    m_open_server_act_info_tos(OpenServerActModel::SALE);
    m_open_server_act_info_tos(OpenServerActModel::RECHARGE);
}

void OpenServerActController::m_open_server_act_info_tos(int64_t type) {
    send::m_open_server_act_info_tos(static_cast<int32_t>(type));
}

void OpenServerActController::m_open_server_act_reward_tos(int64_t type, int64_t id, bool isSale) {
    // Remembered until the reply, where it decides between the purchase toast and the claim toast.
    isSale_ = isSale;
    send::m_open_server_act_reward_tos(OpenServerActModel::rewardIdOf(type, id));
}

void OpenServerActController::m_copy_open_activity_enter_tos(int64_t mapId) {
    send::m_copy_open_activity_enter_tos(mapId);
}

void OpenServerActController::m_open_server_act_rebate_tos() {
    send::m_open_server_act_rebate_tos();
}

void OpenServerActController::m_open_server_act_fetch_toc(const moxproto::m_open_server_act_fetch_toc& reply) {
    // The error check stands first, so a refusal is handled even after the week is over. In both
    // cases the notices stay as they were.
    if (!Helper::errorHandler(reply) || !OpenServerActModel::isInState()) return;
    openServerActControllerModel().setRewardNotice(reply);
}

void OpenServerActController::m_open_server_act_reward_toc(const moxproto::m_open_server_act_reward_toc& reply) {
    // Read and cleared before the result is looked at, so that a refused purchase cannot lend its
    // toast to the next claim.
    const bool bought = std::exchange(isSale_, false);
    if (Helper::errorHandler(reply)) {
        NotifyOnScreen::add(bought ? Markup("购买成功") : Markup("成功领取奖励"));
        dispatchEvent<EventType::REC_OPEN_SERVER_ACT_FETCH>();
    }
    // A refusal still carries the entry's state.
    if (panel_.isOpen()) openServerActControllerModel().updateRewardData(reply.id(), reply.status());
}

void OpenServerActController::m_open_server_act_version_toc(const moxproto::m_open_server_act_version_toc&) {
    // The panel closes before the lists behind its tabs are reloaded for the current server day.
    panel_.close();
    gameconfig::reloadOpenServerConfig(OpenServerActModel::getServerOpenDays());
    // The first notice only sets the flag, as entering the world sends the requests by itself.
    // Each later one asks again for the sale and the recharge.
    if (std::exchange(versionKnown_, true)) gameEnterHandler();
}
