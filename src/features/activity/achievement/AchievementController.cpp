/*
 * Carries achievement and medal messages between the server and AchievementModel. The info, update
 * and reward replies become AchievementStatus records that pass through apply, which changes the
 * model and then dispatches ACHIEVEMENT_INFO_CHANGED; a medal reply goes straight to the model's
 * list of medals. init registers these handlers and ties the model's counts to the panel's button
 * and the main screen.
 */
#include "features/activity/achievement/AchievementController.h"

#include "features/activity/achievement/AchievementModel.h"
#include "features/activity/achievement/AchievementView.h"
#include "features/inventory/exchange/ExchangeEvents.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "features/mainScreen/FuncNotices.h"
#include "features/mainScreen/MainUIHooks.h"
#include "proto/achievement.pb.h"
#include "proto/achievement.send.h"
#include "runtime/WorldEntry.h"

FEATURE_ENTRY(AchievementController)

namespace {

/// The key of the main screen's button.
constexpr const char* BUTTON = "achievement";

AchievementModel& achievementControllerModel() {
    return AchievementModel::getInstance();
}

// Serves the three messages that carry both ids; the status is passed apart because the reward
// handler supplies its own.
template <class Record>
AchievementStatus statusOf(const Record& record, int status) {
    return {record.classify_id(), record.achieve_id(), status};
}

void apply(std::vector<AchievementStatus> records, bool whole) {
    // The model is updated before the event goes out, so listeners that read it find the new
    // states. They have to read it after a whole reply, whose event carries no records.
    achievementControllerModel().updateAchievementInfo(records);
    dispatchEvent<EventType::ACHIEVEMENT_INFO_CHANGED>(whole ? std::vector<AchievementStatus>{} : records);
}

void m_achievement_info_toc(const moxproto::m_achievement_info_toc& reply) {
    std::vector<AchievementStatus> records;
    for (const auto& record : reply.achievements()) records.push_back(statusOf(record, record.reward_status()));
    achievementControllerModel().setRank(reply.rank());
    // Rank and flag are set before apply, whose signal and event make others read the model.
    achievementControllerModel().setIsInit(true);
    apply(std::move(records), true);
}

void m_achievement_update_toc(const moxproto::m_achievement_update_toc& push) {
    apply({statusOf(push, push.reward_status())}, false);
}

void m_achievement_reward_toc(const moxproto::m_achievement_reward_toc& reply) {
    // No status is read from the reply: its arrival alone marks the achievement as claimed.
    apply({statusOf(reply, CLAIM_CLAIMED)}, false);
}

void m_achievement_medal_toc(const moxproto::m_achievement_medal_toc& reply) {
    // The list replaces the one held. The model sorts it and emits its own signals, so no event is
    // dispatched here.
    achievementControllerModel().setMedalRewardList({reply.deal_list().begin(), reply.deal_list().end()});
}

}  // namespace

void AchievementController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_ACHIEVEMENT_VIEW, "allPlist/achievement.plist");
    WorldEntry::ask(*this, {.name = "m_achievement_info_tos", .send = send::m_achievement_info_tos, .delay = 1});
    WorldEntry::ask(*this, {.name = "m_achievement_medal_tos", .send = send::m_achievement_medal_tos, .delay = 1});
    onMessage(m_achievement_info_toc);
    onMessage(m_achievement_update_toc);
    onMessage(m_achievement_reward_toc);
    onMessage(m_achievement_medal_toc);
    listen<EventType::EXCHARGE_SCORE_CHANGE>(&AchievementController::exchangeScoreChangeHandler);
    FuncNotices::add(BUTTON, [] { return achievementControllerModel().isNotice(); });
    // This number counts claimable achievements alone, while the button's notice above also counts
    // a medal that can be bought.
    mainUIHooks().getHeroTipNum = [] { return static_cast<int64_t>(achievementControllerModel().getHeroTipNum()); };
    ui::watch(this, achievementControllerModel().rewardNotice, [] { FuncNotices::refresh({BUTTON}); });
}

void AchievementController::exchangeScoreChangeHandler(const RoleScore& score) {
    // Scores of other types do not bear on the medal. updateTipNum emits only if the count differs
    // from the one it last announced.
    if (score.type == ScoreType::CHENGJIU) achievementControllerModel().updateTipNum();
}

void AchievementController::m_achievement_info_tos() {
    send::m_achievement_info_tos();
}

void AchievementController::m_achievement_medal_tos() {
    send::m_achievement_medal_tos();
}

void AchievementController::m_achievement_reward_tos(int64_t classify_id, int64_t achieve_id) {
    send::m_achievement_reward_tos(classify_id, achieve_id);
}
