/*
 * Asks the server for the welfare state shortly after the player enters the world, then turns each
 * answer into model state first and events second, so that listeners read fresh data. Counter
 * writes in the model come back here through its counterChanged signal, which init connects to the
 * reward-count event and the hall's two icons. The free handlers need only the model, while the
 * two member handlers share fetchFlag_, which carries an answered fetch over to the next seven-day
 * update. Handlers registered with Refusal::Handled receive refused replies too and decide for
 * themselves what a refusal changes.
 */
#include "features/welfare/openServerGift/OpenServerGiftController.h"

#include "features/mainScreen/MainUIEvents.h"
#include "features/mainScreen/MainUIHooks.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/welfare/WelfareEvents.h"
#include "features/welfare/openServerGift/OpenServerGiftModel.h"
#include "proto/merge_shop.pb.h"
#include "proto/offline.send.h"
#include "proto/org_activity.send.h"
#include "proto/shop_hook.send.h"
#include "proto/welfare.send.h"
#include "runtime/Helper.h"
#include "runtime/WorldEntry.h"
#include "tables/mergeServerGiftVO.h"
#include "ui/notices/NotifyOnScreen.h"

FEATURE_ENTRY(OpenServerGiftController)

namespace {

/// The welfare hall's icon in either place of the main screen.
constexpr const char* HALL_ICONS[] = {"rewardsquare", "rewardsquare2"};
/// After entering the world, so that the features have listened first.
constexpr double WELFARE_QUERY_DELAY = 0.3;

OpenServerGiftModel& openServerGiftControllerModel() {
    return OpenServerGiftModel::getInstance();
}

std::optional<SevenDayRecord> sevenDayRecord() {
    const auto& reply = *openServerGiftControllerModel().sevenDay;
    // Before the first accepted seven-day reply there is no record, which the hook's caller must
    // tell apart from a record without rewards.
    if (!reply) return std::nullopt;
    return SevenDayRecord{.reward_status = {reply->reward_status().begin(), reply->reward_status().end()},
                          .openLevel = static_cast<int>(openServerGiftControllerModel().openLevel)};
}

void m_org_activity_info_toc(const moxproto::m_org_activity_info_toc& reply) {
    openServerGiftControllerModel().updateQuanMiFuLi(reply);
    const auto waiting = std::ranges::count_if(
        reply.datas(), [](const moxproto::p_org_activity& entry) { return entry.is_opened() && !entry.is_fetched(); });
    // The role's level plays no part in this count; isHaveReardNumInRewardHall applies it when the
    // icon is drawn. Going through the setter also refreshes the icons.
    openServerGiftControllerModel().setRewardNumByType(OpenServerGiftModel::ALL_PEOPLE_WELFARE, waiting);
}

// Registered without Refusal::Handled, so a refused purchase never gets here and the success
// notice needs no error test.
void m_merge_shop_buy_toc(const moxproto::m_merge_shop_buy_toc& reply) {
    constexpr int64_t KING_CITY = 13;
    NotifyOnScreen::add("领取奖励成功！");
    const auto gift = gameconfig::mergeServerGiftVO().find(reply.gift_id());
    // A gift missing from the table, or of another activity type, leaves the king's reward open;
    // the purchase event goes out either way.
    if (gift && gift->activityType() == KING_CITY) openServerGiftControllerModel().canFetchKingReward = false;
    dispatchEvent<EventType::HEFU_SUSS_BUY_ITEM>();
}

void m_shop_hook_shop_toc(const moxproto::m_shop_hook_shop_toc& reply) {
    // Read and cleared before the error test, so a refused purchase also ends the wait. Otherwise
    // the next plain list reply would pass for the purchase's answer.
    const bool buying = std::exchange(openServerGiftControllerModel().buyFlag, false);
    if (!Helper::errorHandler(reply)) return;
    openServerGiftControllerModel().setShopHookData(reply);
    // Cleared only by an accepted reply: after a refusal the selected tab still waits for its
    // list.
    if (std::exchange(openServerGiftControllerModel().checkBoxFlag, false))
        dispatchEvent<EventType::UPDATE_SERVER_GIFT_VIEW>();
    if (buying) dispatchEvent<EventType::UPDATA_GET_REWARD_BTN_STATE>();
    dispatchEvent<EventType::RECV_M_SHOP_HOOK_SHOP>();
}

}  // namespace

