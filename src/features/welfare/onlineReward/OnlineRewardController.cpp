#include "features/welfare/onlineReward/OnlineRewardController.h"

#include <algorithm>

#include "features/mainScreen/MainUIHooks.h"
#include "features/quests/mission/MissionEvents.h"
#include "features/welfare/WelfareEvents.h"
#include "features/welfare/WelfareHallPages.h"
#include "features/welfare/onlineReward/OnlineLibaoView.h"
#include "features/welfare/onlineReward/OnlineRewardModel.h"
#include "features/welfare/onlineReward/OnlineRewardView.h"
#include "features/welfare/openServerGift/OpenServerGiftModel.h"
#include "features/welfare/sevenDayLogin/SevenDayLoginController.h"
#include "proto/online.pb.h"
#include "proto/online.send.h"
#include "runtime/Helper.h"
#include "runtime/WorldEntry.h"
#include "ui/notices/Tips.h"

FEATURE_ENTRY(OnlineRewardController)

namespace {

/// A day online is the most that a reply can mean.
constexpr int64_t SECONDS_A_DAY = 24 * 3600;
/// The check-in page's own atlas.
constexpr const char* CHECK_IN_ATLAS = "allPlist/checkIn.plist";
/// The finding-back page's own atlas, and the weekday tabs of it that the page greys where a day has nothing to find,
/// as soon as the server's list comes.
constexpr const char* FIND_BACK_ATLAS = "allPlist/findBack.plist";
const std::vector<std::string> FIND_BACK_GREY_TABS = {"#findBack/tab1_1.png", "#findBack/tab1_2.png"};

OnlineRewardModel& onlineRewardControllerModel() {
    return OnlineRewardModel::getInstance();
}

void query() {
    OnlineRewardController::requestOnlineRewards({OnlineRewardRequest::QUERY, 0});
}

/// The seven-day form has one page, which its feature adds; without it there is nothing to show.
bool mayOpen(const OpenCloseRequest& request) {
    const auto* options = std::any_cast<WelfareHallOptions>(&request.options);
    if (!options || !options->showSevenDayLogin || WelfareHallPages::sevenDayLogin()) return true;
    ui::showTip("该功能暂未开放");
    return false;
}

/// Seconds until the first reward that is not reached unlocks; a result of 0 lets a later one set it.
int64_t secondsToNextReward(const std::vector<OnlineRewardEntry>& sorted, int64_t dailyTime) {
    int64_t left = 0;
    for (const auto& entry : sorted) {
        if (entry.status != CLAIM_UNMET || left != 0) continue;
        if (const auto row = gameconfig::onlineReward().find(entry.reward_id))
            left = row->onlineMinute() * 60 - dailyTime;
    }
    return left;
}

}  // namespace

void OnlineRewardController::init() {
    // The hall may open on the seven-day login's page, whose atlas comes ahead with its own.
    PanelRules rules = SevenDayLoginController::pageRules();
    rules.atlases = {"allPlist/rewardSquare.plist"};
    // The check-in and finding-back pages, which a tap may open straight (the check-in one is the hall's first),
    // each draw their own atlas in place of the seven-day login's; the finding-back page its greyed tabs from a small
    // grey copy made with it.
    std::vector<std::string> all = rules.atlases, checkIn = rules.atlases, findBack = rules.atlases;
    all.insert(all.end(), rules.pageAtlases.begin(), rules.pageAtlases.end());
    checkIn.emplace_back(CHECK_IN_ATLAS);
    findBack.emplace_back(FIND_BACK_ATLAS);
    rules.atlasesAhead = [all, checkIn, findBack](const OpenCloseRequest& request) {
        const std::optional<WelfareTab> tab = OnlineRewardView::tabOf(request);
        if (tab == WelfareTab::CheckIn) return checkIn;
        return tab == WelfareTab::FindBack ? findBack : all;
    };
    // Its pages' own atlases, which the hall's other pages leave for last in the room ahead.
    rules.pageAtlases.insert(rules.pageAtlases.end(), {CHECK_IN_ATLAS, FIND_BACK_ATLAS});
    rules.shownGrey = FIND_BACK_GREY_TABS;
    // What the page of the request shows first, as the feature that adds the page says.
    rules.picturesAhead = [](const OpenCloseRequest& request) {
        return WelfareHallPages::picturesAhead(OnlineRewardView::tabOf(request));
    };
    rules.gate = mayOpen;
    panel_.opensOn(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW, std::move(rules));
    listen<EventType::REQUEST_ONLINEREWARD>(&OnlineRewardController::requestOnlineRewards);
    WorldEntry::ask(*this, {"m_online_reward_tos", query});
    onMessage(&OnlineRewardController::m_online_reward_toc);
    WelfareHallPages::add(WelfareTab::OnlineGifts, [] { return std::make_unique<OnlineLibaoView>(); });
}

void OnlineRewardController::requestOnlineRewards(const OnlineRewardRequest& request) {
    send::m_online_reward_tos(request.op_type, request.reward_id);
}

void OnlineRewardController::m_online_reward_toc(const moxproto::m_online_reward_toc& reply) {
    if (!Helper::errorHandler(reply)) return;
    if (reply.op_type() == OnlineRewardRequest::FETCH) return takeFetchReply();
    takeQueryReply(reply);
}

void OnlineRewardController::takeQueryReply(const moxproto::m_online_reward_toc& reply) {
    std::vector<OnlineRewardEntry> list;
    for (const auto& entry : reply.list()) list.push_back({entry.reward_id(), entry.status()});
    std::ranges::stable_sort(list, {}, &OnlineRewardEntry::reward_id);
    const auto count = [&list](int status) { return std::ranges::count(list, status, &OnlineRewardEntry::status); };
    onlineRewardControllerModel().onlineHadRewardCount = count(CLAIM_CLAIMABLE);
    onlineRewardControllerModel().alreadyGetCnt = count(CLAIM_CLAIMED);
    const int64_t dailyTime = std::clamp<int64_t>(reply.daily_time(), 0, SECONDS_A_DAY);
    const int64_t left = secondsToNextReward(list, dailyTime);
    const int64_t lastId = list.empty() ? 1 : list.back().reward_id;
    onlineRewardControllerModel().updateOnlineRewardData(lastId, left, std::move(list), dailyTime);
    startCountDown();
    OpenServerGiftModel::getInstance().setRewardNumByType(OpenServerGiftModel::ON_LINE_REWARD,
                                                          onlineRewardControllerModel().onlineHadRewardCount);
}

void OnlineRewardController::takeFetchReply() {
    ui::showTip("成功领取在线奖励");
    query();
    // At once, before the next reply counts them again.
    ++onlineRewardControllerModel().alreadyGetCnt;
    dispatchEvent<EventType::MISSION_LIST_UPDATE>({});
}

void OnlineRewardController::startCountDown() {
    countDown_.stop();
    if (onlineRewardControllerModel().cur_remain_cd > 0)
        countDown_.lasting(static_cast<double>(onlineRewardControllerModel().cur_remain_cd), {.onEnd = query});
}