void OpenServerGiftController::init() {
    WorldEntry::ask(*this, {.name = "m_welfare_query_tos",
                            .send = [] { m_welfare_query_tos(OpenServerGiftModel::SEVEN_DAY_WELFARE); },
                            .delay = WELFARE_QUERY_DELAY});
    WorldEntry::ask(*this, {.name = "m_sign_in_info_tos",
                            .send = [] { dispatchEvent<EventType::REQUEST_CHECKIN_QUERY>(); },
                            .delay = WELFARE_QUERY_DELAY});
    WorldEntry::ask(*this, {.name = "m_offline_exp_op_tos",
                            .send = [] { send::m_offline_exp_op_tos(0, 0); },
                            .delay = WELFARE_QUERY_DELAY});
    WorldEntry::ask(
        *this,
        {.name = "m_org_activity_info_tos", .send = send::m_org_activity_info_tos, .delay = WELFARE_QUERY_DELAY});
    WorldEntry::ask(
        *this,
        {.name = "m_offline_hang_info_tos", .send = send::m_offline_hang_info_tos, .delay = WELFARE_QUERY_DELAY});
    onMessage(&OpenServerGiftController::m_welfare_query_toc, Refusal::Handled);
    onMessage(m_org_activity_info_toc);
    onMessage<moxproto::m_org_activity_fetch_toc>([] { NotifyOnScreen::add("领取奖励成功！"); });
    onMessage(m_merge_shop_buy_toc);
    onMessage(m_shop_hook_shop_toc, Refusal::Handled);
    onMessage<moxproto::m_offline_exp_op_toc>(
        [](const moxproto::m_offline_exp_op_toc& reply) { openServerGiftControllerModel().updateOffLineExp(reply); },
        Refusal::Handled);
    onMessage(&OpenServerGiftController::m_welfare_fetch_toc, Refusal::Handled);
    mainUIHooks().get7DayServerData = sevenDayRecord;
    for (const char* icon : HALL_ICONS)
        ActivityIcons::add(icon,
                           {.redDot = [] { return openServerGiftControllerModel().isHaveReardNumInRewardHall(); }});
    // A counter of 0 comes from setRewardNumByType2 when its slot does not exist. No count is
    // announced for it, yet the icons are refreshed all the same.
    openServerGiftControllerModel().counterChanged.connect(*this, [](int counter, int64_t num) {
        if (counter > 0) dispatchEvent<EventType::REWARD_NUM_ATTR_CHANGE>({counter, num});
        ActivityIcons::refresh({HALL_ICONS[0], HALL_ICONS[1]});
    });
}

void OpenServerGiftController::m_welfare_query_tos(int welfareType) {
    send::m_welfare_query_tos(welfareType);
}

void OpenServerGiftController::m_welfare_fetch_tos(int welfareType, int64_t rewardId) {
    send::m_welfare_fetch_tos(welfareType, rewardId);
}

void OpenServerGiftController::requestShopInfo(int giftType) {
    send::m_shop_hook_shop_info_tos(GIFT_HALL_SHOP, giftType);
}

// Only sends the request. The answer counts as a purchase in m_shop_hook_shop_toc only if the
// model's buyFlag is set by then.
void OpenServerGiftController::m_shop_hook_shop_tos(int64_t id, int giftType) {
    constexpr int BUY = 1;
    send::m_shop_hook_shop_tos(BUY, GIFT_HALL_SHOP, id, 1, giftType);
}

void OpenServerGiftController::m_welfare_query_toc(const moxproto::m_welfare_query_toc& reply) {
    if (Helper::errorHandler(reply) && reply.welfare_type() == OpenServerGiftModel::SEVEN_DAY_WELFARE) {
        openServerGiftControllerModel().set7DayServerData(reply);
        // The exchange makes the first value true for a single update, the first accepted one;
        // fetchFlag_ is passed on before it is cleared below.
        dispatchEvent<EventType::UPDATE_7_DAY_LOGIN_VIEW>(
            {std::exchange(firstSevenDayReply_, false), reply, fetchFlag_});
        dispatchEvent<EventType::FLESH_SYSTEM_NOTICE>();
    }
    // Cleared after any query answer, including a refused one or one of another welfare type, so a
    // fetch is reported to one update at most.
    fetchFlag_ = false;
}

void OpenServerGiftController::m_welfare_fetch_toc(const moxproto::m_welfare_fetch_toc& reply) {
    if (!Helper::errorHandler(reply)) {
        // A refusal counts as an answered fetch as well: the next seven-day update carries true,
        // though no reward was given.
        fetchFlag_ = true;
        return;
    }
    // The cumulative login's answer belongs to its own feature and says nothing of the seven days.
    if (reply.welfare_type() == OpenServerGiftModel::TOTAL_LOGIN_WELFARE)
        return dispatchEvent<EventType::TOTAL_LOGIN_REWARD_RETURN>(reply);
    // Set after the cumulative-login branch has returned, so that such a fetch never marks the
    // next seven-day update; other welfare types do mark it.
    fetchFlag_ = true;
    if (reply.welfare_type() != OpenServerGiftModel::SEVEN_DAY_WELFARE) return;
    NotifyOnScreen::add("成功领取奖励");
    dispatchEvent<EventType::UPDATA_GET_BTN_7_DAY_VIEW>();
}
